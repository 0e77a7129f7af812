#!/bin/bash
# Bulletins and the .TOT file are replaced whole: on a full file system the
# old bytes stay, the run ends with code 101 and no temporary file is left;
# a bulletin that is a symbolic link stays a link, its target gets the new
# bytes and keeps its mode and owner; a bulletin that is no regular file (a
# pipe) is written in place and stays what it was.
#
# A full file system is a small tmpfs filled to its last page when the
# tests run as root and may mount, and a 4 KB file size limit (ulimit -f,
# SIGXFSZ ignored so the write fails with EFBIG) always.
source "$(dirname "$0")/lib.sh"
FIXTURE="$TESTS_DIR/talmark_bulletins"

MOUNTS=()
unmount_all() {
  local mount_point
  for mount_point in "${MOUNTS[@]}"; do umount "$mount_point" 2>/dev/null; done
}
trap 'cd /; unmount_all; rm -rf "$SCRATCH"' EXIT

modes=(ulimit)
if [ "$(id -u)" -eq 0 ]; then
  probe="$SCRATCH/probe"
  mkdir "$probe"
  if mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null; then
    umount "$probe"
    modes+=(tmpfs)
  else
    echo "note: no tmpfs can be mounted here; the full disk is a file size limit only"
  fi
fi

# day_of_transfers DATE CONFERENCES: an export run with CONFERENCES
# conferences of 3 messages, then an import run of 38.
day_of_transfers() {
  local number rows=()
  for ((number = 1; number <= $2; number++)); do rows+=("Conf$number" 3); done
  export_run "$1" "${rows[@]}"
  import_run "$1" General 38
}

# configure EXPORT_BULLETIN: talmark.cfg for FEN.LOG, paths relative to the
# directory the run starts in; the program in home/, its error file there.
configure() {
  dos_lines "Test BBS" "line 2 is not used" "Intelec" "$LOG" "$1" "$LOG" "$BULLETINS/BLT2.TXT" \
    "$BULLETINS/BLT3.TXT" "ASCII" "BRIGHT" >"$CASE_DIR/talmark.cfg"
  mkdir -p "$CASE_DIR/home"
  cp "$TALMARK_BIN" "$CASE_DIR/home/talmark"
}

# make_disk: disk/ in the case directory, a fresh tmpfs in tmpfs mode.
make_disk() {
  mkdir disk
  if [ "$mode" = tmpfs ]; then
    mount -t tmpfs -o size=1m tmpfs disk || fail "tmpfs not mounted"
    MOUNTS+=("$PWD/disk")
  fi
}

# fill_disk: in tmpfs mode, leaves one page (4096 bytes) free on disk/.
fill_disk() {
  [ "$mode" = tmpfs ] || return 0
  dd if=/dev/zero of=disk/filler bs=4096 status=none 2>/dev/null
  truncate -s -4096 disk/filler
  local free
  free=$(df -B1 --output=avail disk | tail -1)
  [ "$free" -eq 4096 ] || fail "$free bytes free on the filled tmpfs, not 4096"
}

# run_full DATE DIR: runs talmark in DIR on the full disk, its output to
# out.txt in the case directory (never on the full disk), sets $rc.
run_full() {
  local limit=""
  [ "$mode" = ulimit ] && limit="ulimit -f 4;"
  (cd "$2" && faketime -f "@$1" bash -c "trap '' XFSZ; $limit exec \"\$@\"" bash \
    "$CASE_DIR/home/talmark" "$CASE_DIR/talmark.cfg") >"$CASE_DIR/out.txt" 2>&1
  rc=$?
}

# expect_no_temporary DIR...: no "*.$$$" file of a bulletin in DIR.
expect_no_temporary() {
  local dir file
  for dir in "$@"; do
    for file in "$dir"/*.'$$$'; do
      [ -e "$file" ] && fail "temporary file left: $file"
    done
  done
}

# old_totals EXTRA: a .TOT file of 33 entries, its rule EXTRA characters
# longer. At 4,050 bytes the new entry crosses the 4 KB limit mid-line.
old_totals() {
  local month
  dos_lines "==(Test BBS)==" "Intelec Monthly Export and Import Totals" \
    "---$(printf -- '-%.0s' $(seq 1 "$1"))"
  for ((month = 1; month <= 33; month++)); do
    dos_lines "Export: Total Messages month $month in 12 conferences: 3,456" \
      "Import: Total Messages month $month in 15 conferences: 8,910" ""
  done
}

for mode in "${modes[@]}"; do
  # The export bulletin, larger than the one page left, cut off mid-line.
  new_case "full_disk_bulletin_$mode"
  LOG=FEN.LOG BULLETINS=. configure disk/BLT1.TXT
  day_of_transfers 12-01-95 120 >FEN.LOG
  make_disk
  dos_lines "last run's bulletin" >disk/BLT1.TXT
  chmod 0644 disk/BLT1.TXT
  cp disk/BLT1.TXT old_bulletin.txt
  fill_disk
  run_full "1995-12-21 22:15:00" "$CASE_DIR"
  expect_rc 101
  expect_output_has "Error: 101"
  expect_file disk/BLT1.TXT old_bulletin.txt
  expect_no_temporary disk
  [ "$mode" = tmpfs ] && umount disk

  # The .TOT file (in the directory the run starts in) when the export
  # pass rolls the log over: the old bytes and the entry exceed the page
  # left.
  new_case "full_disk_totals_$mode"
  LOG=../FEN.LOG BULLETINS=.. configure ../BLT1.TXT
  { day_of_transfers 11-29-95 2; day_of_transfers 12-01-95 2; } >FEN.LOG
  cp FEN.LOG old_log.txt
  for blt in BLT1 BLT2; do
    dos_lines "==(Test BBS)==" "  Total Messages 11-01-95 through 11-29-95 in 2 conferences: 6" \
      "==(Talmark v2-A)==" >$blt.TXT
  done
  make_disk
  old_totals 0 >old_totals.txt
  old_totals $((4050 - $(stat -c %s old_totals.txt))) >old_totals.txt
  cp old_totals.txt disk/INTELEC.TOT
  fill_disk
  run_full "1995-12-05 22:15:00" "$CASE_DIR/disk"
  expect_rc 101
  expect_output_has "Error: 101"
  expect_file disk/INTELEC.TOT old_totals.txt
  expect_file FEN.LOG old_log.txt
  expect_no_temporary disk
  [ "$mode" = tmpfs ] && umount disk
done

# A bulletin linked into another directory.
new_case symbolic_link
cp "$FIXTURE/talmark.cfg" TALMARK.CFG
cp "$FIXTURE/fen.log" FEN.LOG
mkdir store
dos_lines "last run's bulletin" >store/blt1.txt
chmod 0640 store/blt1.txt
[ "$(id -u)" -eq 0 ] && chown 65534:65534 store/blt1.txt
owner=$(stat -c %u:%g store/blt1.txt)
ln -s store/blt1.txt BLT1.TXT
at "1995-12-21 22:15:00" "$TALMARK_BIN" ./TALMARK.CFG
expect_rc 0
[ -L BLT1.TXT ] || fail "BLT1.TXT is no longer a link"
[ "$(readlink BLT1.TXT)" = store/blt1.txt ] || fail "BLT1.TXT leads elsewhere"
expect_file store/blt1.txt "$FIXTURE/expected_export.txt"
[ "$(stat -c %a store/blt1.txt)" = 640 ] || fail "mode $(stat -c %a store/blt1.txt), not 640"
[ "$(stat -c %u:%g store/blt1.txt)" = "$owner" ] || fail "owner changed"
expect_file BLT2.TXT "$FIXTURE/expected_import.txt"
expect_no_temporary . store

# A bulletin that is a named pipe: written into the pipe, never replaced.
new_case named_pipe
cp "$FIXTURE/talmark.cfg" TALMARK.CFG
cp "$FIXTURE/fen.log" FEN.LOG
mkfifo BLT1.TXT
timeout 30 cat BLT1.TXT >got.txt &
reader=$!
at "1995-12-21 22:15:00" timeout 30 "$TALMARK_BIN" ./TALMARK.CFG
expect_rc 0
wait "$reader"
[ -p BLT1.TXT ] || fail "BLT1.TXT is no longer a named pipe"
expect_file got.txt "$FIXTURE/expected_export.txt"
expect_no_temporary .

# A caller reading the bulletins while talmark rewrites them, as the BBS
# does: every read, counted, is a whole bulletin, the one before or the
# one after, never an empty or a partial file.
new_case readers_see_whole_bulletins
cp "$FIXTURE/talmark.cfg" TALMARK.CFG
cp "$FIXTURE/fen.log" FEN.LOG
times=("1995-12-21 22:15:00" "1995-12-21 23:45:00")
for i in 0 1; do
  at "${times[$i]}" "$TALMARK_BIN" ./TALMARK.CFG
  cp BLT1.TXT "whole_$i.txt"
done
cmp -s whole_0.txt whole_1.txt && fail "the two runs should write different bulletins"
(
  for ((round = 0; round < 40; round++)); do
    faketime -f "@${times[$((round % 2))]}" "$TALMARK_BIN" ./TALMARK.CFG >/dev/null 2>&1 ||
      echo "run $round failed" >>runs_failed.txt
  done
) &
writer=$!
reads=0
torn=0
while kill -0 "$writer" 2>/dev/null; do
  cat BLT1.TXT >read.txt 2>/dev/null
  cmp -s read.txt whole_0.txt || cmp -s read.txt whole_1.txt || torn=$((torn + 1))
  reads=$((reads + 1))
done
wait "$writer"
echo "bulletin reads during 40 runs: $reads, torn: $torn"
[ "$torn" -eq 0 ] || fail "$torn of $reads reads saw a partial bulletin"
[ "$reads" -gt 0 ] || fail "no read while the runs went on"
[ -e runs_failed.txt ] && fail "$(cat runs_failed.txt)"
expect_no_temporary .

finish
