# Shared by brth.sh and test.sh: installs the build dependencies that are
# missing (Debian, as root) and configures and builds the project.
# Sourced, not run.

# The folder of this file (without running dirname: a run of the wrapper
# spends its time in the processes it starts).
case "${BASH_SOURCE[0]}" in
    */*) BRTH_ROOT="${BASH_SOURCE[0]%/*}"; BRTH_ROOT="${BRTH_ROOT:-/}" ;;
    *) BRTH_ROOT=. ;;
esac
case "$BRTH_ROOT" in
    /*) ;;
    .) BRTH_ROOT="$PWD" ;;
    *) BRTH_ROOT="$(cd "$BRTH_ROOT" && pwd)" ;;
esac
BRTH_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcminpack-dev libcairo2-dev zlib1g-dev libx11-dev xvfb xdotool libfreetype-dev fonts-dejavu-core liblapack-dev poppler-utils librsvg2-bin"

# The stamp of the last check that found every package installed. dpkg
# rewrites its status file whenever a package is installed or removed, so the
# query is skipped while that file is older than the stamp.
BRTH_PACKAGES_STAMP="${BRTH_PACKAGES_STAMP:-$BRTH_ROOT/build/.packages-installed}"
BRTH_DPKG_STATUS="${BRTH_DPKG_STATUS:-/var/lib/dpkg/status}"

brth_install_dependencies() {
    local stamped=""
    if [ -f "$BRTH_PACKAGES_STAMP" ] && [ "$BRTH_DPKG_STATUS" -ot "$BRTH_PACKAGES_STAMP" ] &&
       IFS= read -r stamped <"$BRTH_PACKAGES_STAMP" && [ "$stamped" = "$BRTH_PACKAGES" ]; then
        return 0
    fi
    # One dpkg query for all packages: a package dpkg does not know at all is
    # missing too (it is left out of the answer).
    local installed missing=""
    installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $BRTH_PACKAGES 2>/dev/null | awk '/ install ok installed$/ {printf "%s ", $1}')"
    for p in $BRTH_PACKAGES; do
        case "$installed" in
            *" $p "*) ;;
            *) missing="$missing $p" ;;
        esac
    done
    if [ -z "$missing" ]; then
        mkdir -p "$(dirname "$BRTH_PACKAGES_STAMP")" 2>/dev/null &&
            printf '%s\n' "$BRTH_PACKAGES" >"$BRTH_PACKAGES_STAMP" 2>/dev/null
        return 0
    fi
    if [ "$(id -u)" != 0 ]; then
        echo "missing packages:$missing (run as root to install them)" >&2
        return 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null
}

# brth_build <build dir> [extra cmake args...]: configures and builds everything.
brth_build() {
    local dir="$1"; shift
    cmake -S "$BRTH_ROOT" -B "$dir" -G Ninja "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}

# brth_build_program <build dir>: configures (once) and builds the program
# alone, not the tests and benchmarks.
brth_build_program() {
    local dir="$1"
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$BRTH_ROOT" -B "$dir" -G Ninja >/dev/null || return 1
    fi
    cmake --build "$dir" -j "$(nproc)" --target brth
}

# brth_set_environment: sets the folders the program expects, where unset.
# DATA, EXEC, VUR_PROGRAM_PATH and VUR_PRIVATE_DATA default to the repository's
# data/ folder. TEMP is a fresh folder of this run made by mktemp (mode 0700,
# kept in BRTH_OWN_TEMP so that the caller can remove it). RUDA holds the
# user's own national-annex sets and must survive a reboot: it defaults to
# "brth" in the user's XDG data folder, created 0700, and a RUDA folder that
# belongs to someone else is refused.
brth_set_environment() {
    export DATA="${DATA:-$BRTH_ROOT/data}"
    export EXEC="${EXEC:-$BRTH_ROOT/data}"
    export VUR_APPLICATION="${VUR_APPLICATION:-171}"
    export VUR_PROGRAM_PATH="${VUR_PROGRAM_PATH:-$BRTH_ROOT/data}"
    export VUR_PRIVATE_DATA="${VUR_PRIVATE_DATA:-$BRTH_ROOT/data}"
    BRTH_OWN_TEMP=""
    if [ -z "${TEMP:-}" ]; then
        TEMP="$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/brth.XXXXXXXXXX")" || return 1
        BRTH_OWN_TEMP="$TEMP"
        export TEMP
    fi
    if [ -z "${RUDA:-}" ]; then
        local data_home="${XDG_DATA_HOME:-}"
        case "$data_home" in
            /*) ;;
            *) data_home="${HOME:?HOME is not set}/.local/share" ;;
        esac
        RUDA="$data_home/brth"
        if [ ! -d "$RUDA" ]; then
            mkdir -p "$data_home" && mkdir -m 700 "$RUDA" || return 1
        fi
        if [ ! -O "$RUDA" ]; then
            echo "RUDA folder $RUDA belongs to another user" >&2
            return 1
        fi
        export RUDA
    fi
}
