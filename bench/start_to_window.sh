#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start as the user sees it: from launching a program to its main window mapped on a virtual
# X server, for the program and for an empty Qt window, RUNS times each (alternating), with the
# median of each and their ratio: the time on the clock, and the processor time the process had
# used by then (user + system, in ticks of 10 ms), which a busy machine disturbs less. An earlier
# build of the program, if given, is launched in turn with the others: the machine's mood moves
# the figures by a tenth from one minute to the next, so a before and after are only comparable
# when taken together.
# Usage: start_to_window.sh <path to vandrel> <path to empty_window> [RUNS] [earlier vandrel]
set -u
exec xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    program=$1 empty=$2 runs=$3 earlier=$4
    # Milliseconds from the launch to the window titled $2 being viewable; $1 is the command.
    time_to_map() {
        local home start pid ms tries=0
        while :; do
            home=$(mktemp -d)
            start=$(date +%s%N)
            QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" \
                XDG_DATA_HOME="$home/.local/share" "$1" >/dev/null 2>&1 &
            pid=$!
            until xwininfo -name "$2" 2>/dev/null | grep -q IsViewable; do
                # On a busy machine Xvfb now and then refuses a connection and Qt gives up at once;
                # such a launch is timed again, at most three times.
                if ! kill -0 "$pid" 2>/dev/null; then
                    wait "$pid" 2>/dev/null
                    rm -rf "$home"
                    tries=$((tries + 1))
                    [ "$tries" -lt 3 ] || { echo "$1 ended early three times" >&2; exit 1; }
                    echo "$1 ended before its window was mapped; timed again" >&2
                    continue 2
                fi
                # Polling without a pause fills the server with connections faster than it drops them.
                sleep 0.01
        done
        ms=$(( ($(date +%s%N) - start) / 1000000 ))
        cpu=$(awk "{ print (\$14 + \$15) * 10 }" "/proc/$pid/stat")
        kill "$pid"
        wait "$pid" 2>/dev/null
        rm -rf "$home"
        # The next launch must not find this window while the server still tears it down.
        while xwininfo -name "$2" >/dev/null 2>&1; do sleep 0.01; done
        echo "$ms $cpu"
        return
        done
    }
    median() { sort -n | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
    : >/tmp/start_program.$$ ; : >/tmp/start_empty.$$ ; : >/tmp/start_earlier.$$
    for _ in $(seq 1 "$runs"); do
        time_to_map "$empty" "Empty Qt window" >>/tmp/start_empty.$$
        time_to_map "$program" "U-Th-Pb isotope mobility modelling" >>/tmp/start_program.$$
        if [ -n "$earlier" ]; then
            time_to_map "$earlier" "U-Th-Pb isotope mobility modelling" >>/tmp/start_earlier.$$
        fi
    done
    for kind in program empty earlier; do
        f=/tmp/start_$kind.$$
        [ -s "$f" ] || continue
        echo "$kind clock ms: $(cut -d" " -f1 "$f" | tr "\n" " ")"
        echo "$kind cpu ms:   $(cut -d" " -f2 "$f" | tr "\n" " ")"
    done
    pc=$(cut -d" " -f1 /tmp/start_program.$$ | median) ec=$(cut -d" " -f1 /tmp/start_empty.$$ | median)
    pu=$(cut -d" " -f2 /tmp/start_program.$$ | median) eu=$(cut -d" " -f2 /tmp/start_empty.$$ | median)
    echo "median clock: program $pc ms, empty window $ec ms, ratio $(awk "BEGIN { printf \"%.2f\", $pc / $ec }")"
    echo "median cpu:   program $pu ms, empty window $eu ms, ratio $(awk "BEGIN { printf \"%.2f\", $pu / $eu }")"
    if [ -n "$earlier" ]; then
        bc=$(cut -d" " -f1 /tmp/start_earlier.$$ | median) bu=$(cut -d" " -f2 /tmp/start_earlier.$$ | median)
        echo "earlier build: clock $bc ms, ratio $(awk "BEGIN { printf \"%.2f\", $bc / $ec }"); cpu $bu ms, ratio $(awk "BEGIN { printf \"%.2f\", $bu / $eu }")"
    fi
    rm -f /tmp/start_program.$$ /tmp/start_empty.$$ /tmp/start_earlier.$$
' bash "$1" "$2" "${3:-15}" "${4:-}"
