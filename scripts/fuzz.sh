#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each on its corpus.
#   scripts/fuzz.sh                  every target for 30 seconds
#   scripts/fuzz.sh 3600 fuzz_json   one target for an hour
#   scripts/fuzz.sh --build-only     build every target, run none
# New inputs that find new paths stay in build-fuzz/corpus/<target>; a failing input is written
# to build-fuzz/crash-* and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_json fuzz_stylesheet fuzz_time fuzz_unpack)

scripts/install-deps.sh
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DYELT_FUZZ=ON -DYELT_BUILD_TESTS=OFF -DYELT_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
[ $build_only = 0 ] || exit 0

rm -rf build-fuzz/seeds
tests/fuzz/make-corpus.sh build-fuzz/seeds
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The targets run side by side, as many at once as there are cores, each for its own time.
fuzz_one() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t"
  (cd build-fuzz && "tests/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
       -print_final_stats=1 "corpus/$t" "seeds/$t") >"build-fuzz/$t.log" 2>&1
}
pids=()
failed=()
for i in "${!targets[@]}"; do
  fuzz_one "${targets[$i]}" &
  pids[$i]=$!
  if [ $(( (i + 1) % $(nproc) )) -eq 0 ] || [ $(( i + 1 )) -eq ${#targets[@]} ]; then
    for j in "${!pids[@]}"; do
      wait "${pids[$j]}" || failed+=("${targets[$j]}")
    done
    pids=()
  fi
done
for t in "${targets[@]}"; do
  log="build-fuzz/$t.log"
  if [[ " ${failed[*]} " == *" $t "* ]]; then
    tail -n 80 "$log"
    echo "$t failed; its log: $log"
  else
    echo "$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds} s, no failure"
  fi
done
[ ${#failed[@]} -eq 0 ]
