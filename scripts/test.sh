#!/usr/bin/env bash
# Builds everything and runs the whole test suite (what CI runs).
#   scripts/test.sh                 build, then every test
#   scripts/test.sh --build-only    build only
# Further arguments go to ctest (e.g. -R jsonutil).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
scripts/install-deps.sh
# clang, as for the sanitized and fuzz builds: gcc took more than twice the compile time at -O2,
# the largest share of a CI run on two cores. A build folder keeps the compiler it was made with.
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
[ $build_only = 0 ] || exit 0
cd build
# Two tests more than there are cores: most tests spend much of their time waiting on timers,
# servers and the event loop (on two cores this took a third off the suite's time). Eight at once on
# two cores made no faster suite: the galleries, which start first, then take the cores from each
# other until three of them ran out of time. .ci/run fills the waits with the sanitized build.
status=0
ctest --output-on-failure -j"${YELT_TEST_JOBS:-$(( $(nproc) + 2 ))}" "$@" || status=$?
# The generated comparison's figures (shapes admitted, refused, and played to each failure): CTest
# shows nothing of a test that passed, and Qt Test stops printing after 2,000 messages.
grep -h '^part shapes' Testing/Temporary/LastTest.log 2>/dev/null || true
exit $status
