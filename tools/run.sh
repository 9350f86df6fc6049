#!/usr/bin/env bash
# Installs what is missing, builds, starts the local sandbox back office and the terminal against
# it, and stops the sandbox when the terminal ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${VELMORA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/velmora" "$@"
