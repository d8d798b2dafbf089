#!/bin/sh
# Runs the compiler cache ("$1") on a compile.
#
# GCC: a precompiled header's old file is removed before the header is made again: ccache takes the
# file beside the header it is told to include for an input, so the old one would reach the key and no
# other folder (a fresh clone has none) would find the result. GCC's precompiled headers differ byte for
# byte from one compile to the next, so a header made again misses every source that uses it.
#
# Clang: its precompiled header holds the absolute paths of its build folder, so no other clone could
# use a source compiled with it. The header is made without the cache, and a checksum beside it (which
# ccache hashes instead of the header) is made from what the header was made of: the compile line
# without the source folder, and the text of every file it read.
out=""
deps=""
header=no
clang_header=no
prev=""
for arg in "$@"; do
  case "$prev" in
    -o) out=$arg ;;
    -MF) deps=$arg ;;
    -x) [ "$arg" = c++-header ] && header=yes ;;
    -Xclang) [ "$arg" = -emit-pch ] && clang_header=yes ;;
  esac
  prev=$arg
done
# The compile runs in the build folder; a path in it given to clang through -Xclang (the precompiled
# header to include) is passed relative to it, since ccache makes only the paths it knows relative.
n=$#
prev=""
for arg in "$@"; do
  if [ "$prev" = -Xclang ]; then
    case "$arg" in "$PWD"/*) arg=${arg#"$PWD"/} ;; esac
  fi
  set -- "$@" "$arg"
  prev=$arg
done
shift "$n"
# The cache keys on the locale; scripts/test runs the build under C.UTF-8, so every build does, and a
# build from a shell and one from the test script share their results.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LC_CTYPE LC_MESSAGES
if [ "$clang_header" = yes ] && [ -n "$out" ] && [ -n "$deps" ]; then
  shift
  rm -f "$out.sum"
  "$@" || exit
  {
    "$1" --version
    printf '%s\n' "$@" | sed "s|$CCACHE_BASEDIR||g"
    # The make-style list of inputs: the target before the colon, then the files, with line breaks escaped.
    sed 's/^[^:]*: //; s/\\$//' "$deps" | tr ' ' '\n' | grep -v '^$' | xargs cat
  } | sha256sum > "$out.sum"
  exit
fi
if [ "$header" = yes ] && [ -n "$out" ]; then
  rm -f "$out"
fi
exec "$@"
