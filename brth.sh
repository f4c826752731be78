#!/usr/bin/env bash
# Runs brth on a component, with the environment the program expects:
#   ./brth.sh examples/two-span/beam
# Without VUR_SCRIPT the shipped batch script data/scripts/report.script runs:
# it calculates, writes the print list as HTML and PDF beside the component
# and saves; the paths of the report are printed at the end.
# DATA, EXEC, VUR_PROGRAM_PATH and VUR_PRIVATE_DATA default to the repository's
# data/ folder; TEMP to a fresh private folder of this run (removed at its
# end), RUDA to the user's XDG data folder (see brth_set_environment in
# tools.sh). The program is built first when needed.
#   ./brth.sh --window examples/two-span/beam    shows the program in a window
#   (X11; VUR_BACKEND=window) instead of running the batch script.
set -euo pipefail
case "$0" in */*) source "${0%/*}/tools.sh" ;; *) source ./tools.sh ;; esac
if [ "${1:-}" = "--window" ]; then
    shift
    export VUR_BACKEND=window
    export VUR_SCRIPT="${VUR_SCRIPT-}"
fi
brth_install_dependencies
# Built again when a source or a build description is newer than the program;
# the program's time is then set to the build's, so that a change of the build
# description that leaves the program as it was does not build on every run.
if [ ! -x "$BRTH_ROOT/build/app/brth" ] || [ -n "$(find "$BRTH_ROOT/src" "$BRTH_ROOT/app" "$BRTH_ROOT/cmake" "$BRTH_ROOT/CMakeLists.txt" -newer "$BRTH_ROOT/build/app/brth" -print -quit)" ]; then
    brth_build_program "$BRTH_ROOT/build" >/dev/null
    touch "$BRTH_ROOT/build/app/brth"
fi
brth_set_environment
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
if [ $# -ge 1 ]; then
    report_identities "$1VIEW.html" "$1VIEW.pdf"
    for f in "$1VIEW.html" "$1VIEW.pdf"; do before[$f]="${identity[$f]}"; done
fi
status=0
"$BRTH_ROOT/build/app/brth" "$@" || status=$?
if [ -n "$BRTH_OWN_TEMP" ]; then rm -rf -- "$BRTH_OWN_TEMP"; fi
if [ "$status" = 0 ] && [ $# -ge 1 ]; then
    report_identities "$1VIEW.html" "$1VIEW.pdf"
    for f in "$1VIEW.html" "$1VIEW.pdf"; do
        if [ -f "$f" ] && [ "${identity[$f]}" != "${before[$f]}" ]; then echo "report: $f"; fi
    done
fi
exit "$status"
