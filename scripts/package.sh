#!/usr/bin/env bash
# Builds Vandrel in Release and makes its Debian package, vandrel_<version>_amd64.deb, in the
# build folder (build-package, or the folder given); the only package there afterwards.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
build=${1:-build-package}

# Debian's hardening flags, as a package built by Debian's own tools gets them (fortified
# functions, stack protector, relocations read-only and bound at start); no -g, since the
# package is stripped.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANDREL_BUILD_GUI=ON \
    -DVANDREL_BUILD_TESTS=OFF -DVANDREL_BUILD_BENCHMARKS=OFF -DVANDREL_BUILD_FUZZERS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${launcher[@]}"
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/vandrel_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/vandrel_*_amd64.deb
