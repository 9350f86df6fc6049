#!/usr/bin/env bash
# Start figures of the real terminal: starts the sandbox back office on loopback (plain http on
# BENCH_SANDBOX_PORT, 8776 unless set, state thrown away), then the terminal offscreen three times
# through bench_start, which signs in as CUST01 and prints the first-frame time and the resident
# memory after sign-in. With BENCH_DISPLAY set (":38"), the terminal runs on that X server
# instead, and bench_start also gives the memory on the sign-in page and the graphics and
# web-engine libraries mapped at both times; it fails when a web-engine library is mapped
# before the first web page. BENCH_ARGS go to the program ("--page-set" for the page set);
# BENCH_WEB_PAGE=1 then opens Fund Deposit and gives the time its web view took to show.
# Usage: bash bench/start/start_figures.sh [build dir]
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
  if [ -n "${BENCH_DISPLAY:-}" ]; then
    screen=(env QT_QPA_PLATFORM=xcb DISPLAY="$BENCH_DISPLAY" BENCH_SIGN_IN_PAGE=1)
  else
    screen=(env QT_QPA_PLATFORM=offscreen)
  fi
  "${screen[@]}" XDG_DATA_HOME="$tmp/home$run" XDG_CONFIG_HOME="$tmp/home$run" \
    VELMORA_CONFIG="$tmp/velmora.json" BENCH_USER=CUST01 BENCH_PASSWORD='Velmora#2026' \
    "$build/bin/bench_start" ${BENCH_ARGS:-}
done
