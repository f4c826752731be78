#!/bin/sh
# A compiler and linker launcher that records the CPU time of each step:
#   cmake -B build-time -G Ninja \
#     -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh \
#     -DCMAKE_C_COMPILER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh \
#     -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/bench/cpu_time_launcher.sh
# Each step appends one line "user<TAB>system<TAB>wall<TAB>output" (seconds)
# to cpu_times.tsv in the folder the build runs in (BRTH_CPU_LOG names
# another file); bench/build_time.sh sums them. No compiler cache is used.
if [ ! -x /usr/bin/time ]; then
    echo "cpu_time_launcher.sh: /usr/bin/time is missing (Debian package time)" >&2
    exit 127
fi
out=""
prev=""
for arg in "$@"; do
    if [ "$prev" = "-o" ]; then out="$arg"; fi
    prev="$arg"
done
[ -n "$out" ] || out="$1"
log="${BRTH_CPU_LOG:-cpu_times.tsv}"
# A % in the name would be read as a format directive by time(1).
name=$(printf '%s' "$out" | sed 's/%/%%/g')
exec /usr/bin/time -a -o "$log" -f "%U	%S	%e	$name" "$@"
