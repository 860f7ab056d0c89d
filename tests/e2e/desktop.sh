# A desktop of its own for the program: an X server on a free display, a window manager, a program folder, and the
# keys of an operator. Sourced by the scripts of this folder, which run the program as "$faena" and the database tool
# as "$faena_db".
#
# Every wait is bounded, and a watchdog ends the script after $budget seconds in any case. What was started here is
# stopped on the way out, whatever the way.

set -euo pipefail

faena=${1:?usage: $0 FAENA FAENA_DB}
faena_db=${2:?usage: $0 FAENA FAENA_DB}
# Long enough for a sanitized build on a loaded machine, short enough that a hang fails soon.
wait_seconds=${FAENA_E2E_WAIT:-60}
budget=${FAENA_E2E_BUDGET:-540}

work=$(mktemp -d "${TMPDIR:-/tmp}/faena-e2e.XXXXXX")
started=()
doing="starting"

stop_all() {
    local status=$?
    trap - EXIT INT TERM
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if ((status != 0)) && [[ -s $work/program.log ]]; then
        echo "--- the program's output" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap stop_all EXIT
trap 'echo "e2e: stopped while $doing" >&2; exit 1' INT TERM

fail() {
    echo "e2e: $* (while $doing)" >&2
    exit 1
}

step() {
    doing=$*
    echo "-- $doing"
}

# Runs in the background, and is stopped on the way out.
background() {
    "$@" &
    started+=($!)
}

(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$budget" &
    sleeper=$!
    wait "$sleeper"
    kill -TERM $$ 2>/dev/null
) &
started+=($!)

# The display: Xvfb chooses a free one and writes its number once it accepts clients.
background Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
deadline=$((SECONDS + wait_seconds))
until [[ -s $work/display ]]; do
    ((SECONDS < deadline)) || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
export DISPLAY=":$(tr -d '\n' <"$work/display")"

# Nothing of the developer's own desktop, folders or settings takes part.
mkdir -p "$work/home" "$work/tmp" "$work/bin" "$work/run" "$work/user"
chmod 700 "$work/run"
export HOME=$work/user XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/user/.config
export FAENA_HOME=$work/home TEMP=$work/tmp TMPDIR=$work/tmp
export QT_QPA_PLATFORM=xcb
# A sanitized build checks for leaks as the program ends; the system's own libraries are not ours to mend.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

background openbox --sm-disable >"$work/openbox.log" 2>&1
# The manager is there once it answers for the desktops.
deadline=$((SECONDS + wait_seconds))
until xdotool get_num_desktops >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "the window manager did not start"
    sleep 0.1
done

# The desktop's opener: it notes what it was given, and opens nothing.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

# A new database, "planta", with the sample plant; its user is demo, with the password demo.
make_plant() {
    echo demo | "$faena_db" init planta demo >/dev/null
    "$faena_db" sample planta >/dev/null
}

# Fails when either error log, in the temporary folder or in the program folder, holds a line.
no_error_logged() {
    local log
    for log in "$work/tmp/TPERR.LOG" "$work/home/TPERR.LOG"; do
        [[ ! -e $log ]] || fail "$log holds: $(iconv -f WINDOWS-1252 -t UTF-8 "$log")"
    done
}

sql() {
    "$faena_db" sql planta <<<"$1"
}

launch_string() {
    local user=$1 mode=$2
    echo "@Server=embedded;@DbName=planta;@Usuario=$user;@Password=$user;@ParametroAdicional=$mode;"
}

# Starts the program; its process id is then $program.
start_program() {
    "$faena" "$1" >>"$work/program.log" 2>&1 &
    program=$!
    started+=("$program")
}

# Waits for the program to end, and fails unless it ends with `expected`.
program_ends() {
    local expected=$1 deadline=$((SECONDS + wait_seconds)) status=0
    while kill -0 "$program" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the program is still running"
        sleep 0.1
    done
    wait "$program" || status=$?
    ((status == expected)) || fail "the program ended with status $status"
}

# Waits until the program has nothing left to do: it sleeps, and its processor time stays the same for a while.
# Keys that came while it was still busy could reach a box that it was about to leave.
idle() {
    [[ -n ${program:-} ]] && kill -0 "$program" 2>/dev/null || return 0
    local deadline=$((SECONDS + wait_seconds)) quiet=0 last= now stat
    while ((quiet < 3)); do
        ((SECONDS < deadline)) || fail "the program never stopped working"
        stat=$(cat "/proc/$program/stat" 2>/dev/null) || return 0
        stat=${stat##*) }
        read -r -a fields <<<"$stat"
        now="${fields[11]} ${fields[12]}"
        if [[ ${fields[0]} == S && $now == "$last" ]]; then
            ((quiet += 1))
        else
            quiet=0
        fi
        last=$now
        sleep 0.05
    done
}

# Waits until a window whose whole name matches this extended regular expression is shown, and puts it in front. A modal one is in front already.
# xdotool ends on an X error when a window closes while it walks the tree of windows (a dialog of the start, say), so
# the search is repeated until the window is there or the wait is over.
window() {
    local id= deadline=$((SECONDS + wait_seconds))
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
        ((SECONDS < deadline)) || fail "no window \"$1\""
        sleep 0.1
    done
    timeout "$wait_seconds" xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    idle
}

# Waits until no window whose whole name matches is shown.
closed() {
    local deadline=$((SECONDS + wait_seconds))
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null; do
        ((SECONDS < deadline)) || fail "the window \"$1\" is still open"
        sleep 0.1
    done
}

# Keys by their X names ("Return", "alt+o"), and text as typed.
keys() {
    idle
    xdotool key --delay 120 "$@"
}
typed() {
    idle
    xdotool type --delay 40 -- "$1"
}

# Waits until a query gives `expected`, which is how a save is known to be done.
until_sql() {
    local query=$1 expected=$2 deadline=$((SECONDS + wait_seconds)) got
    while got=$(sql "$query") && [[ $got != "$expected" ]]; do
        ((SECONDS < deadline)) || fail "$query gave \"$got\", not \"$expected\""
        sleep 0.2
    done
}

# The Operaciones menu of the lot screen: its item `n`, counted from 1, separators aside; a negative `n` counts
# from the last.
menu_item() {
    local n=$1 moves=()
    if ((n > 0)); then
        for ((i = 1; i < n; i++)); do moves+=(Down); done
    else
        for ((i = 0; i < -n; i++)); do moves+=(Up); done
    fi
    keys alt+o "${moves[@]}" Return
}
