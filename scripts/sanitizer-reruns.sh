#!/usr/bin/env bash
# Lists the sanitized tests that the runner ran a second time, and why, from its record
# (build-sanitize/sanitizer-reruns.txt by default); one line when there were none.
set -euo pipefail
record=${1:-"$(dirname "$0")/../build-sanitize/sanitizer-reruns.txt"}
if [ -s "$record" ]; then
  echo "sanitized tests run twice ($(wc -l <"$record")):"
  sed 's/^/  /' "$record"
else
  echo "sanitized tests run twice: none"
fi
