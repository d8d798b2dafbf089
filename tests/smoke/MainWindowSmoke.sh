#!/usr/bin/env bash
# The real program under Xvfb, driven as a user would with the mouse and the keyboard: the first
# administrator made by corvanta-admin logs on through the log-on dialog that the Workplace button
# brings up, the workplace list opens in a page, a screenshot is taken, and Exit logs off.
#
#   MainWindowSmoke.sh BIN_DIR OUT_DIR [workplace|logon]
#       the server of scripts/test: CRV_DB_DIR, _PORT, _USER, _PASSWORD
#       logon: the Log On button brings up the dialog and no page is opened
#
# The screenshots stay in OUT_DIR (logged-on.png is the one to look at). The ribbon is clicked at
# fixed places of the window: its layout (fonts from fonts-dejavu-core) decides them.
set -euo pipefail
BIN=$1
OUT=$2
MODE=${3:-workplace}
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if [[ "${SMOKE_INSIDE:-}" != 1 ]]; then
  : "${CRV_DB_DIR:?run through scripts/test}"
  mkdir -p "$OUT"
  WORK=$(mktemp -d)
  DB=crv_smoke_$$
  cleanup() {
    local rc=$?
    "$ROOT/scripts/db" drop "$CRV_DB_DIR" "$DB" > /dev/null 2>&1 || true
    rm -rf "$WORK"
    exit $rc
  }
  trap cleanup EXIT
  "$ROOT/scripts/db" create "$CRV_DB_DIR" "$DB" > /dev/null
  # The demo head office, as scripts/run loads it: the administrator belongs to it.
  mariadb --no-defaults --socket="$CRV_DB_DIR/mysqld.sock" -uroot "$DB" < "$ROOT/db/demo/Workplace.sql"
  export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/xdg HOME=$WORK
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  server=(CRV_DB_HOST=127.0.0.1 "CRV_DB_PORT=$CRV_DB_PORT" "CRV_DB_NAME=$DB" "CRV_DB_USER=$CRV_DB_USER")
  created=$(env "${server[@]}" "$BIN/corvanta-admin" create-admin <<< "$CRV_DB_PASSWORD")
  sed -n 's/^ *password: *//p' <<< "$created" > "$WORK/admin-password"
  [[ -s "$WORK/admin-password" ]] || { echo "no administrator password was printed"; exit 1; }
  env "${server[@]}" "$BIN/corvanta-admin" write-config <<< "$CRV_DB_PASSWORD" > /dev/null
  grep -q '^Password=[^*]' "$XDG_CONFIG_HOME/Corvanta/Enterprise/corvanta.ini" \
    || { echo "the database password is not kept"; exit 1; }
  if grep -qF "$CRV_DB_PASSWORD" "$XDG_CONFIG_HOME/Corvanta/Enterprise/corvanta.ini"; then
    echo "the configuration file holds the database password in clear"; exit 1
  fi
  export SMOKE_INSIDE=1 SMOKE_WORK=$WORK SMOKE_DB=$DB
  unset QT_QPA_PLATFORM
  xvfb-run -a -s "-screen 0 1280x800x24" bash "${BASH_SOURCE[0]}" "$BIN" "$OUT" "$MODE"
  exit $?
fi

# Inside Xvfb from here on.
count() {
  mariadb --no-defaults --socket="$CRV_DB_DIR/mysqld.sock" -uroot -N -B "$SMOKE_DB" \
    -e "SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szUserId = 'admin' AND szAction = '$1'"
}
# The program's mapped windows (by class: a message box's title is not searchable by name, and
# xdotool's own visibility test misses it).
visible() {
  local id
  for id in $(xdotool search --class corvanta 2> /dev/null || true); do
    xwininfo -id "$id" 2> /dev/null | awk '/Width:/ { w = $2 } /Map State: IsViewable/ { v = 1 }
                                          END { exit !(v && w > 50) }' && echo "$id"
  done
  return 0
}
# Waits for a visible program window other than those given; prints its id.
wait_window() {
  local id
  for _ in $(seq 1 300); do
    for id in $(visible); do
      if [[ " $* " != *" $id "* ]]; then
        sleep 0.5  # mapped is not yet ready for input
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no new window appeared" >&2
  import -window root "$OUT/failed.png" || true
  return 1
}
# Keys go to the window that has the input focus (there is no window manager to give it).
keys_to() {
  xdotool windowfocus --sync "$1"
  sleep 0.2
}
# Presses the key in the window until the window goes away.
press_until_gone() {
  for _ in $(seq 1 10); do
    keys_to "$1" 2> /dev/null || return 0
    xdotool key "$2"
    sleep 0.5
    visible | grep -qx "$1" || return 0
  done
  echo "window $1 did not close on $2" >&2
  import -window root "$OUT/failed.png" || true
  return 1
}
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
  sleep 0.5
}

"$BIN/corvanta" > "$OUT/program.log" 2>&1 &
app=$!
trap 'kill $app 2> /dev/null || true' EXIT
# The main window: the large one named after the program (the splash comes and goes before it).
for _ in $(seq 1 300); do
  main=$(xdotool search --onlyvisible --name '^Corvanta Enterprise$' 2> /dev/null | head -1 || true)
  [[ -n "$main" ]] && break
  sleep 0.1
done
[[ -n "$main" ]] || { echo "the main window did not appear"; exit 1; }
sleep 1.5
xdotool windowmove --sync "$main" 0 0
import -window root "$OUT/logged-off.png"

if [[ "$MODE" == workplace ]]; then
  click 125 12 # the Definition page of the ribbon
  click 47 75  # its first button: Workplace
else
  click 47 75  # Log On, the first button of the Application page
fi
tips=$(wait_window "$main")
press_until_gone "$tips" Escape
logon=$(wait_window "$main" "$tips")
title=$(xdotool getwindowname "$logon")
[[ "$title" == *"Log On"* ]] || { echo "expected the log-on dialog"; exit 1; }
# The window system adds the program's name to a dialog's own title: once.
[[ "$title" == "Log On — Corvanta Enterprise" ]] || { echo "the log-on dialog's title reads \"$title\""; exit 1; }
keys_to "$logon"
xdotool type --delay 20 admin
xdotool key Tab
xdotool type --delay 20 "$(cat "$SMOKE_WORK/admin-password")"
xdotool key Return
box=$(wait_window "$main" "$tips" "$logon")
press_until_gone "$box" Return
after=$(wait_window "$main" "$tips" "$logon" "$box")
press_until_gone "$after" Escape
sleep 1.5
import -window root "$OUT/logged-on.png"
[[ "$(count Logon)" == 1 ]] || { echo "the log-on was not recorded"; exit 1; }
if [[ "$MODE" == workplace ]]; then
  # The work area below the ribbon was empty before and shows the list now.
  changed=$(compare -metric AE -crop 1000x500+10+150 "$OUT/logged-off.png" "$OUT/logged-on.png" null: 2>&1 || true)
  (($(printf "%.0f" "${changed%% *}") > 2000)) || { echo "no page opened in the work area ($changed pixels)"; exit 1; }
fi

click 43 12    # the Application page
click 124 75   # Exit
question=$(wait_window "$main")
press_until_gone "$question" Return
for _ in $(seq 1 50); do kill -0 $app 2> /dev/null || break; sleep 0.1; done
if kill -0 $app 2> /dev/null; then echo "the program did not end after Exit"; exit 1; fi
wait $app || { echo "the program ended with an error"; exit 1; }
[[ "$(count Logoff)" == 1 ]] || { echo "the log-off was not recorded"; exit 1; }
echo "smoke ($MODE): logged on through the dialog and exited; screenshot $OUT/logged-on.png"
