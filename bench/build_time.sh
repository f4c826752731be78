#!/usr/bin/env bash
# Prints what a build cost: the steps, their time summed and the slowest.
#   bench/build_time.sh [BUILD_DIR [COUNT]]     (default build/, 15 slowest)
# The times of the build's .ninja_log are wall-clock times of each step
# (ninja keeps them for every build); where the build ran with the launcher
# bench/cpu_time_launcher.sh, its cpu_times.tsv gives the CPU time (user +
# system) of each compile and link, which a loaded machine does not inflate
# as much. A fresh measurement, without compiler cache:
#   cmake -S . -B build-time -G Ninja \
#     -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh \
#     -DCMAKE_C_COMPILER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh \
#     -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh
#   ninja -C build-time brth            # or everything: ninja -C build-time
#   bench/build_time.sh build-time
# A step built more than once counts with its last build.
set -euo pipefail
dir="${1:-build}"
count="${2:-15}"
log="$dir/.ninja_log"
cpu="$dir/${BRTH_CPU_LOG:-cpu_times.tsv}"
if [ ! -f "$log" ]; then
    echo "build_time.sh: $log not found (build $dir with ninja first)" >&2
    exit 1
fi
echo "build folder: $dir"
# A unity batch (…/Unity/unity_<n>_cxx.cxx.o) is named with the files it
# includes, so that the slowest units still say which source files cost.
name_batches() {
    local line src files
    while IFS= read -r line; do
        if [[ $line =~ ([^[:space:]]*/Unity/unity_[0-9]+_cxx\.cxx)\.o ]]; then
            src="$dir/${BASH_REMATCH[1]}"
            if [ -f "$src" ]; then
                files=$(sed -n 's|^#include "\(.*\)"$|\1|p' "$src" | xargs -r -n1 basename | tr '\n' ' ')
                line="$line  (${files% })"
            fi
        fi
        printf '%s\n' "$line"
    done
}
# .ninja_log: a header line, then "start end mtime output hash", times in ms.
awk -v count="$count" -F'\t' '
    /^#/ { next }
    { t[$4] = ($2 - $1) / 1000 }
    END {
        n = 0; sum = 0; csum = 0; cn = 0
        for (o in t) {
            n++; sum += t[o]
            if (o ~ /\.o$/) { cn++; csum += t[o] }
        }
        printf "ninja: %d steps, %.0f s summed wall time of the steps (%d compiles, %.0f s)\n", n, sum, cn, csum
        m = 0
        for (o in t) { m++; name[m] = o; val[m] = t[o] }
        printf "slowest steps (wall time, s):\n"
        for (k = 1; k <= count && k <= m; k++) {
            best = 0
            for (i = 1; i <= m; i++) if (!done[i] && (best == 0 || val[i] > val[best])) best = i
            done[best] = 1
            printf "  %7.1f  %s\n", val[best], name[best]
        }
    }' "$log" | name_batches
if [ -f "$cpu" ]; then
    # cpu_times.tsv: "user system wall output", seconds.
    awk -v count="$count" -F'\t' '
        NF >= 4 { u[$4] = $1 + $2; w[$4] = $3 }
        END {
            n = 0; sum = 0; cn = 0; csum = 0; wsum = 0
            for (o in u) {
                n++; sum += u[o]; wsum += w[o]
                if (o ~ /\.o$/) { cn++; csum += u[o]; c[cn] = u[o] }
            }
            # the median compile
            for (i = 2; i <= cn; i++) { v = c[i]; j = i - 1; while (j > 0 && c[j] > v) { c[j + 1] = c[j]; j-- } c[j + 1] = v }
            med = cn ? (cn % 2 ? c[(cn + 1) / 2] : (c[cn / 2] + c[cn / 2 + 1]) / 2) : 0
            printf "CPU time (user + system): %.0f s over %d steps, of which %d compiles %.0f s (median %.2f s), precompiled headers and links %.0f s; their wall time summed %.0f s\n", sum, n, cn, csum, med, sum - csum, wsum
            m = 0
            for (o in u) { m++; name[m] = o; val[m] = u[o] }
            printf "slowest steps (CPU time, s):\n"
            for (k = 1; k <= count && k <= m; k++) {
                best = 0
                for (i = 1; i <= m; i++) if (!done[i] && (best == 0 || val[i] > val[best])) best = i
                done[best] = 1
                printf "  %7.1f  %s\n", val[best], name[best]
            }
        }' "$cpu" | name_batches
else
    echo "(no $cpu: build with bench/cpu_time_launcher.sh as the compiler launcher for CPU times)"
fi
