#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program on a virtual X server of its own, waits until its main window is shown
# and has been drawn, and saves the window's picture as PNG.
# Usage: take_screenshot.sh VANDREL WINDOW_PICTURE OUT.png
set -euo pipefail
program=$1 picture_tool=$2 out=$3
caption="U-Th-Pb isotope mobility modelling"
# shellcheck disable=SC2016 # the inner script expands its own variables
exec xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    set -u
    program=$1 picture_tool=$2 out=$3 caption=$4
    # A home of its own, so that the picture shows the program as a new user first meets it.
    home=$(mktemp -d)
    # In English whatever the languages of the build machine: the metadata describe that window.
    LANGUAGE=en QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" "$program" &
    pid=$!
    status=1
    for _ in $(seq 1 150); do
        window=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\"" | awk "{print \$1}" | head -n 1)
        if [[ -n $window ]] && xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; then
            # Mapped; a moment more for the first paint of every widget.
            sleep 1
            QT_QPA_PLATFORM=xcb "$picture_tool" "$window" "$out" && status=0
            break
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window appeared" >&2; break; }
        sleep 0.2
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$home"
    ((status == 0)) || echo "no picture of a window titled \"$caption\"" >&2
    exit $status
' bash "$program" "$picture_tool" "$out" "$caption"
