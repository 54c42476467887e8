#!/usr/bin/env bash
# The sanitized runner repeats a test only for faults of the runtime or of Qt's own threads at
# exit; a leak of ours, a direct leak or a failed check must stand after one run.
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
# name | what the test prints | how many times it must run
check() {
  local name=$1 output=$2 expected=$3
  printf '%s\n' "$output" >"$work/output"
  printf '#!/bin/sh\necho run >>"%s/runs"\ncat "%s/output"\nexit 23\n' "$work" "$work" >"$work/test.sh"
  chmod +x "$work/test.sh"
  rm -f "$work/runs" "$work/record"
  "$runner" --record "$work/record" --name "tst_case" "$work/test.sh" >"$work/log" 2>&1
  local status=$? runs recorded=0
  runs=$(wc -l <"$work/runs")
  [ ! -f "$work/record" ] || recorded=$(grep -c '^tst_case: .*; the second run failed too (status 23)$' "$work/record")
  if [ "$runs" -ne "$expected" ] || [ "$status" -ne 23 ]; then
    echo "FAIL: $name: ran $runs time(s) (expected $expected), status $status"
    failures=$((failures + 1))
  elif [ "$recorded" -ne $((expected - 1)) ]; then
    # A repeat that leaves no line in the record is a repeat nobody hears of.
    echo "FAIL: $name: $recorded line(s) in the record for $((expected - 1)) repeat(s)"
    failures=$((failures + 1))
  else
    echo "PASS: $name"
  fi
}

check "Qt's threads' cycle at exit" "$passed
$header
$qt_thread
$summary" 2
check "tracer crash" "$passed
$tracer" 2
check "leak allocated by our code" "$passed
$header
$qt_thread

$ours
$summary" 1
check "direct leak inside Qt" "$passed
$header
$direct

$qt_thread
$summary" 1
check "failed check with Qt's leaks" "$failed
$header
$qt_thread
$summary" 1
check "sanitizer report with Qt's leaks" "$passed
$asan
$header
$qt_thread
$summary" 1
check "tracer crash after a leak report" "$passed
$header
$ours
$summary
$tracer" 1
check "no report at all" "$passed" 1
exit $((failures > 0))
