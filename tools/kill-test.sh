#!/usr/bin/env bash
# The full kill test: 1,000 SIGKILLs (or $1) of a process writing preferences and layouts.
# Builds the test and its writer first; VELMORA_BUILD_DIR names the build folder (build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
cmake --build "$build" -j "${VELMORA_JOBS:-2}" --target test_preference_kill pref_writer
VELMORA_KILL_RUNS=${1:-1000} "$build/tests/bin/test_preference_kill"
