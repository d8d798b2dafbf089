#!/usr/bin/env bash
# A second start loads no schema when nothing changed, and loads it when a schema file changed: a
# copy of the schema and of scripts/db over the server of scripts/test, with a view dropped after
# the first load as the mark of whether the schema was loaded again.
#
#   SchemaStamp.sh SOURCE_DIR      the server of scripts/test: CRV_DB_DIR
set -euo pipefail
SRC=$1
: "${CRV_DB_DIR:?run through scripts/test}"
WORK=$(mktemp -d)
DB=crv_stamp_$$
cleanup() {
  local rc=$?
  "$WORK/scripts/db" drop "$CRV_DB_DIR" "$DB" > /dev/null 2>&1 || true
  rm -rf "$WORK"
  exit $rc
}
trap cleanup EXIT
mkdir -p "$WORK/scripts"
cp "$SRC/scripts/db" "$WORK/scripts/db"
cp -r "$SRC/db" "$WORK/db"
sql() { mariadb --no-defaults --socket="$CRV_DB_DIR/mysqld.sock" -uroot -N -B "$DB" -e "$1"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

"$WORK/scripts/db" create "$CRV_DB_DIR" "$DB" > /dev/null
view=$(sql "SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME LIMIT 1")
[[ -n "$view" ]] || fail "the schema has no view"
sql "DROP VIEW \`$view\`"

out=$("$WORK/scripts/db" update "$CRV_DB_DIR" "$DB")
[[ -z "$out" ]] || fail "nothing changed, yet the update said: $out"
[[ -z "$(sql "SELECT 1 FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '$view'")" ]] \
  || fail "nothing changed, yet the schema was loaded"

# A comment is a change of the file like any other.
file=$(sed 's/#.*//' "$WORK/db/schema.list" | awk 'NF { last = $1 } END { print last }')
echo "-- changed" >> "$WORK/db/$file"
out=$("$WORK/scripts/db" update "$CRV_DB_DIR" "$DB")
[[ $(printf '%s\n' "$out" | wc -l) == 1 && "$out" == *"schema changed"* ]] || fail "the update said: '$out'"
[[ -n "$(sql "SELECT 1 FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '$view'")" ]] \
  || fail "a schema file changed, yet the schema was not loaded"

# Up to date again: the next start loads nothing.
[[ -z "$("$WORK/scripts/db" update "$CRV_DB_DIR" "$DB")" ]] || fail "the second update loaded again"
echo "ok"
