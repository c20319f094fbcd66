#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line conventions of a built or installed program, checked from the outside:
# --help and --version (with the licence) on standard output with status 0, a wrong option on
# standard error with status 2, each error line led by the program's name. The toolkit never starts
# for them: no display is offered (a desktop program that tried to open one would abort instead of
# answering).
# Usage: command_line_conventions.sh PROGRAM NAME VERSION
set -u
program=$1 name=$2 version=$3
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"
    status=$?
}
fail() {
    echo "$name $*" >&2
    failures=$((failures + 1))
}

run --help
[[ $status -eq 0 ]] || fail "--help: status $status, not 0"
[[ $(head -n 1 "$out") == "usage: $name "* ]] || fail "--help: no usage on standard output"
[[ ! -s "$err" ]] || fail "--help: wrote to standard error: $(cat "$err")"

run --version
[[ $status -eq 0 ]] || fail "--version: status $status, not 0"
[[ $(head -n 1 "$out") == "$name $version" ]] ||
    fail "--version: printed '$(head -n 1 "$out")', not '$name $version'"
grep -q "^License GPL-3.0-or-later: " "$out" || fail "--version: names no licence"
[[ ! -s "$err" ]] || fail "--version: wrote to standard error: $(cat "$err")"

# The short forms answer as the long ones do.
run -h
[[ $status -eq 0 && $(head -n 1 "$out") == "usage: $name "* ]] || fail "-h: status $status"
run -V
[[ $status -eq 0 && $(head -n 1 "$out") == "$name $version" ]] || fail "-V: status $status"

# A wrong command line: the program's name, the message, and where to read more, nothing else.
for wrong in --no-such-option -x; do
    run "$wrong"
    [[ $status -eq 2 ]] || fail "$wrong: status $status, not 2"
    [[ ! -s "$out" ]] || fail "$wrong: wrote to standard output: $(cat "$out")"
    expected="$name: Unknown option $wrong
Try '$name --help'."
    [[ $(cat "$err") == "$expected" ]] || fail "$wrong: said '$(cat "$err")'"
done

# Standard output on a full disk: the text did not arrive, so the command fails and says why.
run_into_full_disk() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >/dev/full 2>"$err"
    status=$?
    [[ $status -eq 1 ]] || fail "$* into /dev/full: status $status, not 1"
    [[ $(cat "$err") == "$name: standard output: Disk full" ]] ||
        fail "$* into /dev/full: said '$(cat "$err")'"
}
run_into_full_disk --help
run_into_full_disk --version
if [[ $name == vandrel-run ]]; then
    run_into_full_disk --seed 1 --json -
fi

if [[ $name == vandrel-run ]]; then
    # A command that is understood but fails keeps status 1, and its message stands alone.
    run --set eT9=1
    [[ $status -eq 1 ]] || fail "--set eT9=1: status $status, not 1"
    [[ $(cat "$err") == "vandrel-run: No field named eT9" ]] ||
        fail "--set eT9=1: said '$(cat "$err")'"
else
    # Without a display the window says so in words, instead of the toolkit aborting.
    run
    [[ $status -eq 1 ]] || fail "without a display: status $status, not 1"
    [[ $(cat "$err") == "vandrel: no display to show the window on: "* ]] ||
        fail "without a display: said '$(cat "$err")'"
fi

exit $((failures > 0))
