#!/usr/bin/env bash
# Builds the program and starts it against a local demo server with the sample course.
# With YELT_SERVER_URL set no demo server is started and the program talks to that server
# (set YELT_LOOKUP_URL too). YELT_DEMO_SERVER_ARGS passes switches to the demo server, e.g.
# "--newer-version", "--relogin-after 8" or "--slow 3000". Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to show the program on; run it under a virtual one: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

scripts/install-deps.sh
# The web pages' renderer refuses to start its sandbox as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
# clang, as for the sanitized and fuzz builds: gcc took more than twice the compile time at -O2,
# the largest share of a CI run on two cores. A build folder keeps the compiler it was made with.
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(yelt)
[ -n "${YELT_SERVER_URL:-}" ] || targets+=(yelt-demo-server yelt-make-course)
cmake --build build -j"$(nproc)" --target "${targets[@]}"

if [ -n "${YELT_SERVER_URL:-}" ]; then
  exec build/src/app/yelt "$@"
fi

tools/demo-server/make-sample-course.sh build/tools/demo-server/yelt-make-course build/sample-course

portfile=$(mktemp)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$portfile"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck disable=SC2086 # the switches are meant to split into words
build/tools/demo-server/yelt-demo-server --course build/sample-course --state build/demo-server-state \
  --port-file "$portfile" ${YELT_DEMO_SERVER_ARGS:-} &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$portfile" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "the demo server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$portfile" ] || { echo "the demo server did not report its port" >&2; exit 1; }
port=$(cat "$portfile")

YELT_SERVER_URL="http://127.0.0.1:$port/" \
YELT_LOOKUP_URL="http://127.0.0.1:$port/components/commons/getCommonDomain" \
  build/src/app/yelt "$@"
