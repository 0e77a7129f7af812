# Shared helpers of the whole-program tests. Each test script sources this,
# gets a scratch directory, runs the built binaries there as a sysop would
# (faketime for the date) and compares output files byte for byte.
#
# The binaries come from TALMARK_BIN and PRUNELOG_BIN, the maker of large
# logs (bench/generate_log) from GENERATE_LOG_BIN (all set by CTest).
set -u

: "${TALMARK_BIN:?set by ctest}"
: "${PRUNELOG_BIN:?set by ctest}"
: "${GENERATE_LOG_BIN:?set by ctest}"
TESTS_DIR=${TESTS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
# The screen shows box characters in UTF-8 under a UTF-8 locale and in
# ASCII under any other; the cases expect UTF-8 unless they set a locale of
# their own.
export LC_ALL=C.UTF-8

current_case=""

# A fresh scratch directory under TMPDIR (/tmp when unset), removed when the
# script ends. One that cannot be made fails the script before anything is
# written, here or elsewhere.
scratch_parent=${TMPDIR:-/tmp}
if ! SCRATCH=$(mktemp -d "$scratch_parent/talmark-test.XXXXXX") ||
  ! SCRATCH=$(cd "$SCRATCH" && pwd); then
  echo "FAIL: cannot make a scratch directory in $scratch_parent (TMPDIR)" >&2
  exit 1
fi
trap 'rm -rf "$SCRATCH"' EXIT
# Failures are counted in a file, so a check that runs in a subshell (the
# right-hand side of a pipe) still fails the script.
FAILURES_FILE="$SCRATCH/.failures"
: >"$FAILURES_FILE"

# shellcheck source=tests/log_lines.sh
source "$TESTS_DIR/log_lines.sh"

# new_case NAME: starts a case in an empty directory $CASE_DIR and cd's there.
new_case() {
  current_case=$1
  CASE_DIR="$SCRATCH/$1"
  rm -rf "$CASE_DIR"
  mkdir -p "$CASE_DIR"
  cd "$CASE_DIR" || exit 2
}

fail() {
  echo "FAIL [$current_case]: $*" >&2
  echo x >>"$FAILURES_FILE"
}

# at DATE_TIME COMMAND...: runs COMMAND with the clock at DATE_TIME
# ("1995-12-21 22:15:00"), stdout and stderr to out.txt, sets $rc.
at() {
  local when=$1
  shift
  faketime -f "@$when" "$@" >out.txt 2>&1
  rc=$?
}

expect_rc() {
  [ "$rc" -eq "$1" ] || fail "exit code $rc, expected $1"
}

# expect_file PATH EXPECTED_FILE: PATH must hold exactly the bytes of EXPECTED_FILE.
expect_file() {
  if [ ! -f "$1" ]; then
    fail "$1 missing"
  elif ! cmp -s "$1" "$2"; then
    fail "$1 differs from expected bytes"
    diff <(od -c "$2") <(od -c "$1") | head -20 >&2
  fi
}

# expect_bytes PATH: PATH must hold exactly the bytes read from stdin.
expect_bytes() {
  local expected
  expected=$(mktemp "$SCRATCH/expected.XXXXXX")
  cat >"$expected"
  expect_file "$1" "$expected"
}

expect_absent() {
  [ ! -e "$1" ] || fail "$1 should not exist"
}

# expect_output_has TEXT: the run's output (out.txt) holds TEXT.
expect_output_has() {
  grep -qF -- "$1" out.txt || { fail "output lacks: $1"; sed 's/^/  | /' out.txt >&2; }
}

# no_escape_bytes FILE: FILE holds no ESC byte.
no_escape_bytes() {
  if LC_ALL=C grep -q $'\x1b' "$1"; then fail "$1 holds an escape byte"; fi
}

# terminal_start NAME [SETTING...] -- COMMAND: starts the shell command
# COMMAND in $CASE_DIR on a real terminal, an 80x25 tmux pane on a server
# of its own (named after NAME), with TERM=xterm, NO_COLOR unset and the
# env(1) settings given ("-u LC_ALL", "LANG=C"). Its exit code goes to
# rc.txt.
terminal_start() {
  terminal_socket="talmark-test-$$-$1"
  shift
  local settings=()
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  env -u NO_COLOR "${settings[@]}" TERM=xterm tmux -L "$terminal_socket" -f /dev/null \
    new-session -d -x 80 -y 25 "cd '$CASE_DIR' && $*; echo \$? >rc.txt; sleep 60"
}

# terminal_finish: waits (20 s at most) for the command of terminal_start
# to end, keeps the pane's text in pane.txt, the text with its colours
# (capture-pane -e) in pane_colours.txt, the pane's title in title.txt and
# the cursor's visibility (1 shown) in cursor.txt, and ends the server. Sets $rc; false (and a
# failure) when the command did not end.
terminal_finish() {
  for _ in $(seq 200); do [ -s rc.txt ] && break; sleep 0.1; done
  sleep 0.3
  tmux -L "$terminal_socket" capture-pane -p >pane.txt
  tmux -L "$terminal_socket" capture-pane -p -e >pane_colours.txt
  tmux -L "$terminal_socket" display-message -p '#{pane_title}' >title.txt
  tmux -L "$terminal_socket" display-message -p '#{cursor_flag}' >cursor.txt
  tmux -L "$terminal_socket" kill-server
  if [ ! -s rc.txt ]; then
    fail "the terminal run did not end"
    return 1
  fi
  rc=$(cat rc.txt)
}

# finish: ends the script with the right status.
finish() {
  local failures
  failures=$(wc -l <"$FAILURES_FILE")
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "all cases passed"
  exit 0
}
