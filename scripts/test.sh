#!/usr/bin/env bash
# Builds everything and runs the whole test suite (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Twice as many tests as cores: most of their time is spent waiting on timers, servers and the
# event loop.
ctest --output-on-failure -j"${YELT_TEST_JOBS:-$(( 2 * $(nproc) ))}" "$@"
