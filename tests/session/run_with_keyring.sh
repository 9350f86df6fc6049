#!/bin/sh
# Runs a test program inside its own D-Bus session with a fresh, unlocked keyring, and stops that
# keyring afterwards. Usage: run_with_keyring.sh <scratch folder> <program> [args...]
set -u
scratch=$1
shift
rm -rf "$scratch"
mkdir -p "$scratch/run"
chmod 700 "$scratch/run"
export HOME="$scratch" XDG_DATA_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run"
printf velmora | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
keyring=$!
# Wait until the keyring owns the Secret Service name on this bus.
i=0
while [ $i -lt 100 ]; do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
    break
  fi
  i=$((i + 1))
  sleep 0.1
done
"$@"
rc=$?
kill "$keyring" 2>/dev/null
wait "$keyring" 2>/dev/null
exit $rc
