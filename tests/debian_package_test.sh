#!/bin/bash
# The Debian package: a release build of this tree packed with `cpack -G
# DEB` holds exactly the programs, the gzip'd manual pages, the README, the
# copyright file, the Debian changelog and the examples, with their control
# fields, and lintian finds no error and no warning in it; the README's
# first run works on the examples it ships; installed (as root, or through
# `sudo -n`; otherwise unpacked into scratch) its talmark runs, and its
# units verify as they stand. A package this test installed is removed
# again; one that was installed before is left alone (then unpacked too).
source "$(dirname "$0")/lib.sh"

source_dir=$(cd "$TESTS_DIR/.." && pwd)
release_build="${BUILD_DIR:?set by ctest}/debian-package"

new_case build
# The release preset, in a build directory of this test's own.
(cd "$source_dir" && cmake --preset release -B "$release_build") >configure.txt 2>&1 ||
  fail "configure failed: $(tail -5 configure.txt)"
cmake --build "$release_build" -j"$(nproc)" >build.txt 2>&1 || fail "build failed: $(tail -20 build.txt)"
(cd "$release_build" && cpack -G DEB -B "$CASE_DIR/cpack") >cpack.txt 2>&1 ||
  fail "cpack failed: $(tail -20 cpack.txt)"
packages=("$CASE_DIR"/cpack/talmark_*.deb)
[ "${#packages[@]}" -eq 1 ] && [ -f "${packages[0]}" ] || { fail "no single .deb: ${packages[*]}"; finish; }
deb=${packages[0]}

new_case contents
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3 >list.txt
expect_bytes list.txt <<'EOF'
-rwxr-xr-x root/root ./usr/bin/prunelog
-rwxr-xr-x root/root ./usr/bin/talmark
-rw-r--r-- root/root ./usr/share/doc/talmark/README.md
-rw-r--r-- root/root ./usr/share/doc/talmark/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/talmark/copyright
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/fenpost.log
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/prunelog.service
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/prunelog.timer
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/talmark.cfg
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/talmark.crontab
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/talmark.service
-rw-r--r-- root/root ./usr/share/doc/talmark/examples/talmark.timer
-rw-r--r-- root/root ./usr/share/man/man1/prunelog.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/talmark.1.gz
EOF
[ "$(dpkg-deb -f "$deb" Package)" = talmark ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
# A cron daemon for the shipped crontab, with Debian's own first.
[ "$(dpkg-deb -f "$deb" Recommends)" = "cron | cron-daemon" ] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
depends=$(dpkg-deb -f "$deb" Depends)
# zip and unzip for the month archives; the libraries found by dpkg-shlibdeps.
for needed in 'zip' 'unzip' 'libc6 \(>= [0-9.]+\)' 'libstdc\+\+6 \(>= [0-9.]+\)'; do
  grep -Eq "(^|, )$needed(,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -x "$deb" unpacked
for page in talmark prunelog; do
  zcat "unpacked/usr/share/man/man1/$page.1.gz" >"$page.1" || fail "$page.1.gz is not gzip"
  expect_file "$page.1" "$source_dir/man/$page.1"
done
expect_file unpacked/usr/share/doc/talmark/README.md "$source_dir/README.md"
for example in talmark.cfg fenpost.log talmark.crontab talmark.service talmark.timer prunelog.service prunelog.timer; do
  expect_file "unpacked/usr/share/doc/talmark/examples/$example" "$source_dir/examples/$example"
done
doc=unpacked/usr/share/doc/talmark
# The copyright file's licence is LICENSE's, word for word: its stand-alone
# paragraph, lines indented and an empty one written " .", read back.
sed -n '/^Copyright: /s/^Copyright: //p' "$doc/copyright" >holder.txt
sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE" | expect_bytes holder.txt
awk 'paragraph { print } /^License: Expat$/ { count++; if (count == 2) paragraph = 1 }' "$doc/copyright" |
  sed -e 's/^ \.$//' -e 's/^ //' >terms.txt
sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '1{/^$/d}' | expect_bytes terms.txt
# The changelog's newest entry is this package's version.
zcat "$doc/changelog.Debian.gz" | head -1 >changelog-head.txt
echo "talmark ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" | expect_bytes changelog-head.txt
unpacked=$CASE_DIR/unpacked

new_case lintian
# Every tag shown: no error, no warning, and no override to hide one.
lintian --no-override --display-info "$deb" >lintian.txt 2>lintian-stderr.txt
rc=$?
if [ "$rc" -ne 0 ] || grep -q '^[EW]: ' lintian.txt; then
  fail "lintian (exit code $rc): $(grep -v '^[IP]: ' lintian.txt) $(grep -v 'root privileges' lintian-stderr.txt)"
fi

# The README's first run, on the configuration and the log the package
# ships, in a BBS directory of its own: the three bulletins, and no error.
new_case first_run
cp "$unpacked/usr/share/doc/talmark/examples/talmark.cfg" "$unpacked/usr/share/doc/talmark/examples/fenpost.log" .
TALMARK=$CASE_DIR at "2026-12-22 22:30:00" "$unpacked/usr/bin/talmark" talmark.cfg
expect_rc 0
for bulletin in BLT1.TXT BLT2.TXT BLT3.TXT; do [ -s "$bulletin" ] || fail "no $bulletin"; done
expect_absent TALMARK.ERR

# expect_usage TALMARK: talmark without an argument ends in the usage rows
# and exit code 1.
expect_usage() {
  mkdir -p home
  TALMARK=$CASE_DIR/home at "1995-12-21 22:15:00" "$1"
  expect_rc 1
  expect_output_has "Syntax: TALMARK TALMARK.CFG (any file name). Format as follows:"
  expect_output_has "(10) Text Tone Bright or Normal. Default=BRIGHT"
  # The version of the package is the programs' own.
  local version
  version=$("$1" --version) || fail "$1 --version failed"
  [ "$version" = "talmark 2.0.0" ] || fail "$1 --version says: $version"
}

# install_and_run: installs the package, runs it, verifies its units and
# removes it, unless it is installed already. Its fd 9 is the directory of
# dpkg's database, which it locks (flock) so that one installing run at a
# time on this machine gets that far: dpkg stops at a busy lock of its own.
install_and_run() {
  flock -w 240 9 || { fail "waited 240 s for another run of this test"; return 0; }
  if dpkg-query -W -f='${Status}' talmark 2>/dev/null | grep -q 'ok installed'; then
    echo "talmark is installed already: left alone, running the unpacked package"
    expect_usage "$unpacked/usr/bin/talmark"
    return 0
  fi
  local error_file_before
  error_file_before=$([ -e /usr/bin/TALMARK.ERR ] && echo yes)
  "${as_root[@]}" dpkg -i "$deb" >dpkg-i.txt 2>&1 || fail "dpkg -i failed: $(cat dpkg-i.txt)"
  [ "$(command -v talmark)" = /usr/bin/talmark ] || fail "talmark on PATH is $(command -v talmark)"
  expect_usage /usr/bin/talmark
  # The shipped units as they stand: their programs and pages are in place now.
  (cd /usr/share/doc/talmark/examples &&
    systemd-analyze verify ./talmark.service ./talmark.timer ./prunelog.service ./prunelog.timer) \
    >verify.txt 2>&1 || fail "installed units fail verify: $(cat verify.txt)"
  [ ! -s verify.txt ] || fail "installed units have findings: $(cat verify.txt)"
  # Without TALMARK the home directory is /usr/bin, a system directory: the
  # entry reaches standard error alone, and no file is left there that the
  # package does not own.
  (cd "$CASE_DIR" && env -u TALMARK faketime -f "@1995-12-21 22:15:00" /usr/bin/talmark) \
    >out.txt 2>err.txt
  grep -qxF "talmark: Command line/configuration option error: no configuration file named" \
    err.txt || fail "stderr lacks the usage entry: $(cat err.txt)"
  if [ -z "$error_file_before" ] && [ -e /usr/bin/TALMARK.ERR ]; then
    fail "/usr/bin/TALMARK.ERR written"
    "${as_root[@]}" rm -f /usr/bin/TALMARK.ERR
  fi
  "${as_root[@]}" dpkg -r talmark >dpkg-r.txt 2>&1 || fail "dpkg -r failed: $(cat dpkg-r.txt)"
  local file
  for file in /usr/bin/talmark /usr/bin/prunelog /usr/share/doc/talmark /usr/share/man/man1/talmark.1.gz; do
    [ ! -e "$file" ] || fail "$file left after dpkg -r"
  done
  return 0
}

new_case install
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  as_root=()
  echo "no root and no sudo -n: running the unpacked package"
  expect_usage "$unpacked/usr/bin/talmark"
fi
if [ "$(id -u)" -eq 0 ] || [ "${#as_root[@]}" -gt 0 ]; then
  install_and_run 9</var/lib/dpkg || fail "cannot open /var/lib/dpkg to lock it"
fi

finish
