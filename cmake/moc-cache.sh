#!/usr/bin/env bash
# Stands in for moc (CMake points Qt5::moc here, see the top-level list):
#   moc-cache.sh <source folder> <moc> <the compiler's include folders>... -- <moc arguments>...
# moc preprocesses every header a file includes, Qt's and the standard library's, up to a second a
# file: two fifths of a build in which every unit came from the compiler cache. So
# - the compiler's own include folders are left out, as qmake leaves them out: moc only reads
#   macros there, none of which changes what it writes (the same output for every file of the tree);
# - what moc wrote is kept in $YELT_MOC_CACHE_DIR (~/.cache/yelt-moc), found again by its
#   arguments, the file it read, the folder it ran in and the moc program, all with the clone's
#   folder taken out, and used only when every file moc read last time (its dependency list)
#   still has the same contents.
# A clone of the same commit in another folder then gets every moc file from the cache.
# YELT_MOC_CACHE=off runs moc as it is.
set -uo pipefail
base=$1 moc=$2
shift 2
cache=${YELT_MOC_CACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/yelt-moc}
implicit=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  implicit+=("-I$1")
  shift
done
shift

# qt5_generate_moc hands its arguments over in a file, one a line.
args=()
for a in "$@"; do
  if [ "${a:0:1}" = @ ] && [ -f "${a:1}" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      [ -n "$line" ] && args+=("$line")
    done <"${a:1}"
  else
    args+=("$a")
  fi
done

run=()
out=
input=
wants_deps=0
depfile=
prev=
for a in "${args[@]}"; do
  skip=0
  for i in "${implicit[@]}"; do
    [ "$a" = "$i" ] && skip=1
  done
  [ $skip = 1 ] && continue
  run+=("$a")
  case $prev in
    -o) out=$a ;;
    --dep-file-path) depfile=$a ;;
    --include | -I | -D | -U | -f | -b | --dep-file-rule-name | -M | --collect-json | --output-json | \
      --compiler-flavor) ;;
    *)
      case $a in
        --output-dep-file) wants_deps=1 ;;
        -*) ;;
        *) input=$a ;;
      esac
      ;;
  esac
  prev=$a
done

if [ "${YELT_MOC_CACHE:-}" = off ] || [ -z "$out" ] || [ -z "$input" ] || [ ! -f "$input" ]; then
  exec "$moc" "${run[@]}"
fi
[ -n "$depfile" ] || depfile=$out.d

# Few programs are started on the way to a kept file: each costs more than a hundredth of a second
# here, and a file moc writes from the cache should take a tenth of the time moc would.
set -f
strip() { printf '%s' "${1//"$base"/<src>}"; }
# A checksum of every file a dependency list names (given as text), with its name in the clone; a
# missing file leaves its line out.
contents() {
  local -a names=()
  local line word first=1 sums
  while IFS= read -r line; do
    [ $first = 1 ] && line=${line#*:}
    first=0
    line=${line%\\}
    for word in $line; do
      names+=("$word")
    done
  done <<<"$1"
  sums=$(sha256sum "${names[@]}" 2>/dev/null)
  sums=$(strip "$sums" | sha256sum)
  printf '%s' "${sums:0:64}"
}

key=$({
  stat -L -c '%s %Y' "$moc"
  for a in "$PWD" "${run[@]}"; do
    strip "$a"
    echo
  done
  cat "$input"
} | sha256sum)
key=${key:0:64}
dir=$cache/${key:0:2}/$key

if [ -f "$dir/out" ] && [ -f "$dir/deps" ] && [ -f "$dir/sum" ]; then
  deps=$(<"$dir/deps")
  deps=${deps//<src>/$base}
  if [ "$(contents "$deps")" = "$(<"$dir/sum")" ]; then
    cp "$dir/out" "$out" || exit 1
    [ $wants_deps = 0 ] || printf '%s\n' "$deps" >"$depfile"
    exit 0
  fi
fi

mkdir -p "$cache" 2>/dev/null
tmp=$(mktemp -d "$cache/tmp.XXXXXX" 2>/dev/null) || exec "$moc" "${run[@]}"
trap 'rm -rf "$tmp"' EXIT
if [ $wants_deps = 0 ]; then
  # The list of what moc read is needed all the same, to know when the kept file is stale.
  depfile=$tmp/d
  run+=(--output-dep-file --dep-file-path "$depfile")
fi
"$moc" "${run[@]}" || exit $?
deps=$(<"$depfile")
# A name with a space in it would be read as two; such a list is not kept.
[[ $deps != *'\ '* ]] || exit 0
cp "$out" "$tmp/out" && strip "$deps" >"$tmp/deps" && echo >>"$tmp/deps" && contents "$deps" >"$tmp/sum" &&
  mkdir -p "$cache/${key:0:2}" && rm -rf "$dir" && mv "$tmp" "$dir" 2>/dev/null
# Now and then, what was kept more than a month ago goes.
[ $((RANDOM % 200)) != 0 ] || find "$cache" -mindepth 2 -maxdepth 2 -type d -mtime +30 -exec rm -rf {} + 2>/dev/null
exit 0
