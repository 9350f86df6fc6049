#!/usr/bin/env bash
# Installs what is missing, builds, starts the local sandbox back office and the terminal against
# it, and stops the sandbox when the terminal ends.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
# VELMORA_NO_BUILD=1 runs what the build folder holds (the checks that drive a built terminal).
if [ -z "${VELMORA_NO_BUILD:-}" ]; then
  bash tools/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
# The sandbox back office on loopback: https (8443 unless set) with a throw-away certificate, socket ports
# picked free and announced in its ports line, state kept between runs. It stops with the terminal.
# VELMORA_SANDBOX_PORT moves the https port, so two copies can run side by side; VELMORA_OFFER_UPDATE
# makes it offer that version as newer.
port=${VELMORA_SANDBOX_PORT:-8443}
sandbox_tmp=$(mktemp -d)
sandbox_pid=
stop_sandbox() {
  if [ -n "$sandbox_pid" ]; then
    kill "$sandbox_pid" 2>/dev/null || true
    wait "$sandbox_pid" 2>/dev/null || true
  fi
  rm -rf "$sandbox_tmp"
}
trap stop_sandbox EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" \
  -keyout "$sandbox_tmp/key.pem" -out "$sandbox_tmp/cert.pem" >/dev/null 2>&1
state=${XDG_STATE_HOME:-$HOME/.local/state}/velmora-sandbox
mkdir -p "$state"
"$build/bin/velmora-sandbox" --tls "$sandbox_tmp/cert.pem" "$sandbox_tmp/key.pem" --port "$port" \
  --data "$state" --config assets/config/velmora.json --market-open \
  ${VELMORA_OFFER_UPDATE:+--offer-update "$VELMORA_OFFER_UPDATE"} >"$sandbox_tmp/ports.json" &
sandbox_pid=$!
for _ in $(seq 300); do
  [ -s "$sandbox_tmp/ports.json" ] && break
  kill -0 "$sandbox_pid" 2>/dev/null || { echo "velmora-sandbox did not start (is port $port free?)" >&2; exit 1; }
  sleep 0.1
done
[ -s "$sandbox_tmp/ports.json" ] || { echo "velmora-sandbox gave no ports line" >&2; exit 1; }
echo "velmora-sandbox: $(cat "$sandbox_tmp/ports.json")"
# This throw-away file alone carries a socket-log key, so that the page set's hidden log entry can
# be tried against the demo; the installed settings carry none.
cat >"$sandbox_tmp/velmora.json" <<EOF
{
  "apiOrigin": "https://127.0.0.1:$port",
  "apiPublicPrefix": "/api/v1/public",
  "apiPrivatePrefix": "/api/v1/private",
  "fixedHeaderName": "x-client-channel",
  "deviceIdentityKey": "velmora-sandbox-device-key",
  "internetProbe": "127.0.0.1:$port",
  "trustedCaFile": "$sandbox_tmp/cert.pem",
  "developerTools": false,
  "webPageOrigins": ["https://127.0.0.1:$port"],
  "kycUpdateUrl": "https://127.0.0.1:$port/pages/kyc",
  "storeLookupOrigin": "https://127.0.0.1:$port",
  "socketLogAccessKey": "velmora-sandbox-socket-log-key"
}
EOF
# The embedded browser has its own certificate store: it takes the throw-away certificate by its
# public key, for this run only (the terminal's own connections trust it through trustedCaFile).
spki=$(openssl x509 -in "$sandbox_tmp/cert.pem" -pubkey -noout | openssl pkey -pubin -outform der \
  | openssl dgst -sha256 -binary | base64)
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --ignore-certificate-errors-spki-list=$spki"
VELMORA_CONFIG="$sandbox_tmp/velmora.json" "$build/bin/velmora" "$@"
