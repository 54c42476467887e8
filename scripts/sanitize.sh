#!/usr/bin/env bash
# Builds with clang under AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and
# runs the test suite there; any memory error, leak or undefined behaviour fails its test.
#   scripts/sanitize.sh                 every test
#   scripts/sanitize.sh --non-gui       the layers without widgets: foundation, network, speechengine
#   scripts/sanitize.sh --build-only    build everything, run nothing
# Further arguments go to ctest (e.g. -R jsonutil).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=()
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
elif [ "${1:-}" = "--non-gui" ]; then
  layers=(foundation network speechengine)
  shift
fi

scripts/install-deps.sh
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DYELT_SANITIZE=ON -DYELT_BUILD_BENCH=OFF >/dev/null
if [ ${#layers[@]} -gt 0 ]; then
  targets=()
  for layer in "${layers[@]}"; do
    for f in tests/"$layer"/tst_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
  done
  cmake --build build-sanitize -j"$(nproc)" --target "${targets[@]}"
  set -- -L "^($(IFS='|'; echo "${layers[*]}"))\$" "$@"
else
  cmake --build build-sanitize -j"$(nproc)"
fi
[ $build_only = 0 ] || exit 0

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizer/ubsan.supp}
cd build-sanitize
# Filled by the runner, one line per test it ran twice (tests/sanitizer/rerun-on-exit-noise.sh).
: >sanitizer-reruns.txt
# Two tests more than there are cores: most tests spend much of their time waiting on timers,
# servers and the event loop (on two cores this took a third off the suite's time); more than
# that only adds memory and time-outs, above all under the sanitizers.
status=0
ctest --output-on-failure -j"${YELT_TEST_JOBS:-$(( $(nproc) + 2 ))}" "$@" || status=$?
# The generated comparison's figures, as scripts/test.sh prints them.
grep -h '^part shapes' Testing/Temporary/LastTest.log 2>/dev/null || true
../scripts/sanitizer-reruns.sh sanitizer-reruns.txt
exit $status
