#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build one after the other, several at
# a time, each for a fixed time under AddressSanitizer and
# UndefinedBehaviorSanitizer, and records one line per finished target.
#
#   tools/fuzz_all.sh [-t SECONDS] [-j N] [-b BUILD_DIR] [-o OUT_DIR]
#                     [-w BUILD_PID_FILE] [TARGET...]
#
#   -t  seconds per target (600)
#   -j  targets at a time (3)
#   -b  the fuzz build folder (build-fuzz), configured as tests/README.md says
#   -o  folder of the results (/tmp/brth-fuzz); nothing is written into the
#       repository
#   -w  pid file of a build still running: a target whose executable is not
#       built yet is waited for while that process lives, instead of being
#       recorded as "not built"
#
# The queue is OUT_DIR/queue.txt, one target per line. When it does not
# exist it is made from the targets of the build (or the TARGETs given),
# those without a line in results.tsv first. TARGETs given to a run whose
# queue exists are appended to it; so is any line appended to the file
# while the runner works (a new target, or a target to run again).
#
# Each target fuzzes a scratch corpus OUT_DIR/corpus/<name>, filled from
# tests/<folder>/fuzz_seeds/<name>/ (files already there are kept), with
# findings written to OUT_DIR/findings/ and its output to
# OUT_DIR/logs/<target>.log. When it ends, one tab-separated line is
# appended to OUT_DIR/results.tsv:
#   target  seconds  execs  execs/s  cov  ft  corpus  result  finished
# where result is "no finding" or the finding's kind and file.
# The runner's pid is in OUT_DIR/runner.pid; OUT_DIR/running/ holds one file
# per target being fuzzed (its start time and pid) and OUT_DIR/started.txt
# names every target started. A runner started again on the same OUT_DIR
# goes on where the last one stopped: it skips the queue's targets already
# started and counts the runs still going among its N.
#
# A run of several hours can be started from a copy of this script (bash
# reads a script while it runs, so editing it would disturb the run), with
# BRTH_ROOT naming the repository.
#
# tools/fuzz_table.sh renders the rows of tests/README.md from results.tsv.
set -uo pipefail
root="${BRTH_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}"
seconds=600
parallel=3
build="$root/build-fuzz"
out=/tmp/brth-fuzz
build_pid_file=
while getopts "t:j:b:o:w:" opt; do
    case $opt in
        t) seconds=$OPTARG ;;
        j) parallel=$OPTARG ;;
        b) build=$(cd "$OPTARG" && pwd) ;;
        o) out=$OPTARG ;;
        w) build_pid_file=$OPTARG ;;
        *) sed -n '2,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

mkdir -p "$out"/{corpus,logs,findings,running,work}
out=$(cd "$out" && pwd)
results="$out/results.tsv"
queue="$out/queue.txt"
if [[ ! -f $results ]]; then
    printf '# target\tseconds\texecs\texecs/s\tcov\tft\tcorpus\tresult\tfinished\n' >"$results"
fi

build_targets() {
    ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\(fuzz_[a-z0-9_]*\): .*/\1/p' | sort -u
}

if [[ ! -f $queue ]]; then
    if (($#)); then all=("$@"); else mapfile -t all < <(build_targets); fi
    {
        for t in "${all[@]}"; do grep -q "^$t	" "$results" || echo "$t"; done
        for t in "${all[@]}"; do grep -q "^$t	" "$results" && echo "$t"; done
    } >"$queue"
elif (($#)); then
    printf '%s\n' "$@" >>"$queue"
fi
echo $$ >"$out/runner.pid"

# tests/<folder>/fuzz_<name>.cpp of a target
source_of() {
    local f
    for f in "$root"/tests/*/"$1".cpp; do [[ -f $f ]] && { echo "$f"; return; }; done
}

build_running() {
    [[ -n $build_pid_file && -f $build_pid_file ]] && kill -0 "$(cat "$build_pid_file")" 2>/dev/null
}

# The executable exists and was not written in the last 20 seconds (the
# linker may still be at it).
is_built() {
    local exe=$build/tests/$2/$1
    [[ -x $exe ]] && (($(date +%s) - $(stat -c %Y "$exe") >= 20))
}

# One line of results.tsv from a finished run's log.
record() {
    local t=$1 secs=$2 rc=$3 log=$4 corpus=$5
    local execs rate cov ft files result kind where file
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -aoE ' cov: [0-9]+' "$log" | tail -1 | grep -aoE '[0-9]+')
    ft=$(grep -aoE ' ft: [0-9]+' "$log" | tail -1 | grep -aoE '[0-9]+')
    files=$(find "$corpus" -type f | wc -l)
    if ((rc == 0)) && grep -aq 'Done [0-9]* runs in' "$log"; then
        result="no finding"
    else
        kind=$(grep -aoE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-z-]+' "$log" | head -1 | sed 's/^ERROR: //')
        [[ -z $kind ]] && kind=$(grep -aoE 'runtime error: .*' "$log" | head -1 | cut -c1-100)
        [[ -z $kind ]] && kind="exit code $rc"
        # where: the first source line of ours the report names
        where=$(grep -aoE '(/[^ :]+/)?(src|tests)/[^ :]+\.(cpp|h):[0-9]+' "$log" | head -1 | sed -E 's#.*/((src|tests)/)#\1#')
        file=$(grep -aoE 'Test unit written to [^ ]+' "$log" | tail -1 | sed 's/^Test unit written to //')
        result="$kind${where:+ at $where}${file:+ ($file)}"
    fi
    [[ -z $execs ]] && execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$t" "$secs" "${execs:-0}" "${rate:-0}" \
        "${cov:-0}" "${ft:-0}" "$files" "$result" "$(date -u +%FT%TZ)" >>"$results"
}

run_one() {
    local t=$1 folder=$2 name=${1#fuzz_}
    local corpus="$out/corpus/$name" log="$out/logs/$t.log" work="$out/work/$name"
    local seeds="$root/tests/$folder/fuzz_seeds/$name" start rc
    mkdir -p "$corpus" "$work"
    if [[ -d $seeds ]]; then cp -rn "$seeds"/. "$corpus"/ 2>/dev/null; fi
    echo "$(date -u +%FT%TZ) $BASHPID" >"$out/running/$t"
    start=$(date +%s)
    # The targets run in a scratch folder of their own: whatever they write
    # beside themselves stays out of the repository. Their own output is
    # dropped (a script reader's messages alone fill gigabytes); libFuzzer's
    # and the sanitizers' reports are kept.
    (cd "$work" &&
        LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
        ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:allocator_may_return_null=1" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        exec "$build/tests/$folder/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
            -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$out/findings/${name}_" "$corpus") >"$log" 2>&1
    rc=$?
    record "$t" $(($(date +%s) - start)) "$rc" "$log" "$corpus"
    rm -f "$out/running/$t"
}

# Runs going, of this runner or of an earlier one on the same OUT_DIR; the
# file of a run whose process is gone (a machine stopped) is removed.
count_running() {
    local f pid n=0
    for f in "$out"/running/*; do
        [[ -f $f ]] || continue
        read -r _ pid <"$f" || true
        if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then n=$((n + 1)); else rm -f "$f"; fi
    done
    echo $n
}

declare -A skip=()
if [[ -f $out/started.txt ]]; then
    while read -r t; do skip[$t]=$((${skip[$t]:-0} + 1)); done <"$out/started.txt"
fi
pending=()
read_lines=0
read_queue() {
    local lines
    mapfile -t lines < <(tail -n +$((read_lines + 1)) "$queue")
    read_lines=$((read_lines + ${#lines[@]}))
    local l
    for l in "${lines[@]}"; do
        l=${l%%#*}; l=${l//[[:space:]]/}
        [[ -z $l ]] && continue
        if ((${skip[$l]:-0} > 0)); then skip[$l]=$((skip[$l] - 1)); continue; fi
        pending+=("$l")
    done
}

take() {   # drops pending[$1] and marks it started
    echo "${pending[$1]}" >>"$out/started.txt"
    unset "pending[$1]"
    pending=("${pending[@]}")
}

while :; do
    read_queue
    running=$(count_running)
    started=
    if ((running < parallel)); then
        for i in "${!pending[@]}"; do
            t=${pending[$i]}
            src=$(source_of "$t")
            if [[ -z $src ]]; then
                printf '%s\t0\t0\t0\t0\t0\t0\tno such target\t%s\n' "$t" "$(date -u +%FT%TZ)" >>"$results"
                take "$i"; started=1; break
            fi
            folder=$(basename "$(dirname "$src")")
            if is_built "$t" "$folder"; then
                take "$i"
                run_one "$t" "$folder" &
                # its file in running/ is there before the next count
                while [[ ! -f $out/running/$t ]] && kill -0 $! 2>/dev/null; do sleep 0.2; done
                started=1; break
            elif ! build_running; then
                printf '%s\t0\t0\t0\t0\t0\t0\tnot built\t%s\n' "$t" "$(date -u +%FT%TZ)" >>"$results"
                take "$i"; started=1; break
            fi
        done
    fi
    [[ -n $started ]] && continue
    if ((${#pending[@]} == 0 && running == 0)); then break; fi
    sleep 10
done
wait
rm -f "$out/runner.pid"
