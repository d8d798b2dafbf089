#!/bin/sh
# Runs the compiler cache ("$1") on a compile. A precompiled header's old file is removed before the
# header is made again: ccache takes the file beside the header it is told to include for an input,
# so the old one would reach the key and no other folder (a fresh clone has none) would find the
# result. GCC's precompiled headers differ byte for byte from one compile to the next, so a header
# made again misses every source that uses it.
out=""
header=no
prev=""
for arg in "$@"; do
  case "$prev" in
    -o) out=$arg ;;
    -x) [ "$arg" = c++-header ] && header=yes ;;
  esac
  prev=$arg
done
if [ "$header" = yes ] && [ -n "$out" ]; then
  rm -f "$out"
fi
# The cache keys on the locale; scripts/test runs the build under C.UTF-8, so every build does, and a
# build from a shell and one from the test script share their results.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LC_CTYPE LC_MESSAGES
exec "$@"
