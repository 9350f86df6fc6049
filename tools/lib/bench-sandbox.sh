# Sourced by the scripts that run the real terminal against a throw-away sandbox (bench figures,
# the soak run). bench_sandbox_start BUILD PORT TMP [sandbox arguments...] starts
# velmora-sandbox on loopback (PORT 0 picks a free one) with its data in TMP/sandbox, waits
# until it listens, sets sandbox_pid and sandbox_port, and writes the terminal's settings for it
# to TMP/velmora.json. The caller stops it (kill "$sandbox_pid").
bench_sandbox_start() {
  local build=$1 port=$2 tmp=$3
  shift 3
  mkdir -p "$tmp/sandbox"
  "$build/bin/velmora-sandbox" --port "$port" --data "$tmp/sandbox" --market-open "$@" \
    >"$tmp/ports.json" &
  sandbox_pid=$!
  for _ in $(seq 300); do
    [ -s "$tmp/ports.json" ] && break
    kill -0 "$sandbox_pid" 2>/dev/null || { echo "velmora-sandbox did not start (is port $port free?)" >&2; return 1; }
    sleep 0.1
  done
  sandbox_port=$(grep -o '"http":[0-9]*' "$tmp/ports.json" | cut -d: -f2)
  cat >"$tmp/velmora.json" <<JSON
{
  "apiOrigin": "http://127.0.0.1:$sandbox_port",
  "apiPublicPrefix": "/api/v1/public",
  "apiPrivatePrefix": "/api/v1/private",
  "fixedHeaderName": "x-client-channel",
  "deviceIdentityKey": "velmora-sandbox-device-key",
  "internetProbe": "127.0.0.1:$sandbox_port",
  "trustedCaFile": "",
  "developerTools": false
}
JSON
}
