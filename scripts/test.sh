#!/usr/bin/env bash
# Checks the C++ layout, builds Vandrel from scratch and runs every test twice: once in an
# optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer; then replays the
# fuzz targets' corpora; then builds the Debian package and checks it as installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

scripts/check_format.sh

rm -rf build-test build-asan
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test --parallel "$jobs"
(cd build-test && ctest --output-on-failure --parallel "$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_BUILD_BENCHMARKS=OFF
cmake --build build-asan --parallel "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --parallel "$jobs")

# The fuzz targets, built with clang's libFuzzer, replay their seed corpora.
rm -rf build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_BUILD_FUZZERS=ON \
    -DVANDREL_BUILD_GUI=OFF -DVANDREL_BUILD_TESTS=OFF -DVANDREL_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --parallel "$jobs"
(cd build-fuzz && ctest --output-on-failure --parallel "$jobs")

# The Debian package: one Release build, installed into a throwaway root and run from there.
scripts/package.sh build-package
scripts/check_package.sh build-package/vandrel_*_amd64.deb
