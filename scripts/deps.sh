#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing.
# Usage: scripts/deps.sh [build|package|test]
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libpugixml-dev libexpat1-dev libzip-dev
    libnlopt-cxx-dev libeigen3-dev libboost-math-dev
    qt6-base-dev qt6-svg-dev libqcustomplot-dev fonts-dejavu-core
    qt6-l10n-tools qt6-translations-l10n
)
mode=${1:-build}
if [[ $mode == package || $mode == test ]]; then
    # cpack's dependency search (dpkg-shlibdeps, file), the screenshot under Xvfb, the package
    # check, lintian and the AppStream validator.
    packages+=(dpkg-dev file lintian xvfb xauth x11-utils appstream)
fi
if [[ $mode == test ]]; then
    packages+=(clang-14 libclang-rt-14-dev clang-format ccache)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
