#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual X server and waits for its main window to be mapped: a window
# whose title is the caption, or ends in it ("model.PRM - caption" once a file is open).
# Usage: window_appears.sh <path to vandrel> [its arguments...]
set -u
program=$1
shift
caption="U-Th-Pb isotope mobility modelling"
exec xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    # A home of its own, so that the settings and the sample store of the user stay untouched;
    # the real X platform even when the other tests run offscreen.
    home=$(mktemp -d)
    # English, whatever the languages of the machine: the check looks for the English caption.
    LANGUAGE=en QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$0" "${@:2}" &
    pid=$!
    found=1
    for _ in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -qF "$1\""; then
            found=0
            break
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before its window appeared" >&2
            break
        fi
        sleep 0.2
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$home"
    if [ $found -ne 0 ]; then echo "no window titled \"$1\" (or ending in it) appeared" >&2; fi
    exit $found
' "$program" "$caption" "$@"
