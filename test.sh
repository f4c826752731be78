#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
#   ./test.sh                 release build with debug info in build/
#   ./test.sh --sanitize      AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
set -euo pipefail
source "$(dirname "$0")/tools.sh"
brth_install_dependencies
dir="$BRTH_ROOT/build"
args=()
if [ "${1:-}" = "--sanitize" ]; then
    dir="$BRTH_ROOT/build-asan"
    args+=(-DBRTH_SANITIZE=ON -DBRTH_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    # The font configuration library keeps its caches for the life of the
    # process; the leak checker is told so for every test binary.
    export LSAN_OPTIONS="suppressions=$BRTH_ROOT/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
brth_build "$dir" "${args[@]}"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
