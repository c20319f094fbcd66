#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the C++ layout, builds Vandrel from scratch and runs every test twice: once in the
# optimised Release build the Debian package is made from, and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then replays the fuzz targets' corpora; then checks the package as
# installed. Every build compiles through ccache (installed here), whose cache outlives the
# build folders, so a second run recompiles only what changed. Each stage's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

# The package's Maintainer: the one configured (VANDREL_MAINTAINER or git's identity), or else,
# for this test package only, the author of the commit under test; a fresh clone has no identity.
if [[ -z ${VANDREL_MAINTAINER:-} ]] && ! { git config user.name && git config user.email; } >/dev/null 2>&1; then
    VANDREL_MAINTAINER=$(git log -1 --format='%an <%ae>' 2>/dev/null || true)
    export VANDREL_MAINTAINER
fi

started=$SECONDS
stage_start=$SECONDS
stage() {
    echo "== stage '$1' took $((SECONDS - stage_start)) s"
    stage_start=$SECONDS
}

scripts/check_format.sh
scripts/check_spdx.sh
stage format

# The Release build of the package, with the tests, which run against it.
rm -rf build-test build-asan build-fuzz
scripts/package.sh build-test --with-tests
stage "release build and package"
(cd build-test && ctest --output-on-failure --parallel "$jobs")
stage "release tests"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_BUILD_BENCHMARKS=OFF \
    -DVANDREL_USE_CCACHE=ON
cmake --build build-asan --parallel "$jobs"
stage "asan build"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --parallel "$jobs")
stage "asan tests"

# The fuzz targets, built with clang's libFuzzer, replay their seed corpora.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_BUILD_FUZZERS=ON \
    -DVANDREL_BUILD_GUI=OFF -DVANDREL_BUILD_TESTS=OFF -DVANDREL_BUILD_BENCHMARKS=OFF -DVANDREL_USE_CCACHE=ON
cmake --build build-fuzz --parallel "$jobs"
(cd build-fuzz && ctest --output-on-failure --parallel "$jobs")
stage "fuzz build and corpora"

# The package made above from the tested Release build, installed into a throwaway root.
scripts/check_package.sh build-test/vandrel_*_amd64.deb
stage "package check"
ccache --show-stats 2>/dev/null | head -n 8 || true
echo "scripts/test.sh: every stage passed in $((SECONDS - started)) s"
