#!/usr/bin/env bash
# Runs a sanitized test; when LeakSanitizer's own thread tracer crashes at exit (it then reports a
# "fatal error" of its own, not a leak, after the test passed), runs it once more. Every other
# failure, leaks and sanitizer reports included, stands as it is.
set -uo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/yelt-sanitized-XXXXXX.log")
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] \
   && grep -q 'LeakSanitizer has encountered a fatal error' "$log" \
   && grep -q '^Tracer caught signal' "$log" \
   && ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|^FAIL!' "$log"; then
  echo "rerun-on-tracer-crash: LeakSanitizer's tracer crashed after the test; running it once more"
  "$@"
  status=$?
fi
exit "$status"
