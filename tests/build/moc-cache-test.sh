#!/usr/bin/env bash
# The moc cache (cmake/moc-cache.sh) as two clones use it: the second gets what the first made,
# with its own folder in the dependency list, and never a file made from other contents.
#   moc-cache-test.sh <moc-cache.sh> <moc>
set -euo pipefail
wrapper=$1 real=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/yelt-moc-cache-XXXXXX")
trap 'rm -rf "$work"' EXIT
export YELT_MOC_CACHE_DIR=$work/cache
# The cache is on for this test whatever the caller switched; the case that switches it off says so.
unset YELT_MOC_CACHE
fail() { echo "FAIL: $*"; exit 1; }
# moc, counting its runs.
moc=$work/moc
printf '#!/bin/sh\necho run >>"%s"\nexec "%s" "$@"\n' "$work/runs" "$real" >"$moc"
chmod +x "$moc"
runs() { if [ -f "$work/runs" ]; then wc -l <"$work/runs"; else echo 0; fi; }

# A header whose moc output depends on a macro from another header it includes.
mkclone() {
  mkdir -p "$1/src" "$1/build"
  cat >"$1/src/signals.h" <<'EOF'
#define WIDGET_SIGNAL void changed(int value);
EOF
  cat >"$1/src/widget.h" <<'EOF'
#include <QObject>
#include "signals.h"
class Widget : public QObject
{
    Q_OBJECT
signals:
    WIDGET_SIGNAL
};
EOF
}
# Runs moc through the cache as AUTOMOC does (a dependency file beside the output), from the build
# folder of clone $1, writing $1/build/moc_widget.cpp.
run() {
  (cd "$1/build" && "$wrapper" "$1" "$moc" /usr/include -- -I"$1/src" -I/usr/include \
     --output-dep-file -o "$1/build/moc_widget.cpp" "$1/src/widget.h")
}
# What moc itself writes for clone $1.
direct() {
  (cd "$1/build" && "$real" -I"$1/src" -o "$1/build/direct.cpp" "$1/src/widget.h")
}

mkclone "$work/a"
mkclone "$work/b"
run "$work/a"
direct "$work/a"
cmp -s "$work/a/build/moc_widget.cpp" "$work/a/build/direct.cpp" || fail "first run differs from moc"
[ -n "$(find "$YELT_MOC_CACHE_DIR" -name out)" ] || fail "nothing kept"

# The second clone: served from the cache, its dependency list names its own files.
run "$work/b"
cmp -s "$work/a/build/moc_widget.cpp" "$work/b/build/moc_widget.cpp" || fail "second clone got other output"
grep -q "$work/b/src/signals.h" "$work/b/build/moc_widget.cpp.d" || fail "dependency list does not name the clone's own header"
if grep -q "$work/a/" "$work/b/build/moc_widget.cpp.d"; then fail "dependency list names the other clone"; fi
[ "$(runs)" = 1 ] || fail "moc ran again for the second clone"

# An included header changes what moc writes: the kept file must not be used.
sed -i 's/int value/const QString \&text/' "$work/b/src/signals.h"
run "$work/b"
[ "$(runs)" = 2 ] || fail "moc did not run after an included header changed"
direct "$work/b"
cmp -s "$work/b/build/moc_widget.cpp" "$work/b/build/direct.cpp" || fail "stale output after an included header changed"
grep -q "QString" "$work/b/build/moc_widget.cpp" || fail "output does not follow the changed header"

# Switched off, moc runs as it is and nothing more is kept.
before=$(find "$YELT_MOC_CACHE_DIR" -name out | wc -l)
mkclone "$work/c"
YELT_MOC_CACHE=off run "$work/c"
[ "$(runs)" = 3 ] || fail "switched off, moc did not run"
[ "$(find "$YELT_MOC_CACHE_DIR" -name out | wc -l)" = "$before" ] || fail "kept a file while switched off"
cmp -s "$work/a/build/moc_widget.cpp" "$work/c/build/moc_widget.cpp" || fail "switched off, output differs"
echo "moc cache: 4 cases passed"
