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
mkdir -p "$tmp/sandbox"
"$build/bin/velmora-sandbox" --port "$port" --data "$tmp/sandbox" --market-open >"$tmp/ports.json" &
sandbox_pid=$!
trap 'kill "$sandbox_pid" 2>/dev/null; wait "$sandbox_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 300); do
  [ -s "$tmp/ports.json" ] && break
  kill -0 "$sandbox_pid" 2>/dev/null || { echo "velmora-sandbox did not start (is port $port free?)" >&2; exit 1; }
  sleep 0.1
done
cat >"$tmp/velmora.json" <<JSON
{
  "apiOrigin": "http://127.0.0.1:$port",
  "apiPublicPrefix": "/api/v1/public",
  "apiPrivatePrefix": "/api/v1/private",
  "fixedHeaderName": "x-client-channel",
  "deviceIdentityKey": "velmora-sandbox-device-key",
  "internetProbe": "127.0.0.1:$port",
  "trustedCaFile": "",
  "developerTools": false
}
JSON
for run in ${BENCH_RUNS:-1 2 3}; do
  # A fresh data folder each run: the default layout, nothing remembered.
  mkdir -p "$tmp/home$run"
  XDG_DATA_HOME="$tmp/home$run" XDG_CONFIG_HOME="$tmp/home$run" QT_QPA_PLATFORM=offscreen \
    VELMORA_CONFIG="$tmp/velmora.json" BENCH_USER=CUST01 BENCH_PASSWORD='Velmora#2026' \
    "$build/bin/bench_start"
done
