#!/usr/bin/env bash
# The full chaos run: 1,000 orders (or $1) through the terminal's order path against the
# sandbox, a bulk "Cancel All" of a random few working orders after every seventh order, with the
# message socket cut at random and the sandbox restarted twice. A seed in
# VELMORA_CHAOS_SEED repeats a run. Uses loopback ports 8738-8741 (VELMORA_CHAOS_PORT moves them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
cmake --build "$build" -j "${VELMORA_JOBS:-2}" --target test_order_chaos velmora-sandbox
# A long run outlasts QtTest's five-minute watchdog, and the terminal's own log lines would
# outnumber QtTest's message limit and hide the figures at the end.
export VELMORA_BIN_DIR=$PWD/$build/bin QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=86400000
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-velmora.*=false}
export VELMORA_CHAOS_PORT=${VELMORA_CHAOS_PORT:-8738}
VELMORA_CHAOS_ORDERS=${1:-1000} "$build/tests/bin/test_order_chaos" -maxwarnings 0
