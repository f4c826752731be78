# Shared by brth.sh and test.sh: installs the build dependencies that are
# missing (Debian, as root) and configures and builds the project.
# Sourced, not run.
#
# Every step that fails says so on standard error, with the step (installing,
# configuring, building, running) and the place of its log, before the
# wrapper ends: a wrapper never ends with a failure and no word. The wrappers
# run under `set -euo pipefail`; a command whose failure is expected (dpkg
# asked about a package it does not know, a query whose answer may be empty)
# is run where its status is tested, never bare inside a command
# substitution or a pipeline.

# The name the messages start with: the wrapper that sourced this file.
BRTH_SCRIPT_NAME="${0##*/}"

# The folder of this file (without running dirname: a run of the wrapper
# spends its time in the processes it starts).
case "${BASH_SOURCE[0]}" in
    */*) BRTH_ROOT="${BASH_SOURCE[0]%/*}"; BRTH_ROOT="${BRTH_ROOT:-/}" ;;
    *) BRTH_ROOT=. ;;
esac
case "$BRTH_ROOT" in
    /*) ;;
    .) BRTH_ROOT="$PWD" ;;
    *) BRTH_ROOT="$(cd "$BRTH_ROOT" && pwd)" || {
           echo "$BRTH_SCRIPT_NAME: setting up failed: the folder of tools.sh ($BRTH_ROOT) cannot be entered" >&2
           exit 1
       } ;;
esac
BRTH_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcminpack-dev libcairo2-dev zlib1g-dev libx11-dev xvfb xdotool libfreetype-dev libharfbuzz-dev libdeflate-dev fonts-dejavu-core liblapack-dev poppler-utils librsvg2-bin"

# The stamp of the last check that found every package installed. dpkg
# rewrites its status file whenever a package is installed or removed, so the
# query is skipped while that file is older than the stamp.
BRTH_PACKAGES_STAMP="${BRTH_PACKAGES_STAMP:-$BRTH_ROOT/build/.packages-installed}"
BRTH_DPKG_STATUS="${BRTH_DPKG_STATUS:-/var/lib/dpkg/status}"

# The step under way and its log, for the closing message of a failure that
# no step reported itself; BRTH_REPORTED is set once a failure was reported.
BRTH_STEP="setting up"
BRTH_STEP_LOG=""
BRTH_REPORTED=""

# brth_fail <text>: the failure's line on standard error.
brth_fail() {
    printf '%s: %s\n' "$BRTH_SCRIPT_NAME" "$*" >&2
    BRTH_REPORTED=1
}

# brth_on_exit <status>: the wrappers' exit trap. A non-zero end that no step
# reported (a command that failed under set -e) is named with its step.
# A signal meanwhile waits until the temporary folder is gone and then ends
# the wrapper by that signal.
brth_on_exit() {
    local status="$1"
    brth_defer_signals
    if [ "$status" != 0 ] && [ -z "$BRTH_REPORTED" ]; then
        printf '%s: %s failed (exit code %s)%s\n' "$BRTH_SCRIPT_NAME" "$BRTH_STEP" "$status" \
            "${BRTH_STEP_LOG:+; log: $BRTH_STEP_LOG}" >&2
    fi
    brth_remove_own_temp
    if [ -n "$BRTH_PENDING_SIGNAL" ]; then brth_end_by_signal "$BRTH_PENDING_SIGNAL"; fi
}

# brth_remove_own_temp: removes the wrapper's temporary folder. rm runs with
# the signals ignored; a signal that ended its subshell before rm ran leaves
# the folder, and rm runs again.
brth_remove_own_temp() {
    local tries=0
    while [ -n "${BRTH_OWN_TEMP:-}" ] && [ -e "$BRTH_OWN_TEMP" ] && [ "$tries" -lt 8 ]; do
        ( trap '' INT HUP TERM && exec rm -rf -- "$BRTH_OWN_TEMP" ) 2>/dev/null || true
        tries=$((tries + 1))
    done
    BRTH_OWN_TEMP=""
}

# Signals. An interrupt (SIGINT), hang-up (SIGHUP) or termination (SIGTERM)
# ends the wrapper at every step: the program it runs gets the signal too,
# the wrapper's temporary folder is removed, and the wrapper ends by the
# signal (a calling shell sees 130, 129 or 143). The wrappers call
# brth_catch_signals right after sourcing this file. Around the few steps
# that must not be cut in two (the temporary folder made and taken into
# BRTH_OWN_TEMP, the program started and its process id taken into
# BRTH_CHILD), brth_defer_signals lets the traps only record the signal, and
# brth_catch_signals acts on it afterwards.
BRTH_PENDING_SIGNAL=""
BRTH_CHILD=""

# brth_end_by_signal <INT|HUP|TERM>: the signal's end of the wrapper.
brth_end_by_signal() {
    local sig="$1" number=15
    case "$sig" in INT) number=2 ;; HUP) number=1 ;; esac
    # Further signals wait until the program has ended and the folder is gone.
    trap '' INT HUP TERM
    if [ -n "$BRTH_CHILD" ]; then
        kill -s "$sig" "$BRTH_CHILD" 2>/dev/null || true
        # A program started in the background ignores SIGINT until it has
        # taken its own handlers (the shell's rule for background commands):
        # a termination ends it there too, in the same way.
        if [ "$sig" = INT ]; then kill -s TERM "$BRTH_CHILD" 2>/dev/null || true; fi
        wait "$BRTH_CHILD" 2>/dev/null || true
        BRTH_CHILD=""
    fi
    brth_remove_own_temp
    printf '%s: %s ended by SIG%s\n' "$BRTH_SCRIPT_NAME" "$BRTH_STEP" "$sig" >&2
    trap - EXIT "$sig"
    kill -s "$sig" "$$"
    # The signal was ignored when the wrapper started (nohup): its code.
    exit $((128 + number))
}

brth_defer_signals() {
    BRTH_PENDING_SIGNAL=""
    trap 'BRTH_PENDING_SIGNAL="${BRTH_PENDING_SIGNAL:-INT}"' INT
    trap 'BRTH_PENDING_SIGNAL="${BRTH_PENDING_SIGNAL:-HUP}"' HUP
    trap 'BRTH_PENDING_SIGNAL="${BRTH_PENDING_SIGNAL:-TERM}"' TERM
}

brth_catch_signals() {
    trap 'brth_end_by_signal INT' INT
    trap 'brth_end_by_signal HUP' HUP
    trap 'brth_end_by_signal TERM' TERM
    if [ -n "$BRTH_PENDING_SIGNAL" ]; then brth_end_by_signal "$BRTH_PENDING_SIGNAL"; fi
}

# brth_make_folder <template>: makes a private folder (mode 0700) with
# mktemp and sets BRTH_MADE to its name, or to nothing when none was made.
# mktemp runs in the background with the signals ignored, so that a folder it
# made is always named, and the wrapper reads its name from the pipe: a
# signal meanwhile runs its trap (or is recorded) while mktemp goes on. The
# wrapper never waits for mktemp as for a command: a shell waiting for a
# command does not run the trap of an interrupt that the command survived,
# taking it as the command's own, and with mktemp ignoring it the interrupt
# was lost.
brth_make_folder() {
    local fd="" line="" status
    BRTH_MADE=""
    exec {fd}< <(umask 077 && trap '' INT HUP TERM && exec mktemp -d "$1" 2>/dev/null) || return 0
    # The name, once mktemp has printed it, or nothing when it ended without
    # one. A read that a signal ended is taken up again.
    while :; do
        status=0
        IFS= read -r line <&"$fd" || status=$?
        if [ "$status" -le 128 ] || [ -n "$line" ]; then break; fi
    done
    exec {fd}<&-
    if [ -n "$line" ] && [ -d "$line" ]; then BRTH_MADE="$line"; fi
}

# brth_log <name>: sets BRTH_STEP_LOG to a fresh log file of that name, in
# build/logs of the repository, or in a private temporary folder when that
# cannot be made.
brth_log() {
    local dir="${BRTH_LOG_DIR:-$BRTH_ROOT/build/logs}"
    if ! mkdir -p "$dir" 2>/dev/null || ! : >"$dir/$1.log" 2>/dev/null; then
        brth_make_folder "${TMPDIR:-/tmp}/brth-logs.XXXXXXXXXX"
        dir="$BRTH_MADE"
        if [ -z "$dir" ] || ! : >"$dir/$1.log" 2>/dev/null; then dir=/dev/null; fi
    fi
    if [ "$dir" = /dev/null ]; then BRTH_STEP_LOG=/dev/null; else BRTH_STEP_LOG="$dir/$1.log"; fi
}

# brth_show_log_tail: the end of the step's log on standard error, so that a
# failure is legible where only the wrapper's output is kept (CI).
brth_show_log_tail() {
    if [ -s "$BRTH_STEP_LOG" ]; then
        echo "--- last lines of $BRTH_STEP_LOG:" >&2
        tail -n 30 -- "$BRTH_STEP_LOG" >&2 || true
        echo "---" >&2
    fi
}

# brth_jobs: the number of parallel build jobs (the processors this process
# may use).
brth_jobs() {
    local n
    n="$(nproc 2>/dev/null)" || n=""
    case "$n" in '' | *[!0-9]* | 0) n=2 ;; esac
    printf '%s\n' "$n"
}

# brth_missing_packages: sets BRTH_MISSING to the packages of BRTH_PACKAGES
# that are not installed: unknown to dpkg (never installed), known but not
# installed (removed, its configuration kept), or half installed (unpacked,
# half configured, a failed installation).
brth_missing_packages() {
    local answer="" name want flag state p installed=" "
    BRTH_MISSING=""
    # One dpkg query for all packages. It ends with an error when it does not
    # know one of them (and leaves that one out of its answer), so its status
    # says nothing: the answer is read line by line.
    # shellcheck disable=SC2086
    answer="$(dpkg-query -W -f='${Package} ${Status}\n' $BRTH_PACKAGES 2>/dev/null)" || true
    # The status is "want flag state": installed means state "installed" with
    # no error flag ("install ok installed", or "hold ok installed").
    while read -r name want flag state; do
        if [ "$flag" = ok ] && [ "$state" = installed ]; then installed="$installed$name "; fi
    done <<<"$answer"
    for p in $BRTH_PACKAGES; do
        case "$installed" in
            *" $p "*) ;;
            *) BRTH_MISSING="${BRTH_MISSING:+$BRTH_MISSING }$p" ;;
        esac
    done
}

brth_install_dependencies() {
    BRTH_STEP=installing
    BRTH_STEP_LOG=""
    local stamped=""
    if [ -f "$BRTH_PACKAGES_STAMP" ] && [ "$BRTH_DPKG_STATUS" -ot "$BRTH_PACKAGES_STAMP" ] &&
       IFS= read -r stamped <"$BRTH_PACKAGES_STAMP" && [ "$stamped" = "$BRTH_PACKAGES" ]; then
        return 0
    fi
    brth_missing_packages
    if [ -n "$BRTH_MISSING" ]; then
        local uid=""
        uid="$(id -u 2>/dev/null)" || uid=""
        if [ "$uid" != 0 ]; then
            brth_fail "installing failed: these build packages are missing: $BRTH_MISSING"
            echo "  install them as root with: apt-get install -y $BRTH_MISSING" >&2
            return 1
        fi
        brth_log install
        echo "$BRTH_SCRIPT_NAME: installing the missing build packages: $BRTH_MISSING (log: $BRTH_STEP_LOG)" >&2
        local wanted="$BRTH_MISSING"
        export DEBIAN_FRONTEND=noninteractive
        # A failed update leaves the package lists as they were; the
        # installation then says whether they serve.
        # shellcheck disable=SC2086
        if ! apt-get update >>"$BRTH_STEP_LOG" 2>&1 </dev/null; then
            echo "apt-get update failed; installing from the package lists at hand" >>"$BRTH_STEP_LOG"
        fi
        # shellcheck disable=SC2086
        if ! apt-get install -y $wanted >>"$BRTH_STEP_LOG" 2>&1 </dev/null; then
            brth_fail "installing failed: apt-get install -y $wanted; log: $BRTH_STEP_LOG"
            brth_show_log_tail
            return 1
        fi
        brth_missing_packages
        if [ -n "$BRTH_MISSING" ]; then
            brth_fail "installing failed: still not installed after apt-get: $BRTH_MISSING; log: $BRTH_STEP_LOG"
            brth_show_log_tail
            return 1
        fi
    fi
    # The stamp only spares the next run a query: failing to write it is no
    # failure.
    { mkdir -p "${BRTH_PACKAGES_STAMP%/*}" && printf '%s\n' "$BRTH_PACKAGES" >"$BRTH_PACKAGES_STAMP"; } \
        2>/dev/null || true
    return 0
}

# brth_configure <build dir> [extra cmake args...]: configures the build
# folder; output to the log "configure".
brth_configure() {
    local dir="$1"; shift
    BRTH_STEP=configuring
    brth_log configure
    if ! cmake -S "$BRTH_ROOT" -B "$dir" -G Ninja "$@" >"$BRTH_STEP_LOG" 2>&1 </dev/null; then
        brth_fail "configuring failed (cmake -S $BRTH_ROOT -B $dir); log: $BRTH_STEP_LOG"
        brth_show_log_tail
        return 1
    fi
}

# brth_build <build dir> [extra cmake args...]: configures and builds
# everything; the build's output is shown and kept in the log "build".
brth_build() {
    local dir="$1"; shift
    brth_configure "$dir" "$@" || return 1
    BRTH_STEP=building
    brth_log build
    echo "$BRTH_SCRIPT_NAME: building everything in $dir (log: $BRTH_STEP_LOG)" >&2
    local jobs
    jobs="$(brth_jobs)"
    # The status of the pipeline is the build's (pipefail); tee only copies.
    if ! cmake --build "$dir" -j "$jobs" </dev/null 2>&1 | tee "$BRTH_STEP_LOG"; then
        brth_fail "building failed; log: $BRTH_STEP_LOG"
        return 1
    fi
}

# brth_build_program <build dir>: configures (once) and builds the program
# alone, not the tests and benchmarks; the output goes to the log "build".
brth_build_program() {
    local dir="$1"
    if [ ! -f "$dir/build.ninja" ]; then
        brth_configure "$dir" || return 1
    fi
    BRTH_STEP=building
    brth_log build
    echo "$BRTH_SCRIPT_NAME: building the program (log: $BRTH_STEP_LOG)" >&2
    local jobs
    jobs="$(brth_jobs)"
    if ! cmake --build "$dir" -j "$jobs" --target brth >"$BRTH_STEP_LOG" 2>&1 </dev/null; then
        brth_fail "building failed (the program brth); log: $BRTH_STEP_LOG"
        brth_show_log_tail
        return 1
    fi
}

# brth_component_application <component>: the application number the
# component was saved under, from the variant of the "globale Daten" of its
# input file (0, 1, 2 for 171, 172, 173); nothing when the file does not
# exist (a new component starts from the template of application 171, whose
# variant is 0) or holds no variant that counts (no format version, a version
# up to 10, or an unreadable start): the program then takes its default.
#
# The file is a stream of numbers separated by blanks and line ends: the
# version line (its first number the data version, the rest of the line not
# read), then, for a data version above 0, the flags word (bit 1: a format
# version follows) and the format version; 25 numbers of lines 1 to 7; the
# output scope of the print list (33 numbers and 50 triples from format
# version 9 on); then the variant.
brth_component_application() {
    local file="$1-.INP" answer=""
    # Only a regular file is read: a pipe in its place would block the run.
    [ -f "$file" ] && [ -r "$file" ] || return 0
    answer="$(head -c 65536 -- "$file" 2>/dev/null | LC_ALL=C awk '
        { sub(/\r$/, "") }
        !started {
            if (NF == 0) next
            if ($1 !~ /^[-+]?[0-9]+$/ || $1 + 0 <= 0) exit
            started = 1
            next
        }
        {
            for (i = 1; i <= NF; i++) {
                if ($i !~ /^[-+]?[0-9]+$/) exit
                k++
                if (k == 1) { if (int($i / 2) % 2 == 0) exit; continue }
                if (k == 2) { if ($i + 0 <= 10) exit; continue }
                if (k == 2 + 25 + 33 + 150 + 1) {
                    if ($i + 0 >= 0 && $i + 0 <= 2) print 171 + $i
                    exit
                }
            }
        }' 2>/dev/null)" || true
    case "$answer" in 171 | 172 | 173) printf '%s\n' "$answer" ;; esac
}

# brth_set_environment [component]: sets the folders the program expects,
# where unset. DATA, EXEC, VUR_PROGRAM_PATH and VUR_PRIVATE_DATA default to
# the repository's data/ folder. VUR_APPLICATION, the application number the
# environment gives for the component, defaults to the one the component was
# saved under (brth_component_application). TEMP is a fresh folder of this run
# made by mktemp (mode 0700, kept in BRTH_OWN_TEMP so that the caller can
# remove it). RUDA holds the user's own national-annex sets and must survive a
# reboot: it defaults to "brth" in the user's XDG data folder, created 0700,
# and a RUDA folder that belongs to someone else is refused.
brth_set_environment() {
    BRTH_STEP="setting up"
    BRTH_STEP_LOG=""
    export DATA="${DATA:-$BRTH_ROOT/data}"
    export EXEC="${EXEC:-$BRTH_ROOT/data}"
    export VUR_PROGRAM_PATH="${VUR_PROGRAM_PATH:-$BRTH_ROOT/data}"
    export VUR_PRIVATE_DATA="${VUR_PRIVATE_DATA:-$BRTH_ROOT/data}"
    if [ -z "${VUR_APPLICATION:-}" ] && [ $# -ge 1 ]; then
        local application
        application="$(brth_component_application "$1")" || application=""
        if [ -n "$application" ]; then export VUR_APPLICATION="$application"; fi
    fi
    BRTH_OWN_TEMP=""
    if [ -z "${TEMP:-}" ]; then
        # The folder is made and taken into BRTH_OWN_TEMP in one step: a
        # signal meanwhile is recorded, and acted on (removing the folder)
        # once the folder is known.
        brth_defer_signals
        brth_make_folder "${TMPDIR:-/tmp}/brth.XXXXXXXXXX"
        TEMP="$BRTH_MADE"
        BRTH_OWN_TEMP="$BRTH_MADE"
        brth_catch_signals
        if [ -z "$BRTH_OWN_TEMP" ]; then
            brth_fail "setting up failed: no temporary folder could be made in ${TMPDIR:-/tmp}"
            return 1
        fi
        export TEMP
    fi
    if [ -z "${RUDA:-}" ]; then
        local data_home="${XDG_DATA_HOME:-}"
        case "$data_home" in
            /*) ;;
            *)
                if [ -z "${HOME:-}" ]; then
                    brth_fail "setting up failed: neither RUDA nor HOME is set"
                    return 1
                fi
                data_home="$HOME/.local/share" ;;
        esac
        RUDA="$data_home/brth"
        if [ ! -d "$RUDA" ] && ! { mkdir -p "$data_home" && mkdir -m 700 "$RUDA"; }; then
            brth_fail "setting up failed: the folder RUDA=$RUDA cannot be made"
            return 1
        fi
        if [ ! -O "$RUDA" ]; then
            brth_fail "setting up failed: RUDA folder $RUDA belongs to another user"
            return 1
        fi
        export RUDA
    fi
}
