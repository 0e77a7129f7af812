#!/bin/bash
# talmark --html in a real browser: headless chromium paints the page of a
# PCB bulletin, an ANSI bulletin and a file drawn by hand, and the picture
# must hold the exact VGA palette colours of their codes (the solid rules
# and blocks give exact pixels; anti-aliased letters need not). The DOM
# chromium builds from a bulletin that holds markup shows it as text.
source "$(dirname "$0")/lib.sh"
FIXTURE="$TESTS_DIR/talmark_bulletins"

# export_bulletin FORMAT TONE [SYSTEM_NAME]: the export bulletin talmark
# writes for the fixture's log, as FORMAT.TXT.
export_bulletin() {
  mkdir -p "make-$1"
  sed "9s/.*/$1/; 10s/.*/$2/" "$FIXTURE/talmark.cfg" >"make-$1/TALMARK.CFG"
  [ $# -lt 3 ] || sed -i "1s/.*/$3/" "make-$1/TALMARK.CFG"
  cp "$FIXTURE/fen.log" "make-$1/FEN.LOG"
  (cd "make-$1" && TALMARK=$PWD faketime -f "@1995-12-21 22:15:00" "$TALMARK_BIN" ./TALMARK.CFG >/dev/null)
  cp "make-$1/BLT1.TXT" "$1.TXT"
}

# browser ARGUMENT...: headless chromium, as the README's picture is made.
browser() { "$EXAMPLES_DIR/headless_chromium.sh" "$@" 2>/dev/null; }

# painted FILE: the page of FILE painted into FILE.png.
painted() {
  "$TALMARK_BIN" --html "$1" >"$1.html" || fail "--html $1 exited $?"
  browser --window-size=800,400 --screenshot="$CASE_DIR/$1.png" "file://$CASE_DIR/$1.html" >/dev/null
  [ -s "$1.png" ] || fail "chromium painted no picture of $1"
}

# expect_pixels PICTURE [!]RRGGBB AT_LEAST...: the picture holds at least
# AT_LEAST pixels of exactly each colour; "!RRGGBB 0" means none of it.
expect_pixels() {
  local picture=$1 colour count
  shift
  local asked=("$@") colours=()
  for ((i = 0; i < ${#asked[@]}; i += 2)); do colours+=("${asked[i]#!}"); done
  python3 "$TESTS_DIR/png_colours.py" count "$picture" "${colours[@]}" >"$picture.txt" ||
    fail "cannot read $picture"
  for ((i = 0; i < ${#asked[@]}; i += 2)); do
    colour=${asked[i]#!}
    count=$(awk -v c="$colour" '$1 == c { print $2 }' "$picture.txt")
    if [[ ${asked[i]} == !* ]]; then
      [ "${count:-1}" -eq 0 ] || fail "$picture has $count pixels of #$colour, expected none"
    else
      [ "${count:-0}" -ge "${asked[i + 1]}" ] ||
        fail "$picture has ${count:-no} pixels of #$colour, expected ${asked[i + 1]} or more"
    fi
  done
}

# The bright tone: rules in bright green (@X0A) box characters.
new_case pcb_bulletin_painted
export_bulletin PCB BRIGHT
painted PCB.TXT
expect_pixels PCB.TXT.png 55FF55 5000 000000 100000 !00AA00 0

# The normal tone of ANSI: "ESC[0;32;2m" is green, not bright green.
new_case ansi_bulletin_painted
export_bulletin ANSI2 NORMAL
painted ANSI2.TXT
expect_pixels ANSI2.TXT.png 00AA00 5000 !55FF55 0

# Every colour where its code puts it: full blocks in the 16 foregrounds
# and blanks on the 8 backgrounds (a blink digit shows its colour less 8),
# from @X codes and from ANSI sequences, left to right in the order below.
new_case every_colour_painted
{
  for digit in 1 2 3 4 5 6 7 8 9 A B C D E F; do printf '@X0%s\xdb\xdb\xdb\xdb\xdb' "$digit"; done
  printf '\r\n'
  for digit in 9 A B C D E F; do printf '@X%s7      ' "$digit"; done
  printf '\r\n'
  for n in 0 1 2 3 4 5 6 7; do printf '\e[0;3%sm\xdb\xdb\xdb\xdb\e[1m\xdb\xdb\xdb\xdb' "$n"; done
  printf '\r\n'
  for n in 1 2 3 4 5 6 7; do printf '\e[4%sm      ' "$n"; done
  printf '\e[0m\r\n'
} >PALETTE.TXT
painted PALETTE.TXT
vga=(0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF
  FFFF55 FFFFFF)
python3 "$TESTS_DIR/png_colours.py" rows PALETTE.TXT.png "${vga[@]}" >rows.txt
{
  echo "${vga[*]}"
  echo "0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA"
  echo "555555 AA0000 FF5555 00AA00 55FF55 AA5500 FFFF55 0000AA 5555FF AA00AA FF55FF 00AAAA 55FFFF AAAAAA FFFFFF"
  echo "AA0000 00AA00 AA5500 0000AA AA00AA 00AAAA AAAAAA"
} | expect_bytes rows.txt

# Markup in a bulletin and in a file name is text on the page: no element
# of it reaches the DOM.
new_case markup_is_text
export_bulletin PCB BRIGHT '<script>document.title="x"<\/script><img src=x>'
cp PCB.TXT '<b>BLT1.TXT'
"$TALMARK_BIN" --html '<b>BLT1.TXT' >page.html
browser --dump-dom "file://$CASE_DIR/page.html" >dom.html
grep -qF '(</span><span class="f12 b0">&lt;script&gt;document.title="x"&lt;/script&gt;&lt;img src=x&gt;</span>' dom.html ||
  fail "the system name is not text in the DOM"
grep -qF '<h2>&lt;b&gt;BLT1.TXT</h2>' dom.html || fail "the file name is not text in the DOM"
if grep -qiE '<(script|img|b)[ >]' dom.html; then fail "markup of the bulletin reached the DOM"; fi
grep -qF '<title>Bulletins</title>' dom.html || fail "the page lost its title"

finish
