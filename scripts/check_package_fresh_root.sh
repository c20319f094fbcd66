#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package as a user on a fresh Debian 12 would: debootstrap makes a minimal
# bookworm root, apt-get installs the package into it with what it depends on, and both
# installed programs run inside it (the desktop program on a virtual X server of this machine).
# Needs root, debootstrap and Debian's mirror; slower than scripts/check_package.sh, which it
# complements. Usage: scripts/check_package_fresh_root.sh DEB [MIRROR]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")
mirror=${2:-http://deb.debian.org/debian}
version=$(dpkg-deb -f "$deb" Version)
for tool in debootstrap Xvfb xwininfo; do
    command -v "$tool" >/dev/null || {
        echo "$tool is needed (apt-get install debootstrap xvfb x11-utils)" >&2
        exit 1
    }
done

root=$(mktemp -d /tmp/vandrel-fresh-root.XXXXXX)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    for mount in "$root/tmp/.X11-unix" "$root/proc"; do
        mountpoint -q "$mount" && umount -l "$mount"
    done
    # Nothing of this machine is mounted below the root any more: it can go.
    if ! grep -qF " $root/" /proc/mounts; then
        rm -rf "$root"
    fi
}
trap cleanup EXIT

echo "== debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || {
    tail -n 20 "$root.log" >&2
    exit 1
}
rm -f "$root.log"
mount -t proc proc "$root/proc"

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
cp tests/app/command_line_conventions.sh "$root/tmp/"
chroot "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q "./tmp/$(basename "$deb")" </dev/null
# shellcheck disable=SC2016 # the fields are dpkg-query's, not the shell's
chroot "$root" dpkg-query -W -f='${Package} ${Version}: ${Status}\n' vandrel

echo "== the installed programs"
for program in vandrel-run vandrel; do
    chroot "$root" bash /tmp/command_line_conventions.sh "/usr/bin/$program" "$program" "$version"
done
chroot "$root" vandrel-run --seed 1 --json - >"$root/tmp/run.json"
grep -q '"runTitle": "T1 3700 T2 ' "$root/tmp/run.json"
[[ $(grep -c '"caption":' "$root/tmp/run.json") -eq 13 ]]
echo "vandrel-run --seed 1 --json -: a run with thirteen charts"

# A display of this machine, reached through its socket inside the root.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
    [[ -S /tmp/.X11-unix/X${display#:} ]] && break
    sleep 0.1
done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env DISPLAY="$display" HOME=/root QT_QPA_PLATFORM=xcb vandrel &
pid=$!
found=1
for _ in $(seq 1 150); do
    windows=$(xwininfo -display "$display" -root -tree 2>/dev/null || true)
    if grep -qF '"U-Th-Pb isotope mobility modelling"' <<<"$windows"; then
        found=0
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null || true
if ((found)); then
    echo "the installed vandrel showed no window" >&2
    exit 1
fi
echo "vandrel: its window appeared"
echo "the package installs and runs on a fresh Debian 12: $(basename "$deb")"
