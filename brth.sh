#!/usr/bin/env bash
# Runs brth on a component, with the environment the program expects:
#   ./brth.sh examples/two-span/beam
# DATA, EXEC, VUR_PROGRAM_PATH and VUR_PRIVATE_DATA default to the repository's
# data/ folder, TEMP and RUDA to a temporary folder. The program is built first
# when needed.
set -euo pipefail
source "$(dirname "$0")/tools.sh"
brth_install_dependencies
if [ ! -x "$BRTH_ROOT/build/app/brth" ] || [ -n "$(find "$BRTH_ROOT/src" "$BRTH_ROOT/app" -newer "$BRTH_ROOT/build/app/brth" -print -quit)" ]; then
    brth_build "$BRTH_ROOT/build" >/dev/null
fi
tmp="${TMPDIR:-/tmp}/brth-$(id -u)"
mkdir -p "$tmp/ruda"
export DATA="${DATA:-$BRTH_ROOT/data}"
export EXEC="${EXEC:-$BRTH_ROOT/data}"
export TEMP="${TEMP:-$tmp}"
export RUDA="${RUDA:-$tmp/ruda}"
export VUR_APPLICATION="${VUR_APPLICATION:-171}"
export VUR_PROGRAM_PATH="${VUR_PROGRAM_PATH:-$BRTH_ROOT/data}"
export VUR_PRIVATE_DATA="${VUR_PRIVATE_DATA:-$BRTH_ROOT/data}"
exec "$BRTH_ROOT/build/app/brth" "$@"
