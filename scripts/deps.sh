#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a build needs, when any is missing.
# Usage: scripts/deps.sh [--program|build|package|test]
#   --program  the desktop program and the runner alone (scripts/run.sh)
#   build      the same with the tests and benchmarks (the default)
#   package    the build of the Debian package and its check (scripts/package.sh)
#   test       everything scripts/test.sh builds and checks
set -euo pipefail

# The program: compiler and build tools, the libraries it links, the charts' fonts, and
# python3-markdown, which turns the README's user sections into the HTML user guide, and the
# translation tools with Qt's own translations (qt6-tools-dev holds the CMake package
# Qt6LinguistTools that the build's find_package asks for; qt6-l10n-tools only the programs).
packages=(
    g++ cmake make pkg-config
    nlohmann-json3-dev libpugixml-dev libexpat1-dev libzip-dev
    libnlopt-cxx-dev libeigen3-dev libboost-math-dev
    qt6-base-dev qt6-svg-dev libqcustomplot-dev fonts-dejavu-core python3-markdown
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)
mode=${1:-build}
case $mode in
--program | program) ;;
build | package | test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev) ;;
*)
    echo "usage: scripts/deps.sh [--program|build|package|test]" >&2
    exit 2
    ;;
esac
if [[ $mode == package || $mode == test ]]; then
    # cpack's dependency search (dpkg-shlibdeps, file), the screenshot under Xvfb, the package
    # check, lintian, the AppStream validator, and the screen-reader check of the installed
    # program (AT-SPI in a private D-Bus session).
    packages+=(dpkg-dev file lintian xvfb xauth x11-utils appstream
        at-spi2-core python3-pyatspi dbus)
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
