#!/usr/bin/env bash
# CPU time of batch runs of a component, side by side for one or more builds
# of the program:
#   bench/batch_run.sh [-n runs] [-c component] BRTH [BRTH ...]
# For each binary three runs are timed, interleaved round by round, every one
# on a fresh copy of the component's input file:
#   start alone          an empty script (the window's close ends the run)
#   start + calculate    "press 11" (the start button), then the close
#   batch run            data/scripts/report.script: calculate, HTML, PDF,
#                        end with saving
# The CPU time of the process (perf stat task-clock; user + system time of
# the process where perf is missing) is printed per run kind as the median of
# the runs, with the ratio batch / (start + calculate). Runs pinned with
# taskset to the CPUs of BRTH_BENCH_CPUS when set (e.g. "6").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=9
component="$root/examples/two-span/beam"
while getopts "n:c:" opt; do
    case "$opt" in
        n) runs="$OPTARG" ;;
        c) component="$OPTARG" ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n runs] [-c component] BRTH [BRTH ...]" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/brth_batch.XXXXXXXXXX")"
trap 'rm -rf -- "$work"' EXIT
export DATA="$root/data" EXEC="$root/data" VUR_PROGRAM_PATH="$root/data" VUR_PRIVATE_DATA="$root/data"
# The application the component was saved under, as the wrapper takes it.
source "$root/tools.sh"
application="$(brth_component_application "$component")" || application=""
export VUR_APPLICATION="${VUR_APPLICATION:-${application:-171}}" RUDA="$work/ruda" VUR_LOG="$work/log"
mkdir -p "$work/ruda"
: >"$work/empty.script"
printf 'press 11\n' >"$work/calculate.script"
scripts=("$work/empty.script" "$work/calculate.script" "$root/data/scripts/report.script")
names=("start alone" "start + calculate" "batch run")
pin=()
if [ -n "${BRTH_BENCH_CPUS:-}" ]; then pin=(taskset -c "$BRTH_BENCH_CPUS"); fi

# CPU milliseconds of one run of binary $1 with script $2.
use_perf=0
if command -v perf >/dev/null && perf stat -x, -e task-clock true >/dev/null 2>&1; then use_perf=1; fi
one_run() {
    local dir="$work/run"
    rm -rf -- "$dir" && mkdir -p "$dir/temp"
    cp -- "$component-.INP" "$dir/beam-.INP"
    export TEMP="$dir/temp" VUR_SCRIPT="$2"
    if [ "$use_perf" = 1 ]; then
        "${pin[@]}" perf stat -x, -e task-clock -o "$work/stat" "$1" "$dir/beam" >/dev/null 2>&1 ||
            { echo "run failed: $1 $2" >&2; exit 1; }
        awk -F, '/task-clock/ { printf "%.1f\n", $1 }' "$work/stat"
    else
        local TIMEFORMAT='%3U %3S'
        { time "${pin[@]}" "$1" "$dir/beam" >/dev/null 2>&1; } 2>"$work/stat" ||
            { echo "run failed: $1 $2" >&2; exit 1; }
        awk '{ printf "%.1f\n", ($1 + $2) * 1000 }' "$work/stat"
    fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((r = 0; r < runs; ++r)); do
    i=0
    for bin in "$@"; do
        for k in 0 1 2; do one_run "$bin" "${scripts[$k]}" >>"$work/times.$i.$k"; done
        i=$((i + 1))
    done
done

echo "component: $component, $runs runs each, CPU ms of the process (median)"
i=0
for bin in "$@"; do
    echo "$bin"
    declare -a med=()
    for k in 0 1 2; do
        med[$k]="$(median <"$work/times.$i.$k")"
        printf '  %-20s %8.1f ms   (%s)\n' "${names[$k]}" "${med[$k]}" "$(sort -g "$work/times.$i.$k" | tr '\n' ' ')"
    done
    awk -v b="${med[2]}" -v c="${med[1]}" 'BEGIN { printf "  batch / (start + calculate) %.2f\n", b / c }'
    i=$((i + 1))
done
