#!/bin/bash
# Runs Debian's chromium headless on a page, with a fresh profile (removed
# afterwards), nothing fetched, updated or synchronised in the background,
# and no scroll bars; without its sandbox only for root, who cannot have
# one. Arguments go to chromium after those:
#   examples/headless_chromium.sh --window-size=800,600 --screenshot=OUT.png file:///PAGE.html
#   examples/headless_chromium.sh --dump-dom file:///PAGE.html
# chromium's own messages go to stderr; 60 s at most.
set -eu
profile=$(mktemp -d "${TMPDIR:-/tmp}/chromium-profile.XXXXXX")
trap 'rm -rf "$profile"' EXIT
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
timeout 60 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" \
  --hide-scrollbars "$@"
