#!/bin/bash
# Remakes examples/bulletins.png, the README's picture of the bulletins as
# callers see them: the demo writes them (scratch/demo), talmark --html
# makes their page and headless chromium paints it.
#   examples/bulletin_picture.sh [BUILD_DIR]      (default: build)
# Needs chromium and fonts-dejavu-core besides the demo's packages.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
"$top/examples/demo.sh" "$build" >/dev/null
cd "$top/scratch/demo"
"$build/talmark/talmark" --html BLT1.TXT BLT2.TXT BLT3.TXT >bulletins.html
"$top/examples/headless_chromium.sh" --window-size=780,720 \
  --screenshot="$top/examples/bulletins.png" "file://$PWD/bulletins.html" 2>/dev/null
echo "examples/bulletins.png remade from $PWD/bulletins.html"
