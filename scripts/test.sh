#!/usr/bin/env bash
# Builds everything and runs the whole test suite (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# clang, as for the sanitized and fuzz builds: gcc took more than twice the compile time at -O2,
# the largest share of a CI run on two cores. A build folder keeps the compiler it was made with.
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Two tests more than there are cores: most tests spend much of their time waiting on timers,
# servers and the event loop (on two cores this took a third off the suite's time); more than
# that only adds memory and time-outs, above all under the sanitizers.
ctest --output-on-failure -j"${YELT_TEST_JOBS:-$(( $(nproc) + 2 ))}" "$@"
