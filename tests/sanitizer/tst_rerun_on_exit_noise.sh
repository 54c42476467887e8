#!/usr/bin/env bash
# The sanitized runner repeats a test only for faults of the runtime or of Qt's own threads at
# exit after every check passed; a leak of ours, a direct leak, a failed check or a run that ended
# before its checks must stand after one run. A repeated test ends as its second run does, and the
# record says how, a pass as well as a failure.
set -uo pipefail
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tst_rerun_on_exit_noise-XXXXXX")
trap 'rm -rf "$work"' EXIT

passed='Totals: 8 passed, 0 failed, 0 skipped, 0 blacklisted, 5236ms'
failed='FAIL!  : TstX::y() Compared values are not the same
Totals: 7 passed, 1 failed, 0 skipped, 0 blacklisted, 5236ms'
header='=================================================================
==26161==ERROR: LeakSanitizer: detected memory leaks'
qt_thread='Indirect leak of 120 byte(s) in 1 object(s) allocated from:
    #0 0x55927b345bed in operator new(unsigned long) (/b/tests/tst_x+0x516bed) (BuildId: 73ae)
    #1 0x7fc14c6ca30a in QThread::QThread(QObject*) (/lib/x86_64-linux-gnu/libQt5Core.so.5+0xca30a) (BuildId: c776)

Indirect leak of 88 byte(s) in 1 object(s) allocated from:
    #0 0x55927b345bed in operator new(unsigned long) (/b/tests/tst_x+0x516bed) (BuildId: 73ae)
    #1 0x7fc14e276ceb in QNetworkProxy::QNetworkProxy(QNetworkProxy::ProxyType, QString const&, unsigned short, QString const&, QString const&) (/lib/x86_64-linux-gnu/libQt5Network.so.5+0xd6ceb) (BuildId: f573)
    #2 0x55927b30aaf2 in free (/b/tests/tst_x+0x4dbaf2) (BuildId: 73ae)
    #3 0x7fc100000000  (<unknown module>)'
ours='Indirect leak of 64 byte(s) in 1 object(s) allocated from:
    #0 0x55927b345bed in operator new(unsigned long) (/b/tests/tst_x+0x516bed) (BuildId: 73ae)
    #1 0x55927b400000 in PrimarySpeechWidget::upload() (/b/src/exercises/libprimary.so+0x1234) (BuildId: 73ae)'
direct='Direct leak of 72 byte(s) in 1 object(s) allocated from:
    #0 0x55927b345bed in operator new(unsigned long) (/b/tests/tst_x+0x516bed) (BuildId: 73ae)
    #1 0x7fc14e1e819d in QNetworkAccessManager::QNetworkAccessManager(QObject*) (/lib/x86_64-linux-gnu/libQt5Network.so.5+0x4819d) (BuildId: f573)'
summary='SUMMARY: AddressSanitizer: 5214 byte(s) leaked in 59 allocation(s).'
tracer='Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0
==26161==LeakSanitizer has encountered a fatal error.'
asan='==26161==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010'

failures=0
# name | how many times it must run | its status in the end | how the record ends its line ("" when
# nothing is recorded) | the first run's status and output | the second run's, when it differs
# from the first
check() {
  local name=$1 expected_runs=$2 expected_status=$3 outcome=$4
  printf '%s\n' "$5" >"$work/status.1"
  printf '%s\n' "$6" >"$work/output.1"
  printf '%s\n' "${7:-$5}" >"$work/status.2"
  printf '%s\n' "${8:-$6}" >"$work/output.2"
  printf '#!/bin/sh\necho run >>"%s/runs"\nrun=$(wc -l <"%s/runs")\ncat "%s/output.$run"\nexit "$(cat "%s/status.$run")"\n' \
    "$work" "$work" "$work" "$work" >"$work/test.sh"
  chmod +x "$work/test.sh"
  rm -f "$work/runs" "$work/record"
  "$runner" --record "$work/record" --name "tst_case" "$work/test.sh" >"$work/log" 2>&1
  local status=$? runs lines=0 recorded=0
  runs=$(wc -l <"$work/runs")
  if [ -f "$work/record" ]; then
    lines=$(wc -l <"$work/record")
    recorded=$(grep -cF "; the second run $outcome" "$work/record")
  fi
  if [ "$runs" -ne "$expected_runs" ] || [ "$status" -ne "$expected_status" ]; then
    echo "FAIL: $name: ran $runs time(s) (expected $expected_runs), status $status (expected $expected_status)"
    failures=$((failures + 1))
  elif [ -n "$outcome" ] && { [ "$lines" -ne 1 ] || [ "$recorded" -ne 1 ] || ! grep -q '^tst_case: ' "$work/record"; }; then
    # A repeat that leaves no line in the record is a repeat nobody hears of.
    echo "FAIL: $name: the record holds $lines line(s), expected one ending \"the second run $outcome\":"
    cat "$work/record" 2>/dev/null
    failures=$((failures + 1))
  elif [ -z "$outcome" ] && [ "$lines" -ne 0 ]; then
    echo "FAIL: $name: a run that was not repeated is in the record:"
    cat "$work/record"
    failures=$((failures + 1))
  else
    echo "PASS: $name"
  fi
}

both_failed='failed too (status 23)'
check "Qt's threads' cycle at exit" 2 23 "$both_failed" 23 "$passed
$header
$qt_thread
$summary"
check "Qt's threads' cycle at exit, then a clean run" 2 0 passed 23 "$passed
$header
$qt_thread
$summary" 0 "$passed"
check "tracer crash" 2 23 "$both_failed" 23 "$passed
$tracer"
check "tracer crash, then a clean run" 2 0 passed 23 "$passed
$tracer" 0 "$passed"
# No check ran (the test ended early): nothing says that the exit was its only fault.
check "tracer crash before any check ran" 1 23 "" 23 "$tracer" 0 "$passed"
check "tracer crash after a failed check" 1 23 "" 23 "$failed
$tracer" 0 "$passed"
check "leak allocated by our code" 1 23 "" 23 "$passed
$header
$qt_thread

$ours
$summary"
check "direct leak inside Qt" 1 23 "" 23 "$passed
$header
$direct

$qt_thread
$summary"
check "failed check with Qt's leaks" 1 23 "" 23 "$failed
$header
$qt_thread
$summary"
check "sanitizer report with Qt's leaks" 1 23 "" 23 "$passed
$asan
$header
$qt_thread
$summary"
check "tracer crash after a leak report" 1 23 "" 23 "$passed
$header
$ours
$summary
$tracer"
check "no report at all" 1 23 "" 23 "$passed"
exit $((failures > 0))
