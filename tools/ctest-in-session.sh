#!/usr/bin/env bash
# Runs CTest inside a D-Bus session with an unlocked, throw-away keyring.
set -euo pipefail
build=$1; shift
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export HOME_KEYRING_DIR=$(mktemp -d)
export XDG_DATA_HOME=$HOME_KEYRING_DIR
if command -v gnome-keyring-daemon >/dev/null; then
  eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
