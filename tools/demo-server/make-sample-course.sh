#!/usr/bin/env bash
# Makes the demo server's sample course into <output folder> unless it is already there and
# made from the same tables and generator. Usage: make-sample-course.sh <yelt-make-course> <output folder>
# Needs espeak-ng and ffmpeg (scripts/install-deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1
out=$2

for t in espeak-ng ffmpeg; do
  command -v "$t" >/dev/null || { echo "make-sample-course: $t is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
version=$(cat "$tool" "$here/make-sample-course.sh" "$here"/course/catalogue.json "$here"/course/parts/*.json \
          | sha256sum | cut -c1-12)
if [ -f "$out/catalogue.json" ] && [ "$(cat "$out/version" 2>/dev/null)" = "$version" ]; then
  exit 0
fi
# Made beside the old one and swapped in whole, so a broken run never leaves half a course.
rm -rf "$out.new"
mkdir -p "$out.new"
"$tool" "$here/course" "$out.new" "$version"
echo "$version" > "$out.new/version"
rm -rf "$out.old"
[ -d "$out" ] && mv "$out" "$out.old"
mv "$out.new" "$out"
rm -rf "$out.old"
