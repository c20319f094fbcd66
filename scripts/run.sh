#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Vandrel program alone (no tests, benchmarks or fuzz targets) and starts it; the
# arguments go to the program (vandrel FILE.PRM, vandrel --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --program
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANDREL_BUILD_GUI=ON -DVANDREL_BUILD_TESTS=OFF \
    -DVANDREL_BUILD_BENCHMARKS=OFF -DVANDREL_BUILD_FUZZERS=OFF
cmake --build build --parallel "$(nproc)"
exec build/src/app/vandrel "$@"
