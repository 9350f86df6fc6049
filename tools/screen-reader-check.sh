#!/usr/bin/env bash
# What a screen reader gets of a refused sign-in: the built terminal on an X display of its own
# with the accessibility bus running, a wrong password typed into the sign-in page, and an AT-SPI
# listener that must see an object of role "alert" named "Login : Invalid user ID or password"
# become showing. Needs Xvfb, openbox, xdotool, at-spi2-core and python3-pyatspi (install-deps).
# Usage: tools/screen-reader-check.sh [X display number, 77 unless told] (SCREEN_READER_CHECK_PORT
# moves the sandbox from 8797)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SCREEN_READER_CHECK_INNER:-}" ]; then
  d=${1:-77}
  tmp=$(mktemp -d)
  Xvfb ":$d" -screen 0 1280x720x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
  sleep 1
  DISPLAY=":$d" openbox >/dev/null 2>&1 &
  DISPLAY=":$d" SCREEN_READER_CHECK_INNER="$tmp" timeout 120 dbus-run-session -- bash "$0"
  exit $?
fi
tmp=$SCREEN_READER_CHECK_INNER
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
/usr/libexec/at-spi2-registryd &
sleep 1
cat >"$tmp/listen.py" <<'PY'
import signal, sys
import pyatspi
signal.signal(signal.SIGALRM, lambda *a: pyatspi.Registry.stop())
signal.alarm(40)
def heard(event):
    try:
        if event.source.getRoleName() == "alert" and event.source.name:
            print(event.source.name, flush=True)
    except Exception:
        pass
pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
print("listening", flush=True)
pyatspi.Registry.start()
PY
/usr/bin/python3 "$tmp/listen.py" >"$tmp/heard.txt" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q listening "$tmp/heard.txt" && break; sleep 0.1; done
export XDG_RUNTIME_DIR=$tmp/run HOME=$tmp/home XDG_STATE_HOME=$tmp/state
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VELMORA_NO_BUILD=1 VELMORA_SANDBOX_PORT=${SCREEN_READER_CHECK_PORT:-8797} \
  bash tools/run.sh >"$tmp/terminal.txt" 2>&1 &
terminal=$!
for _ in $(seq 300); do xdotool search --name Velmora >/dev/null 2>&1 && break; sleep 0.1; done
sleep 3
xdotool type --delay 30 CUST01
xdotool key Tab
xdotool type --delay 30 not-the-password
xdotool key Return
for _ in $(seq 150); do grep -q "Invalid user ID or password" "$tmp/heard.txt" && break; sleep 0.1; done
kill "$terminal" "$listener" 2>/dev/null || true
pkill -P "$terminal" 2>/dev/null || true
if grep -q "^Login : Invalid user ID or password$" "$tmp/heard.txt"; then
  echo "screen reader check: the refused sign-in was heard as an alert"
  exit 0
fi
echo "screen reader check: no alert heard; the listener got:" >&2
cat "$tmp/heard.txt" >&2
exit 1
