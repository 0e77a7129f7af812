#!/bin/bash
# Shows that two builds do the same: builds BEFORE_REV and AFTER_REV (the
# working tree, uncommitted and untracked files included, when no AFTER_REV
# is given) in git worktrees under a scratch directory and
#   1. replays every fuzz input through both builds' replay binaries: the
#      repository's corpora of both revisions and a corpus grown for the
#      occasion by running each libFuzzer target of the BEFORE build (clang)
#      for --fuzz-seconds; per input it compares the outcome the target
#      dumps (fuzz/outcome_dump.h: every file, screen cell and attribute,
#      pause, archiver run, stderr line, the file operations and the exit
#      code) and the replay's own exit code and stderr;
#   2. runs both builds' talmark and prunelog on generated logs at a faked
#      date (the day's run in each format, two logs, a month change with a
#      working, a failing and a killed zip, a fold, a keep, a missing log,
#      bad command lines, and runs on a terminal: a tmux pane), each case
#      in the same directory path, and compares every file left there byte
#      for byte (a zip archive by its member list and each member's bytes),
#      the modes and sizes, stdout, stderr, the bytes written to the
#      terminal and the pane, and the exit code;
#   3. runs the benchmarks (bench/*.sh) of both builds in turn, before and
#      after alternating, and prints their figures side by side with the
#      ratio after/before of each line's first time;
#   4. prints what it compared and the first difference of each input or
#      case that differs, and exits 1 on any difference (2 on a failure of
#      the tool itself).
# A revision without the outcome dump gets it from the commit that added
# fuzz/outcome_dump.cc (cherry-picked, not committed), so both builds dump
# alike.
#
# Usage: tools/compare_builds.sh [--fuzz-seconds N] [--log-mb N]
#          [--bench-mb N] [--month-change-mb N] [--bench-rounds N]
#          [--bench-sittings N] [--benches "NAME..."]
#          [--no-bench] [--keep] [--dump-commit REV] BEFORE_REV [AFTER_REV]
# Defaults: 60 s of fuzzing per target (0: the repository's corpora only),
# 5 MB logs for the runs; for the benchmarks 100 MB logs (20 MB for the
# month change, where zip takes most of the time), 3 rounds within each
# script and 2 sittings (before, after; after, before), each line the best
# of its sittings; the benchmarks talmark month_change prunelog reader lock
# log_tail (log_tail always uses 200 MB). The whole tool takes about ten
# minutes with these on 15 cores.
# --keep leaves the scratch directory (its path is printed). --dump-commit
# names the commit to take the outcome dump from, when the history has none
# that brings only it (after a squashed merge).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=60
log_mb=5
bench_mb=100
month_change_mb=20
bench_rounds=3
bench_sittings=2
benches="talmark month_change prunelog reader lock log_tail"
keep=0
dump_commit=""
while [ $# -gt 0 ]; do
  case $1 in
    --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
    --log-mb) log_mb=$2; shift 2 ;;
    --bench-mb) bench_mb=$2; shift 2 ;;
    --month-change-mb) month_change_mb=$2; shift 2 ;;
    --bench-rounds) bench_rounds=$2; shift 2 ;;
    --bench-sittings) bench_sittings=$2; shift 2 ;;
    --benches) benches=$2; shift 2 ;;
    --no-bench) benches=""; shift ;;
    --keep) keep=1; shift ;;
    --dump-commit) dump_commit=$2; shift 2 ;;
    -*) echo "compare_builds: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  sed -n '/^# Usage:/,/^# Defaults:/p' "$0" | sed 's/^# //; $d' >&2
  exit 2
fi
before_rev=$1
after_rev=${2:-}
for tool in git cmake zip unzip cmp xargs tmux script; do
  command -v "$tool" >/dev/null || { echo "compare_builds: $tool is missing" >&2; exit 2; }
done

started=$SECONDS
jobs=$(nproc)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds.XXXXXX")
cleanup() {
  for side in before after; do
    [ -d "$scratch/$side" ] && git -C "$top" worktree remove --force "$scratch/$side" 2>/dev/null
  done
  git -C "$top" worktree prune
  if [ "$keep" = 1 ]; then echo "scratch kept: $scratch"; else rm -rf "$scratch"; fi
}
trap cleanup EXIT
die() { echo "compare_builds: $*" >&2; exit 2; }
step() { printf '== %s (%d s)\n' "$*" $((SECONDS - started)); }

# The working tree as a commit of its own (not on any branch).
snapshot_working_tree() {
  local index=$scratch/index tree
  GIT_INDEX_FILE=$index git -C "$top" read-tree HEAD
  GIT_INDEX_FILE=$index git -C "$top" add -A
  tree=$(GIT_INDEX_FILE=$index git -C "$top" write-tree)
  git -C "$top" commit-tree "$tree" -p HEAD -m "working tree"
}

before_commit=$(git -C "$top" rev-parse --verify "$before_rev^{commit}") || die "no revision $before_rev"
if [ -n "$after_rev" ]; then
  after_commit=$(git -C "$top" rev-parse --verify "$after_rev^{commit}") || die "no revision $after_rev"
  after_name=$after_rev
else
  after_commit=$(snapshot_working_tree)
  after_name="the working tree"
fi
# The commit that brought the outcome dump, for a revision without it.
[ -n "$dump_commit" ] ||
  dump_commit=$(git -C "$top" log --diff-filter=A --format=%H -1 "$after_commit" -- fuzz/outcome_dump.cc)
[ -n "$dump_commit" ] ||
  dump_commit=$(git -C "$top" log --diff-filter=A --format=%H -1 HEAD -- fuzz/outcome_dump.cc)
[ -n "$dump_commit" ] || die "no commit adds fuzz/outcome_dump.cc"

# prepare SIDE COMMIT: the worktree, with the dump.
prepare() {
  local side=$1 commit=$2 tree=$scratch/$1
  git -C "$top" worktree add --detach --quiet "$tree" "$commit"
  if [ ! -f "$tree/fuzz/outcome_dump.cc" ]; then
    git -C "$tree" -c user.name=compare -c user.email=compare@localhost \
      cherry-pick --no-commit "$dump_commit" >/dev/null ||
      die "the outcome dump ($dump_commit) does not apply to $side; resolve it in $tree (--keep)"
    # Only the dump: a commit that brings more would make the two builds alike.
    if git -C "$tree" diff --cached --name-only |
      grep -vxE 'fuzz/(outcome_dump\.(h|cc)|CMakeLists\.txt|[a-z_]+_fuzzer\.cc)' >&2; then
      die "${dump_commit:0:7} brings more than the outcome dump (above); name one with --dump-commit"
    fi
    echo "$side: outcome dump cherry-picked from ${dump_commit:0:7}"
  fi
}

# build SIDE: release preset, the replay binaries, and for before the
# libFuzzer targets when clang builds them.
build() {
  local side=$1 tree=$scratch/$1 half=$(((jobs + 1) / 2))
  (cd "$tree" && cmake --preset release >/dev/null && cmake --build build-release -j"$half" >/dev/null) ||
    { echo "$side: release build failed" >&2; return 1; }
  if ! { cmake -S "$tree" -B "$tree/build-replay" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    >/dev/null && cmake --build "$tree/build-replay" -j"$half" \
    --target dos_text_reader_replay talmark_replay prunelog_replay >/dev/null; }; then
    echo "$side: replay build failed" >&2
    return 1
  fi
  if [ "$side" = before ] && [ "$fuzz_seconds" -gt 0 ]; then
    (cd "$tree" && cmake --preset fuzz >/dev/null && cmake --build build-fuzz -j"$half" >/dev/null) ||
      echo "before: the libFuzzer build failed; no grown corpus" >&2
  fi
  return 0
}

step "building ${before_rev} (${before_commit:0:7}) and ${after_name} (${after_commit:0:7})"
prepare before "$before_commit"
prepare after "$after_commit"
build before >"$scratch/build-before.txt" 2>&1 &
build_before=$!
build after >"$scratch/build-after.txt" 2>&1 &
build_after=$!
wait "$build_before" || { cat "$scratch/build-before.txt"; die "build of before failed"; }
wait "$build_after" || { cat "$scratch/build-after.txt"; die "build of after failed"; }
cat "$scratch/build-before.txt" "$scratch/build-after.txt"

differences=$scratch/differences.txt
: >"$differences"
targets=(dos_text_reader talmark prunelog)

# first_difference A B: where two files first differ, as one line.
first_difference() {
  local a=$1 b=$2 where byte line
  if [ ! -e "$a" ] || [ ! -e "$b" ]; then
    [ -e "$a" ] && echo "only before has it" || echo "only after has it"
    return
  fi
  where=$(cmp "$a" "$b" 2>&1 | head -1) || true
  case $where in
    *"EOF on"*) echo "$where"; return ;;
  esac
  byte=$(sed -n 's/.*byte \([0-9]*\).*/\1/p' <<<"$where")
  line=$(sed -n 's/.*line \([0-9]*\).*/\1/p' <<<"$where")
  printf 'byte %s, line %s:\n      before: %s\n      after:  %s\n' "$byte" "$line" \
    "$(sed -n "${line}p" "$a" | cut -c1-160)" "$(sed -n "${line}p" "$b" | cut -c1-160)"
}

# ---- 1. fuzz inputs ----
grown=$scratch/grown
for target in "${targets[@]}"; do
  mkdir -p "$grown/$target"
  cp "$scratch/before/fuzz/corpus/$target"/* "$grown/$target/"
  # Inputs the after revision adds to the repository's corpus.
  for input in "$scratch/after/fuzz/corpus/$target"/*; do
    [ -e "$grown/$target/${input##*/}" ] || cp "$input" "$grown/$target/"
  done
done
fuzzer_dir=$scratch/before/build-fuzz/fuzz
if [ "$fuzz_seconds" -gt 0 ] && [ -x "$fuzzer_dir/talmark_fuzzer" ]; then
  step "growing the corpora: each libFuzzer target of before for ${fuzz_seconds} s"
  for target in "${targets[@]}"; do
    seeds=$(find "$grown/$target" -type f | wc -l)
    mkdir -p "$scratch/findings/$target"
    (ASAN_OPTIONS=detect_leaks=0 "$fuzzer_dir/${target}_fuzzer" -max_total_time="$fuzz_seconds" \
      -max_len=8192 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$scratch/findings/$target/" \
      "$grown/$target" >"$scratch/findings/$target.txt" 2>&1 ||
      echo "$target: the fuzzer stopped on a finding (kept among the inputs)") &
    echo "$seeds" >"$scratch/findings/$target.seeds"
  done
  wait
  for target in "${targets[@]}"; do
    cp "$scratch/findings/$target"/* "$grown/$target/" 2>/dev/null || true
    echo "$target: $(find "$grown/$target" -type f | wc -l) inputs" \
      "($(cat "$scratch/findings/$target.seeds") in the repository's corpora)"
  done
elif [ "$fuzz_seconds" -gt 0 ]; then
  echo "no libFuzzer build (clang): only the repository's corpora are replayed"
fi

# replay_one BINARY OUTCOME INPUT: the dump, the replay's exit code and
# its stderr (less the line naming the input) in OUTCOME.
replay_one() {
  local status=0
  # (The braces keep the shell's own "Aborted" note off the terminal.)
  { FUZZ_OUTCOME_FILE=$2.dump "$1" "$3" >/dev/null 2>"$2.stderr" || status=$?; } 2>/dev/null
  {
    if [ -f "$2.dump" ]; then cat "$2.dump"; else echo "no outcome dumped"; fi
    echo "replay exit code: $status"
    grep -vxF -- "$3" "$2.stderr" | sed 's/^/replay stderr: /'
  } >"$2"
  rm -f "$2.dump" "$2.stderr"
}
export -f replay_one

step "replaying the fuzz inputs through both builds"
fuzz_inputs=0
fuzz_differing=0
for target in "${targets[@]}"; do
  for side in before after; do
    mkdir -p "$scratch/outcomes/$side/$target"
    # shellcheck disable=SC2016 # the inner shell expands them
    find "$grown/$target" -type f -printf '%f\n' | sort |
      xargs -P "$jobs" -I{} bash -c 'replay_one "$0" "$1/{}" "$2/{}"' \
        "$scratch/$side/build-replay/fuzz/${target}_replay" "$scratch/outcomes/$side/$target" \
        "$grown/$target"
  done
  count=0
  differing=0
  while read -r name; do
    count=$((count + 1))
    a=$scratch/outcomes/before/$target/$name
    b=$scratch/outcomes/after/$target/$name
    if ! cmp -s "$a" "$b"; then
      differing=$((differing + 1))
      if [ "$differing" -le 5 ]; then
        printf 'fuzz %s input %s: %s\n' "$target" "$name" "$(first_difference "$a" "$b")" >>"$differences"
      fi
    fi
  done < <(find "$grown/$target" -type f -printf '%f\n' | sort)
  [ "$differing" -gt 5 ] &&
    echo "fuzz $target: $((differing - 5)) more inputs differ" >>"$differences"
  echo "$target: $count inputs, $differing differ"
  fuzz_inputs=$((fuzz_inputs + count))
  fuzz_differing=$((fuzz_differing + differing))
done

# ---- 2. the real programs on generated logs ----
step "running both builds on generated logs (${log_mb} MB)"
logs=$scratch/logs
mkdir -p "$logs/failing-zip" "$logs/killed-zip"
printf '#!/bin/sh\nexit 12\n' >"$logs/failing-zip/zip"
printf '#!/bin/sh\nkill -KILL $$\n' >"$logs/killed-zip/zip"
chmod +x "$logs/failing-zip/zip" "$logs/killed-zip/zip"
generate=$scratch/before/build-release/bench/generate_log
"$generate" "$log_mb" 1 12-21-95 "$logs/DAY.LOG"
"$generate" "$log_mb" 2 11-30-95 "$logs/NOVEMBER.LOG"
# The first run of December, appended to November's log.
# shellcheck source=tests/log_lines.sh
source "$top/tests/log_lines.sh"
{
  export_run -t 00:05 12-01-95 General 3
  import_run -t 00:10 12-01-95 General 7
} >>"$logs/NOVEMBER.LOG"

# config FORMAT TONE EXPORT_LOG IMPORT_LOG: a TALMARK.CFG in the current directory.
config() {
  printf '%s\r\n' "Bench BBS" "" "Intelec" "$3" BLT1.TXT "$4" BLT2.TXT BLT3.TXT "$1" "$2" >TALMARK.CFG
}
# run STEP WHEN PATH PROGRAM ARGS...: one run at a faked time, its stdout,
# stderr and exit code kept as STEP.stdout, .stderr, .exit. The library is
# preloaded without the faketime command, whose shared memory (named after
# its process id) fails now and then on a name another run left behind.
libfaketime=$(find /usr/lib -path '*/faketime/libfaketime.so.1' -print -quit)
[ -n "$libfaketime" ] || die "no libfaketime.so.1 under /usr/lib"
run() {
  local name=$1 when=$2 search_path=$3 status=0
  shift 3
  env PATH="$search_path" LC_ALL=C.UTF-8 LD_PRELOAD="$libfaketime" FAKETIME="@$when" "$@" \
    >"$name.stdout" 2>"$name.stderr" </dev/null || status=$?
  echo "$status" >"$name.exit"
}
# on_terminal STEP WHEN PROGRAM ARGS...: the run on a real terminal, an
# 80x25 tmux pane: the bytes the program wrote to it (script's log, less
# its first and last line, which hold the host's time) as STEP.terminal,
# the pane with its colours as STEP.pane, its title and the cursor's
# visibility as STEP.title, the exit code as STEP.exit.
on_terminal() {
  local name=$1 when=$2 socket=compare-builds-$$ command
  shift 2
  command=$(printf '%q ' env LC_ALL=C.UTF-8 LD_PRELOAD="$libfaketime" FAKETIME="@$when" "$@")
  env -u NO_COLOR TERM=xterm tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$PWD" \
    "script -q -e -E never -c $(printf %q "$command") $name.raw; echo \$? >$name.exit; sleep 60"
  for _ in $(seq 600); do [ -s "$name.exit" ] && break; sleep 0.1; done
  sleep 0.3
  tmux -L "$socket" capture-pane -p -e >"$name.pane"
  tmux -L "$socket" display-message -p '#{pane_title} #{cursor_flag}' >"$name.title"
  tmux -L "$socket" kill-server
  sed -e '1{/^Script started on /d;}' -e '/^Script done on /d' "$name.raw" >"$name.terminal"
  rm -f "$name.raw"
}

# The cases: each sets up the current directory and runs one or more steps.
day="1995-12-21 22:15:00"
case_names=()
add_case() { case_names+=("$1"); }
formats=(PCB PCB2 ANSI ANSI2 ASCII ASCII2)
for index in "${!formats[@]}"; do add_case "talmark_${formats[index]}"; done
add_case talmark_two_logs
add_case talmark_month_change
add_case talmark_month_change_failing_zip
add_case talmark_month_change_killed_zip
add_case talmark_missing_log
add_case talmark_no_arguments
add_case talmark_on_terminal
add_case talmark_month_change_on_terminal
add_case prunelog_fold
add_case prunelog_fold_on_terminal
add_case prunelog_keep
add_case prunelog_today
add_case prunelog_missing_log
add_case prunelog_no_arguments

# run_case SIDE NAME: the case with SIDE's binaries, in the current directory.
run_case() {
  local bin=$scratch/$1/build-release name=$2 talmark prunelog
  talmark=$bin/talmark/talmark
  prunelog=$bin/prunelog/prunelog
  case $name in
    talmark_two_logs)
      cp "$logs/DAY.LOG" EXPORT.LOG
      cp "$logs/DAY.LOG" IMPORT.LOG
      config ANSI NORMAL EXPORT.LOG IMPORT.LOG
      run run "$day" "$PATH" "$talmark" ./TALMARK.CFG
      ;;
    talmark_on_terminal)
      cp "$logs/DAY.LOG" FEN.LOG
      config ANSI2 BRIGHT FEN.LOG FEN.LOG
      on_terminal run "$day" "$talmark" ./TALMARK.CFG
      ;;
    talmark_month_change_on_terminal)
      cp "$logs/NOVEMBER.LOG" FEN.LOG
      config PCB BRIGHT FEN.LOG FEN.LOG
      run november "1995-11-30 22:15:00" "$PATH" "$talmark" ./TALMARK.CFG
      on_terminal december "1995-12-05 22:15:00" "$talmark" ./TALMARK.CFG
      ;;
    talmark_month_change*)
      cp "$logs/NOVEMBER.LOG" FEN.LOG
      config PCB2 BRIGHT FEN.LOG FEN.LOG
      run november "1995-11-30 22:15:00" "$PATH" "$talmark" ./TALMARK.CFG
      local search_path=$PATH
      case $name in
        *failing_zip) search_path=$logs/failing-zip:$PATH ;;
        *killed_zip) search_path=$logs/killed-zip:$PATH ;;
      esac
      run december "1995-12-05 22:15:00" "$search_path" "$talmark" ./TALMARK.CFG
      run next_day "1995-12-06 22:15:00" "$PATH" "$talmark" ./TALMARK.CFG
      ;;
    talmark_missing_log)
      config ASCII BRIGHT MISSING.LOG MISSING.LOG
      run run "$day" "$PATH" "$talmark" ./TALMARK.CFG
      ;;
    talmark_no_arguments)
      run run "$day" "$PATH" "$talmark"
      run missing_config "$day" "$PATH" "$talmark" ./NONE.CFG
      ;;
    talmark_*)
      cp "$logs/DAY.LOG" FEN.LOG
      local format=${name#talmark_} tone=BRIGHT
      [ "${#format}" -gt 4 ] && tone=NORMAL
      config "$format" "$tone" FEN.LOG FEN.LOG
      run run "$day" "$PATH" "$talmark" ./TALMARK.CFG
      ;;
    prunelog_fold)
      cp "$logs/DAY.LOG" FEN.LOG
      run run "1995-12-22 08:00:00" "$PATH" "$prunelog" FEN.LOG
      ;;
    prunelog_fold_on_terminal)
      cp "$logs/DAY.LOG" FEN.LOG
      on_terminal run "1995-12-22 08:00:00" "$prunelog" FEN.LOG
      ;;
    prunelog_keep)
      cp "$logs/DAY.LOG" FEN.LOG
      run run "1995-12-02 23:00:00" "$PATH" "$prunelog" FEN.LOG
      ;;
    prunelog_today)
      cp "$logs/DAY.LOG" FEN.LOG
      run run "1995-12-21 23:00:00" "$PATH" "$prunelog" FEN.LOG
      run again "1995-12-21 23:30:00" "$PATH" "$prunelog" FEN.LOG
      ;;
    prunelog_missing_log)
      run run "1995-12-22 08:00:00" "$PATH" "$prunelog" MISSING.LOG
      ;;
    prunelog_no_arguments)
      run run "$day" "$PATH" "$prunelog"
      ;;
  esac
}

# What a case left, for comparison: a listing (name, size, mode) and each
# file, a zip archive as its member list and members.
collect() {
  local into=$1 file member
  mkdir -p "$into"
  find . -printf '%P %y %s %m\n' | sort >"$into/LISTING"
  while IFS= read -r file; do
    if unzip -Z1 "$file" >/dev/null 2>&1; then
      unzip -Z1 "$file" >"$into/$file.members"
      while IFS= read -r member; do unzip -p "$file" "$member" >"$into/$file.member.$member"; done \
        <"$into/$file.members"
      # An archive's size depends on the dates it holds, which are the host's.
      sed -i "s|^$file f [0-9]* |$file f zip |" "$into/LISTING"
    else
      cp "$file" "$into/$file"
    fi
  done < <(find . -type f -printf '%P\n')
}

cases=0
cases_differing=0
work_dir=$scratch/run/case
for name in "${case_names[@]}"; do
  for side in before after; do
    rm -rf "$work_dir"
    mkdir -p "$work_dir"
    (cd "$work_dir" && run_case "$side" "$name" && collect "$scratch/left/$side/$name")
  done
  cases=$((cases + 1))
  if ! diff -rq "$scratch/left/before/$name" "$scratch/left/after/$name" >"$scratch/diff.txt" 2>&1; then
    cases_differing=$((cases_differing + 1))
    while read -r kind a and b rest; do
      if [ "$kind" = Files ]; then
        printf 'case %s, %s: %s\n' "$name" "${a#"$scratch/left/before/$name/"}" \
          "$(first_difference "$a" "$b")" >>"$differences"
      else
        printf 'case %s: %s %s %s %s %s\n' "$name" "$kind" "$a" "$and" "$b" "$rest" |
          sed "s|$scratch/left/||g" >>"$differences"
      fi
    done <"$scratch/diff.txt"
  fi
  echo "$name: exit codes $(cat "$scratch/left/before/$name"/*.exit | tr '\n' ' ')" \
    "$([ -s "$scratch/diff.txt" ] && echo DIFFERS || echo same)"
done
rm -rf "$scratch/run"

# ---- 3. benchmarks, before and after in turn ----
bench_args() {
  case $1 in
    talmark) echo "$bench_mb 1 $bench_rounds" ;;
    month_change) echo "$month_change_mb 1 $bench_rounds" ;;
    prunelog) echo "$bench_mb $bench_rounds $scratch/bench-work/prunelog" ;;
    reader | lock) echo "$bench_mb 1" ;;
    log_tail) echo "$scratch/bench-work/log_tail" ;;
  esac
}
# The first time a line gives ("N ms", "N us", "N s"), in milliseconds;
# -1 when it gives none.
first_time='
  function first_time(text,   figure, parts) {
    if (!match(text, /[0-9.]+ (ms|us|s)( |$)/)) return -1
    figure = substr(text, RSTART, RLENGTH)
    split(figure, parts, " ")
    return parts[1] * (parts[2] == "s" ? 1000 : parts[2] == "us" ? 0.001 : 1)
  }'
# best_lines OUTPUT...: the outputs of one benchmark's sittings, line by
# line the one with the least time.
best_lines() {
  awk "$first_time"'
    { t = first_time($0)
      if (!(FNR in line) || (t >= 0 && (best[FNR] < 0 || t < best[FNR]))) { line[FNR] = $0; best[FNR] = t }
      if (FNR > count) count = FNR }
    END { for (i = 1; i <= count; i++) print line[i] }' "$@"
}
# side_by_side BEFORE AFTER: line by line, with the ratio of the times.
side_by_side() {
  paste -d '\n' "$1" "$2" | awk "$first_time"'
    NR % 2 == 1 { before = $0; next }
    {
      printf "  before: %s\n  after:  %s\n", before, $0
      b = first_time(before); a = first_time($0)
      if (b > 0 && a >= 0) printf "          after/before %.2f\n", a / b
    }'
}
if [ -n "$benches" ]; then
  step "benchmarks (${bench_mb} MB, ${bench_rounds} rounds, ${bench_sittings} sittings)," \
    "before and after in turn"
  mkdir -p "$scratch/bench-work/prunelog" "$scratch/bench-work/log_tail" "$scratch/bench"
  for bench in $benches; do
    script=bench/${bench}_bench.sh
    [ -f "$scratch/before/$script" ] || { echo "no $script"; continue; }
    # Before, after; after, before; ...: a drift of the machine falls on both.
    for ((sitting = 1; sitting <= bench_sittings; sitting++)); do
      order="before after"
      ((sitting % 2 == 0)) && order="after before"
      for side in $order; do
        # shellcheck disable=SC2046
        bash "$scratch/$side/$script" $(bench_args "$bench") \
          >"$scratch/bench/$bench.$side.$sitting" 2>&1 ||
          echo "$script of $side failed" >>"$scratch/bench/$bench.$side.$sitting"
      done
    done
    for side in before after; do best_lines "$scratch/bench/$bench.$side".* >"$scratch/bench/$bench.$side"; done
    echo "$script $(bench_args "$bench" | sed "s|$scratch/[^ ]*||"), best of $bench_sittings sittings"
    side_by_side "$scratch/bench/$bench.before" "$scratch/bench/$bench.after"
  done
fi

# ---- 4. summary ----
step "summary: ${before_rev} against ${after_name}"
echo "fuzz inputs compared: $fuzz_inputs ($fuzz_differing differ)"
echo "program cases compared: $cases ($cases_differing differ)"
if [ -s "$differences" ]; then
  echo "DIFFERENCES:"
  cat "$differences"
  exit 1
fi
echo "no difference"
