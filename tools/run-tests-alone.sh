#!/usr/bin/env bash
# Runs every test program in <build>/tests/bin on its own, the way a developer starts one by hand:
# from an empty temporary folder, with an empty home and nothing in the environment but PATH and
# HOME (no CTest variables, no display). Prints one line per failing program and its output's
# tail, and exits non-zero if any failed.
#
# Usage: tools/run-tests-alone.sh [build folder] [name filter (grep -E)]
#   VELMORA_ALONE_JOBS=N   programs run side by side (default 4)
#   VELMORA_ALONE_TIMEOUT=S  seconds before a program counts as hung (default 600)
#
# The credential-store programs (test_keychain_store, test_secret_scan) want a D-Bus session with a
# keyring, as CTest gives them: they run inside dbus-run-session with a throw-away keyring
# (tests/session/run_with_keyring.sh); test_keychain_store also runs once with no session bus.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
filter=${2:-.}
bin=$build/tests/bin
jobs=${VELMORA_ALONE_JOBS:-4}
limit=${VELMORA_ALONE_TIMEOUT:-600}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

keyring_programs=" test_keychain_store test_secret_scan "

run_one() { # <program> <label> [wrapper...]
  local prog=$1 label=$2
  shift 2
  local scratch
  scratch=$(mktemp -d)
  mkdir -p "$scratch/home" "$scratch/cwd"
  local rc args=()
  for a in "$@"; do
    [ "$a" = KEYRING_HOME ] && a=$scratch/keyring
    args+=("$a")
  done
  set -- "${args[@]}"
  (cd "$scratch/cwd" && env -i PATH="$PATH" HOME="$scratch/home" \
    timeout -k 10 "$limit" "$@" "$bin/$prog") >"$scratch/out" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "pass $label" >"$results/$label"
  else
    { echo "FAIL $label (exit $rc)"; tail -n 25 "$scratch/out" | sed 's/^/    /'; } >"$results/$label"
  fi
  rm -rf "$scratch"
}
export -f run_one
export bin limit results here

list() {
  for path in "$bin"/test_*; do
    [ -x "$path" ] || continue
    name=$(basename "$path")
    echo "$name" | grep -Eq -- "$filter" || continue
    if [[ $keyring_programs == *" $name "* ]]; then
      echo "$name $name+keyring dbus-run-session -- sh $here/tests/session/run_with_keyring.sh KEYRING_HOME"
      [ "$name" = test_keychain_store ] && echo "$name $name+no-bus"
    else
      echo "$name $name"
    fi
  done
}

list | xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$@"'

failed=0
total=0
for f in "$results"/*; do
  [ -e "$f" ] || continue
  total=$((total + 1))
  if grep -q '^FAIL' "$f"; then
    failed=$((failed + 1))
    cat "$f"
  fi
done
echo "$((total - failed)) of $total runs passed alone"
[ $failed -eq 0 ]
