#!/usr/bin/env bash
# Runs a sanitized test, and once more when the only fault came from the runtime or from Qt's own
# threads as the process ended, after every check of the test had passed:
# - LeakSanitizer's thread tracer crashed at exit (it reports a "fatal error" of its own, no leak);
# - LeakSanitizer reported only indirect leaks (blocks held in a cycle, no unreferenced block) of
#   which every allocation lies inside the system's libraries: what Qt's network and bearer threads
#   leave when the process ends while they still wind down (Qt waits for them a while, then lets
#   them go). Seen once in many runs, never twice in a row.
# Every other failure stands as it is: a direct leak, a leak allocated by our code, any other
# sanitizer report, a failed check.
#
#   rerun-on-exit-noise.sh [--record <file> --name <test>] <command>...
# With --record, a repeated run appends one line to <file> (the test, why, how the second run
# ended): CTest prints nothing of a test that passed, so the file is the only trace of a repeat.
set -uo pipefail
record=
name=
while [ $# -gt 0 ]; do
  case $1 in
    --record) record=$2; shift 2 ;;
    --name) name=$2; shift 2 ;;
    *) break ;;
  esac
done
log=$(mktemp "${TMPDIR:-/tmp}/yelt-sanitized-XXXXXX.log")
leaks=$(mktemp "${TMPDIR:-/tmp}/yelt-leaks-XXXXXX.log")
trap 'rm -f "$log" "$leaks"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

# The leak report, from its header to its summary (kept in a file: "grep -q" on a pipe would end
# its writer early, which pipefail counts as a failure).
sed -n '/ERROR: LeakSanitizer: detected memory leaks/,/^SUMMARY: AddressSanitizer: .* leaked/p' "$log" >"$leaks"

checks_passed() {
  grep -qE '^Totals: [0-9]+ passed, 0 failed' "$log" \
    && ! grep -qE '^FAIL!|ERROR: AddressSanitizer|runtime error:' "$log"
}

tracer_crashed() {
  grep -q 'LeakSanitizer has encountered a fatal error' "$log" && grep -q '^Tracer caught signal' "$log" \
    && ! grep -q 'ERROR: LeakSanitizer: detected' "$log"
}

# Every frame past the allocator's own (#0) lies in a system library or an unknown module, or is
# the sanitizer's allocator itself (the quick unwinder at times reads a stale frame of it).
qt_exit_leaks_only() {
  [ "$(grep -c 'ERROR: LeakSanitizer: detected' "$log")" -eq 1 ] || return 1
  grep -q '^Indirect leak of' "$leaks" || return 1
  ! grep -q '^Direct leak of' "$leaks" || return 1
  local ours
  ours=$(grep -E '^ +#[1-9][0-9]* ' "$leaks" \
    | grep -vE '\((/lib/|/usr/lib/|<unknown module>)' \
    | grep -vE ' in (malloc|calloc|realloc|free|operator (new|delete)(\[\])?|__interceptor_[a-z_]+)[ (]')
  [ -z "$ours" ]
}

if [ "$status" -ne 0 ]; then
  reason=
  # A run that ended before its last check (no totals) proves nothing by its tracer's crash.
  if checks_passed && tracer_crashed; then
    reason="LeakSanitizer's tracer crashed after the test"
  elif checks_passed && qt_exit_leaks_only; then
    reason="only indirect leaks inside the system's libraries, left by their threads at exit"
  fi
  if [ -n "$reason" ]; then
    echo "rerun-on-exit-noise: $reason; running it once more"
    "$@"
    status=$?
    if [ -n "$record" ]; then
      outcome=passed
      [ "$status" -eq 0 ] || outcome="failed too (status $status)"
      echo "${name:-$1}: $reason; the second run $outcome" >>"$record"
    fi
  fi
fi
exit "$status"
