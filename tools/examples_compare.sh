#!/usr/bin/env bash
# Runs the six reference components of examples/ with a given program and
# compares what they write with another run's:
#   tools/examples_compare.sh run PROGRAM OUT     runs each example in a copy under OUT
#   tools/examples_compare.sh diff OUT_A OUT_B    names every file that differs
# A run writes the HTML and PDF report (its text by pdftotext -layout), the
# print files (*.KAV, *.PSL) and the saved input; the history file, which
# holds the time of the save, is not compared.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-}" in
run)
    program="$(realpath "$2")" out="$(realpath -m "$3")"
    rm -rf "$out" && mkdir -p "$out/ruda"
    for d in "$root"/examples/*/; do
        n="$(basename "$d")"
        mkdir -p "$out/$n" && cp "$d/beam-.INP" "$out/$n/"
        app="$(bash -c "source '$root/tools.sh'; brth_component_application '$out/$n/beam'" 2>/dev/null)"
        temp="$(mktemp -d)"
        (cd "$out/$n" && DATA="$root/data" EXEC="$root/data" VUR_PROGRAM_PATH="$root/data" \
            VUR_PRIVATE_DATA="$root/data" TEMP="$temp" RUDA="$out/ruda" VUR_APPLICATION="$app" \
            VUR_SCRIPT="$root/data/scripts/report.script" VUR_LOG="$out/$n.log" "$program" "$out/$n/beam")
        echo "exit $?" >>"$out/$n.log"
        rm -rf "$temp"
        [ -f "$out/$n/beamVIEW.pdf" ] && pdftotext -layout "$out/$n/beamVIEW.pdf" "$out/$n/beamVIEW.txt"
    done ;;
diff)
    a="$(realpath "$2")" b="$(realpath "$3")" same=1
    for d in "$a"/*/; do
        n="$(basename "$d")"
        [ "$n" = ruda ] && continue
        for f in beamVIEW.html beamVIEW.txt beam-.INP beam_VUR.KAV beam_ERG.KAV beamCMSG.KAV beamS000.PSL \
            beamY000.PSL beam.cmp beam.MSK; do
            cmp -s "$a/$n/$f" "$b/$n/$f" || { echo "differs: $n/$f"; same=0; }
        done
        # The log names the run's folder.
        cmp -s <(sed "s|$a|OUT|g" "$a/$n.log") <(sed "s|$b|OUT|g" "$b/$n.log") || { echo "differs: $n.log"; same=0; }
    done
    [ $same = 1 ] && echo "all the same" ;;
*)
    sed -n 2,8p "$0" >&2
    exit 64 ;;
esac
