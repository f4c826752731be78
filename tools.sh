# Shared by brth.sh and test.sh: installs the build dependencies that are
# missing (Debian, as root) and configures and builds the project.
# Sourced, not run.

BRTH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BRTH_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcminpack-dev libcairo2-dev libfreetype-dev fonts-dejavu-core liblapack-dev poppler-utils"

brth_install_dependencies() {
    local missing=""
    for p in $BRTH_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "missing packages:$missing (run as root to install them)" >&2
        return 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null
}

# brth_build <build dir> [extra cmake args...]
brth_build() {
    local dir="$1"; shift
    cmake -S "$BRTH_ROOT" -B "$dir" -G Ninja "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}
