#!/usr/bin/env bash
# The figures of the fuzz runs as rows of the table in tests/README.md: one
# row per fuzz target of tests/, from the last line the target has in the
# results file of tools/fuzz_all.sh; a target without a line is "not yet
# run".
#
#   tools/fuzz_table.sh [RESULTS]            prints the table
#   tools/fuzz_table.sh -u [RESULTS]         writes it into tests/README.md,
#                                            between its two marker lines
#
# RESULTS defaults to /tmp/brth-fuzz/results.tsv.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
update=
if [[ ${1:-} == -u ]]; then update=1; shift; fi
results="${1:-/tmp/brth-fuzz/results.tsv}"
[[ -f $results ]] || { echo "no results file $results" >&2; exit 1; }

# 1234567 -> 1 234 567
grouped() { sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\| \)/\1 \2\3/;ta' <<<"$1"; }

table() {
    echo '| target | folder | seconds | execs | execs/s | cov | ft | corpus | result | finished |'
    echo '|---|---|--:|--:|--:|--:|--:|--:|---|---|'
    local src name folder line
    for src in "$root"/tests/*/fuzz_*.cpp; do
        name=$(basename "$src" .cpp)
        [[ $name == *_test ]] && continue
        folder=$(basename "$(dirname "$src")")
        # tests/support holds the replay driver and the leak-checker set-up,
        # not targets.
        [[ $folder == support ]] && continue
        line=$(grep "^$name	" "$results" | tail -1 || true)
        if [[ -z $line ]]; then
            echo "| \`$name\` | $folder | | | | | | | not yet run | |"
            continue
        fi
        IFS=$'\t' read -r _ secs execs rate cov ft corpus result finished <<<"$line"
        # A finding's file lies outside the repository: its name is enough.
        result=$(sed -E 's#\(/[^)]*/([^/)]+)\)#(\1)#' <<<"$result")
        echo "| \`$name\` | $folder | $secs | $(grouped "$execs") | $rate | $cov | $(grouped "$ft") | $corpus | $result | ${finished%%T*} |"
    done | sort -t'|' -k3,3 -k2,2
}

if [[ -z $update ]]; then
    table
    exit 0
fi
readme="$root/tests/README.md"
begin='<!-- fuzz figures: tools/fuzz_table.sh -u -->'
end='<!-- end of fuzz figures -->'
grep -qxF "$begin" "$readme" && grep -qxF "$end" "$readme" || { echo "markers missing in $readme" >&2; exit 1; }
rows=$(mktemp)
table >"$rows"
awk -v b="$begin" -v e="$end" -v rows="$rows" '
    $0 == b { print; while ((getline l < rows) > 0) print l; skip = 1; next }
    $0 == e { skip = 0 }
    !skip' "$readme" >"$readme.new"
mv "$readme.new" "$readme"
rm -f "$rows"
