#!/bin/sh
# Compiler launcher: ccache, set so that a clone of the same commit in another folder hits what an
# earlier build of it compiled.
#   ccache-launch.sh <source folder> <ccache> <compiler> <arguments>...
# Paths under the clone are hashed relative to it (base_dir), the build folder is left out of the
# hash although line tables name it (hash_dir), and the precompiled headers' own timestamps and
# macros do not count (sloppiness).
# A precompiled header names the folder it was built in, so the units that use it would miss in
# every other clone: ccache hashes a checksum written beside it instead (pch_external_checksum),
# of everything the header was made from with the clone's folder taken out, and the paths that
# clang is given after -Xclang (which ccache leaves as they are) are made relative to the build
# folder. The header itself is made anew in each clone (clang checks the files it was made from).
set -e
base=$1
shift
export CCACHE_BASEDIR="$base" CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1 \
       CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

out=
deps=
prev=
for arg do
  case $prev in
    -o) out=$arg ;;
    -MF) deps=$arg ;;
  esac
  prev=$arg
done
case $out in
  *.pch | *.gch) header=1 ;;
  *) header=0 ;;
esac

if [ $header = 0 ]; then
  prev=
  for arg do
    shift
    if [ "$prev" = -Xclang ]; then
      case $arg in
        "$PWD"/*) arg=${arg#"$PWD"/} ;;
      esac
    fi
    set -- "$@" "$arg"
    prev=$arg
  done
  exec "$@"
fi

"$@"
shift # the ccache program
{
  printf '%s\n' "$@" | sed "s|$base||g"
  if [ -n "$deps" ]; then
    sed -e '1s/^[^:]*://' -e 's/\\$//' "$deps" | tr ' ' '\n' | sed '/^$/d' | sort -u |
      while IFS= read -r file; do cat "$file"; done
  fi
} | sha256sum >"$out.sum"
