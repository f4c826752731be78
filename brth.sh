#!/usr/bin/env bash
# Runs brth on a component, with the environment the program expects:
#   ./brth.sh examples/two-span/beam
# Without VUR_SCRIPT the shipped batch script data/scripts/report.script runs:
# it calculates, writes the print list as HTML and PDF beside the component
# and saves; the paths of the report are printed at the end.
# DATA, EXEC, VUR_PROGRAM_PATH and VUR_PRIVATE_DATA default to the repository's
# data/ folder; VUR_APPLICATION to the application the component was saved
# under (its variant); TEMP to a fresh private folder of this run (removed at
# its end), RUDA to the user's XDG data folder (see brth_set_environment in
# tools.sh). The program is built first when needed; missing build packages
# are installed first (as root).
#   ./brth.sh --window examples/two-span/beam    shows the program in a window
#   (X11; VUR_BACKEND=window) instead of running the batch script.
# A failure ends with a non-zero exit code and a line on standard error that
# names the step (installing, configuring, building, running) and its log.
set -euo pipefail
case "$0" in */*) source "${0%/*}/tools.sh" ;; *) source ./tools.sh ;; esac
trap 'brth_on_exit $?' EXIT
brth_catch_signals
if [ "${1:-}" = "--window" ]; then
    shift
    export VUR_BACKEND=window
    export VUR_SCRIPT="${VUR_SCRIPT-}"
fi
if [ $# -lt 1 ] || [ -z "$1" ]; then
    brth_fail "no component given"
    echo "usage: $0 [--window] COMPONENT    for example: $0 examples/two-span/beam" >&2
    exit 64
fi
brth_install_dependencies || exit 1
# Built again when a source or a build description is newer than the program;
# the program's time is then set to the build's, so that a change of the build
# description that leaves the program as it was does not build on every run.
# A search that fails is taken as a change.
changed=""
if [ -x "$BRTH_ROOT/build/app/brth" ]; then
    changed="$(find "$BRTH_ROOT/src" "$BRTH_ROOT/app" "$BRTH_ROOT/cmake" "$BRTH_ROOT/CMakeLists.txt" \
        -newer "$BRTH_ROOT/build/app/brth" -print -quit 2>/dev/null)" || changed=yes
else
    changed=yes
fi
if [ -n "$changed" ]; then
    brth_build_program "$BRTH_ROOT/build" || exit 1
    touch "$BRTH_ROOT/build/app/brth" 2>/dev/null || true
fi
brth_set_environment "$1" || exit 1
export VUR_SCRIPT="${VUR_SCRIPT-$BRTH_ROOT/data/scripts/report.script}"
# What the reports were before the run (inode, size and time, or nothing): a
# report that is the same file afterwards is not of this run. The report is
# written to a new file and renamed over the old one, so a report of this run
# is a new inode even when the run fell within the old one's timestamp tick.
# report_identities <file>...: the identity of each file in the array
# identity, "none" for a file that does not exist; one stat for all of them.
declare -A identity=()
report_identities() {
    local f out present=() lines=()
    for f in "$@"; do
        identity[$f]=none
        if [ -e "$f" ]; then present+=("$f"); fi
    done
    [ ${#present[@]} -gt 0 ] || return 0
    out="$(stat -c '%i %s %Y %Z' -- "${present[@]}" 2>/dev/null)" || true
    mapfile -t lines <<<"$out"
    for f in "${!present[@]}"; do
        if [ ${#lines[@]} = ${#present[@]} ]; then
            identity[${present[$f]}]="${lines[$f]}"
        else
            identity[${present[$f]}]="$(stat -c '%i %s %Y %Z' -- "${present[$f]}" 2>/dev/null || echo none)"
        fi
    done
}
declare -A before=()
report_identities "$1VIEW.html" "$1VIEW.pdf"
for f in "$1VIEW.html" "$1VIEW.pdf"; do before[$f]="${identity[$f]}"; done
BRTH_STEP=running
BRTH_STEP_LOG=""
# The program runs in the background and the wrapper waits for it: a signal
# to the wrapper alone interrupts the wait at once, and the trap passes it on
# to the program (brth_end_by_signal). A background command would ignore
# SIGINT and read no standard input: the program takes the default actions
# back before its own handlers, and the wrapper's standard input.
# A signal recorded before the program was started (the subshell's copy of
# BRTH_PENDING_SIGNAL) keeps it from starting at all.
brth_defer_signals
( trap - INT QUIT && [ -z "$BRTH_PENDING_SIGNAL" ] && exec "$BRTH_ROOT/build/app/brth" "$@" ) <&0 &
BRTH_CHILD=$!
brth_catch_signals
status=0
wait "$BRTH_CHILD" || status=$?
BRTH_CHILD=""
if [ "$status" != 0 ]; then
    if [ "$status" -gt 128 ]; then
        how="was ended by signal $((status - 128))"
    else
        how="ended with exit code $status"
    fi
    brth_fail "running failed: brth on $1 $how; its messages: ${VUR_LOG:-standard error, above}"
    exit "$status"
fi
report_identities "$1VIEW.html" "$1VIEW.pdf"
for f in "$1VIEW.html" "$1VIEW.pdf"; do
    if [ -f "$f" ] && [ "${identity[$f]}" != "${before[$f]}" ]; then echo "report: $f"; fi
done
exit 0
