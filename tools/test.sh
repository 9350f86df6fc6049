#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${VELMORA_BUILD_DIR:-build}
# Debug info stays in the object files; linking strips it from the two hundred test and
# bench programs, each of which carries the whole application library (38 GB otherwise).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--strip-debug >/dev/null
cmake --build "$build" -j "$(nproc)"
# Credential-store tests need a session bus with an unlocked keyring; the rest run offscreen.
exec dbus-run-session -- bash tools/ctest-in-session.sh "$build" "$@"
