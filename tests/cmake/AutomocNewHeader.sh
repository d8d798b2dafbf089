#!/usr/bin/env bash
# A Q_OBJECT class added to a folder of an existing build folder links on the next incremental
# build, without removing any *_autogen folder.
#
#   AutomocNewHeader.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$SOURCE/tests/cmake/automoc-probe/CMakeLists.txt" "$WORK/"
mkdir "$WORK/area"

qobject() {  # qobject NAME: a header and source of a QObject class NAME
  printf '#pragma once\n#include <QObject>\nclass %s : public QObject\n{\n    Q_OBJECT\npublic:\n    %s();\n};\n' \
    "$1" "$1" > "$WORK/area/$1.h"
  printf '#include "area/%s.h"\n%s::%s() {}\n' "$1" "$1" "$1" > "$WORK/area/$1.cpp"
}

qobject First
printf '#include "area/First.h"\nint main() { First f; return 0; }\n' > "$WORK/main.cpp"
cmake -S "$WORK" -B "$WORK/build" -G Ninja -DCRV_CMAKE_DIR="$SOURCE/cmake" > /dev/null
cmake --build "$WORK/build" > "$WORK/first.log" || { cat "$WORK/first.log"; exit 1; }

qobject Second
printf '#include "area/First.h"\n#include "area/Second.h"\nint main() { First f; Second s; return 0; }\n' \
  > "$WORK/main.cpp"
if ! cmake --build "$WORK/build" > "$WORK/second.log"; then
  cat "$WORK/second.log"
  echo "FAIL: the new Q_OBJECT class did not link on the incremental build"
  exit 1
fi
grep -q 'moc_Second.cpp' "$WORK/build/probe_area_autogen/mocs_compilation.cpp"
"$WORK/build/probe_app"
echo "OK: the new Q_OBJECT class was moc'ed and linked"
