#!/usr/bin/env bash
# The soak run: the sandbox back office on loopback at 20 times its market speed, then the real
# terminal offscreen through soak_probe, signed in as CUST01 with the default layout plus the
# four log windows, Account Position and the Message Window, for [minutes] (60 unless told);
# then the page set for as long. Each prints its memory and UI busy-share figures and fails
# (exit 3) when a goal is missed.
# Usage: tools/soak.sh [minutes] (VELMORA_BUILD_DIR names the build folder, build unless set;
# SOAK_SANDBOX_PORT the sandbox's port, 8690 unless set, 0 for a free one; SOAK_SAMPLE_S seconds
# between samples; SOAK_ONLY one screen set)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
build=${VELMORA_BUILD_DIR:-build}
port=${SOAK_SANDBOX_PORT:-8690}
tmp=$(mktemp -d)
sandbox_pid=
trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
. tools/lib/bench-sandbox.sh
bench_sandbox_start "$build" "$port" "$tmp" --speed 20
panels="Outstanding Logs|Daily Trading Logs|Daily Activity Logs|Consolidated Trade Logs"
panels="$panels|Account Position|Message Window"
status=0
run() { # name, panels, extra arguments
  local name=$1 open=$2
  shift 2
  mkdir -p "$tmp/home-$name"
  echo "soak: $name, $minutes minutes"
  XDG_DATA_HOME="$tmp/home-$name" XDG_CONFIG_HOME="$tmp/home-$name" QT_QPA_PLATFORM=offscreen \
    VELMORA_CONFIG="$tmp/velmora.json" BENCH_USER=CUST01 BENCH_PASSWORD='Velmora#2026' \
    SOAK_MINUTES="$minutes" SOAK_PANELS="$open" SOAK_SAMPLES="${SOAK_SAMPLES_DIR:-$tmp}/$name.samples" \
    "$build/bin/soak_probe" "$@" || {
    code=$?
    # A short run (the tests') shows the figures but judges only that the terminal ran: a minute
    # on a loaded machine is too short for the slopes to mean anything.
    if [ "$code" -eq 3 ] && [ -n "${SOAK_FIGURES_ONLY:-}" ]; then
      echo "soak: goals not judged in a short run"
    else
      status=$code
    fi
  }
  kill -0 "$sandbox_pid" 2>/dev/null || { echo "soak: the sandbox stopped" >&2; exit 1; }
}
# SOAK_ONLY=desktop or SOAK_ONLY=page-set runs one screen set (two runs side by side halve the wait).
[ "${SOAK_ONLY:-desktop}" = desktop ] && run desktop "$panels"
[ "${SOAK_ONLY:-page-set}" = page-set ] && run page-set "" --page-set
exit "$status"
