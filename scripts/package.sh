#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vandrel in Release and makes its Debian package, vandrel_<version>_amd64.deb, in the
# build folder (build-package, or the folder given); the only package there afterwards.
# With --with-tests the same Release build also builds the tests (scripts/test.sh runs them
# there, so that the package is made from the very build the tests ran against); the package
# is the same either way.
# The package's Maintainer field: $VANDREL_MAINTAINER ("Name <address>"), or else git's
# user.name and user.email; without either the script stops before building.
# Usage: scripts/package.sh [BUILD_DIR] [--with-tests]
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-package"
tests=OFF
for arg in "$@"; do
    case $arg in
    --with-tests) tests=ON ;;
    -*)
        echo "usage: scripts/package.sh [BUILD_DIR] [--with-tests]" >&2
        exit 2
        ;;
    *) build=$arg ;;
    esac
done

maintainer=${VANDREL_MAINTAINER:-}
if [[ -z $maintainer ]]; then
    name=$(git config user.name 2>/dev/null || true)
    email=$(git config user.email 2>/dev/null || true)
    [[ -n $name && -n $email ]] && maintainer="$name <$email>"
fi
if [[ -z $maintainer ]]; then
    echo "scripts/package.sh: the package needs a maintainer: set VANDREL_MAINTAINER=\"Name <address>\"" \
        "or git config user.name and user.email" >&2
    exit 2
fi
scripts/deps.sh package

# Debian's hardening flags, as a package built by Debian's own tools gets them (fortified
# functions, stack protector, relocations read-only and bound at start); no -g, since the
# package is stripped.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANDREL_BUILD_GUI=ON \
    -DVANDREL_BUILD_TESTS="$tests" -DVANDREL_BUILD_BENCHMARKS=OFF -DVANDREL_BUILD_FUZZERS=OFF \
    -DVANDREL_USE_CCACHE=ON -DVANDREL_PACKAGE_MAINTAINER="$maintainer" \
    -DVANDREL_PACKAGE_SCREENSHOT=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/vandrel_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/vandrel_*_amd64.deb
