#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user's machine would get it and starts the
# installed program from another folder: it must find its engine, module and data through its
# own run paths, read the user's own settings file, show its first frame and sign in against a
# sandbox on loopback. The program runs under a virtual X server (no screen), since it is typed
# into from outside, as a user would.
# Usage: test_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || fail "cmake --install: $(cat "$tmp/install.log")"
for f in bin/velmora lib/velmora/velmora lib/velmora/libvelmora_engine.so \
  lib/velmora/libvelmora_engine_api.so lib/velmora/data/app.so lib/velmora/data/web.so \
  lib/velmora/data/velmora.json \
  lib/velmora/data/app_assets/assets/images/app_icon_orvex.ico \
  share/applications/velmora.desktop share/metainfo/org.velmora.Velmora.metainfo.xml \
  share/icons/hicolor/16x16/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png \
  share/icons/hicolor/scalable/apps/velmora.svg; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
[ -L "$prefix/bin/velmora" ] || fail "bin/velmora is not a link to the program's folder"
for f in lib/velmora/velmora-sandbox lib/velmora/tests; do
  [ ! -e "$prefix/$f" ] || fail "$f was installed without being asked for"
done
# Run paths point inside the install, never back into the build tree.
for f in lib/velmora/velmora lib/velmora/libvelmora_engine.so lib/velmora/data/app.so \
  lib/velmora/data/web.so; do
  runpath=$(readelf -d "$prefix/$f" | grep -E 'RUNPATH|RPATH' || true)
  case "$runpath" in *"$build"*|*"$src"*) fail "$f keeps a run path into the build: $runpath" ;; esac
  [[ "$runpath" == *'$ORIGIN'* ]] || fail "$f has no run path of its own: $runpath"
done
# The application module leaves the web engine to data/web.so, which it loads on first use.
if readelf -d "$prefix/lib/velmora/data/app.so" | grep -q 'libQt6WebEngine'; then
  fail "data/app.so links the web engine"
fi
desktop-file-validate "$prefix/share/applications/velmora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.velmora.Velmora.metainfo.xml" >"$tmp/as.log" 2>&1 \
  || fail "appstreamcli validate: $(cat "$tmp/as.log")"

# The sandbox from the build tree (test infrastructure), plain http on a free port.
mkdir -p "$tmp/sandbox"
"$build/bin/velmora-sandbox" --port 0 --data "$tmp/sandbox" --market-open --speed 0.001 \
  --log "$tmp/requests.jsonl" >"$tmp/ports.json" 2>"$tmp/sandbox.err" &
pids+=($!)
for _ in $(seq 300); do [ -s "$tmp/ports.json" ] && break; sleep 0.1; done
port=$(sed -E 's/.*"http":([0-9]+).*/\1/' "$tmp/ports.json")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the sandbox gave no port: $(cat "$tmp/ports.json" "$tmp/sandbox.err")"

# The user's own settings file points the installed program at the sandbox.
home=$tmp/home
mkdir -p "$home/config/velmora" "$home/data" "$home/runtime" "$tmp/elsewhere"
chmod 700 "$home/runtime"
cat >"$home/config/velmora/velmora.json" <<JSON
{
  "apiOrigin": "http://127.0.0.1:$port",
  "internetProbe": "127.0.0.1:$port",
  "webPageOrigins": ["http://127.0.0.1:$port"],
  "kycUpdateUrl": "http://127.0.0.1:$port/pages/kyc",
  "storeLookupOrigin": "http://127.0.0.1:$port"
}
JSON

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.err" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.err")"
display=:$(tr -d '\n' <"$tmp/display")

# A plain environment: no build folder on any path, no session bus (nothing is remembered).
(cd "$tmp/elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus QT_QPA_PLATFORM=xcb \
  "$prefix/bin/velmora" >"$tmp/velmora.log" 2>&1) &
pids+=($!)
program=${pids[-1]}

# The window is shown at the application's first frame.
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name "Orvex Quintaro" | head -n 1) \
  || fail "no window within 60 s: $(tail -n 20 "$tmp/velmora.log")"
kill -0 "$program" 2>/dev/null || fail "the program ended: $(tail -n 20 "$tmp/velmora.log")"
sleep 1
DISPLAY=$display xdotool windowfocus --sync "$window" type --delay 20 "CUST01"
DISPLAY=$display xdotool key Tab
DISPLAY=$display xdotool type --delay 20 'Velmora#2026'
DISPLAY=$display xdotool key Return

# Signed in: the session asks for its socket token and the feed hears the home page's first
# subscription.
for _ in $(seq 600); do
  if grep -q '"path":"[^"]*/auth/socket-token"[^}]*"status":200' "$tmp/requests.jsonl" 2>/dev/null &&
     grep -q '"channel":"feed"' "$tmp/requests.jsonl" 2>/dev/null; then
    echo "installed program signed in as CUST01 against the sandbox on port $port"
    exit 0
  fi
  kill -0 "$program" 2>/dev/null || fail "the program ended: $(tail -n 20 "$tmp/velmora.log")"
  sleep 0.1
done
fail "no sign-in within 60 s; sandbox log: $(tail -n 5 "$tmp/requests.jsonl" 2>/dev/null); program: $(tail -n 20 "$tmp/velmora.log")"
