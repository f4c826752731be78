#!/usr/bin/env bash
# The outputs of the six examples, for comparing two builds byte for byte:
# each example is copied to a fresh folder, run with the shipped batch
# script (calculate, view, print, save), and its outputs are collected in
# OUT/<example>/: the print files (*.KAV), the HTML, the text of the PDF
# (pdftotext -layout), the saved input file and the history.
#
#   tools/example_outputs.sh OUT [PROGRAM]
#   diff -r OUT.before OUT.after
#
# PROGRAM is the brth to run (build/app/brth of this tree by default). The
# run's own folder names are replaced by "%RUN%" so that two runs compare;
# the history's time stamps are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools.sh"
out="${1:?usage: $0 OUT [PROGRAM]}"
program="${2:-$root/build/app/brth}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for dir in "$root"/examples/*/; do
    name="$(basename "$dir")"
    mkdir -p "$work/$name" "$out/$name"
    cp -r "$dir". "$work/$name/"
    base="$work/$name/beam"
    temp="$(mktemp -d "$work/temp.XXXX")"
    # The application (variant) the component was saved under.
    app="$(brth_component_application "$base")" || app=171
    status=0
    DATA="$root/data" EXEC="$root/data" TEMP="$temp" RUDA="$work/ruda" \
    VUR_APPLICATION="$app" VUR_PROGRAM_PATH="$root/data" VUR_PRIVATE_DATA="$root/data" \
    VUR_SCRIPT="$root/data/scripts/report.script" VUR_LOG="$out/$name/run.log" \
        "$program" "$base" >/dev/null 2>&1 || status=$?
    echo "exit $status" >>"$out/$name/run.log"
    for f in "$work/$name"/*; do
        [ -f "$f" ] || continue
        leaf="$(basename "$f")"
        case "$leaf" in
            *.pdf) pdftotext -layout "$f" "$out/$name/$leaf.txt" ;;
            *.HIS) sed -E 's/^[A-Za-z]+ +[0-9.]* *\([0-9]+:[0-9]+\)/(time)/' "$f" >"$out/$name/$leaf" ;;
            *) sed "s#$work#%RUN%#g" "$f" >"$out/$name/$leaf" ;;
        esac
    done
    sed -i "s#$work#%RUN%#g; s#$temp#%TEMP%#g" "$out/$name/run.log"
done
echo "outputs in $out"
