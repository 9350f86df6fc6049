#!/usr/bin/env bash
# Start figures of the real terminal: starts the sandbox back office on loopback (plain http on
# BENCH_SANDBOX_PORT, 8776 unless set, state thrown away), then the terminal offscreen three times
# through bench_start, which signs in as CUST01 and prints the first-frame time and the resident
# memory after sign-in. Usage: bash bench/start/start_figures.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
port=${BENCH_SANDBOX_PORT:-8776}
tmp=$(mktemp -d)
sandbox_pid=
trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
. tools/lib/bench-sandbox.sh
bench_sandbox_start "$build" "$port" "$tmp"
for run in ${BENCH_RUNS:-1 2 3}; do
  # A fresh data folder each run: the default layout, nothing remembered.
  mkdir -p "$tmp/home$run"
  XDG_DATA_HOME="$tmp/home$run" XDG_CONFIG_HOME="$tmp/home$run" QT_QPA_PLATFORM=offscreen \
    VELMORA_CONFIG="$tmp/velmora.json" BENCH_USER=CUST01 BENCH_PASSWORD='Velmora#2026' \
    "$build/bin/bench_start"
done
