#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan, coverage probes in every library) and
# runs them.
#   tools/fuzz.sh seeds        each target once over its seed corpus (what the tests run)
#   tools/fuzz.sh run [N]      each target for N runs (10 million unless told), growing a working
#                              corpus under the build folder; prints runs, coverage and crashes
# VELMORA_FUZZ_BUILD_DIR names the build folder (build-fuzz), VELMORA_JOBS the build jobs (2),
# VELMORA_FUZZ_TARGETS a blank-separated subset of targets, VELMORA_FUZZ_SECONDS a time limit per
# target for "run", VELMORA_FUZZ_WORKERS how many processes fuzz one target side by side over
# its one working corpus (1); the N runs are shared out between them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-seeds}
runs=${2:-10000000}
build=${VELMORA_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${VELMORA_JOBS:-2}
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed" >&2; exit 2; }

# Each target with the folder that holds its seed corpus.
declare -A corpus=(
  [fuzz_feed_frame]=fuzz/connections/corpus
  [fuzz_order_status]=fuzz/orders/corpus
  [fuzz_rest_replies]=fuzz/core/corpus
  [fuzz_preferences]=fuzz/workspace/corpus
  [fuzz_sandbox_order_text]=fuzz/sandbox/corpus
)
targets=${VELMORA_FUZZ_TARGETS:-${!corpus[*]}}
# The longest input a target is given in "run". Every REST reader's paths are reached by replies of
# a few kilobytes; longer ones only add rows, and at 64 KB the runs are several times fewer.
declare -A max_len=([fuzz_rest_replies]=4096)

# UBSan's "function" check is left out: clang 14 cannot build it with coverage probes into
# coroutines ("Cannot represent a difference across sections").
lib_flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$lib_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The preference target writes a file for every input; on a disk that costs more than the reading
# it is there to test, so its scratch folder goes to memory where the machine has one.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
workers=${VELMORA_FUZZ_WORKERS:-1}
status=0
for t in $targets; do
  bin=$build/fuzz/bin/$t
  seeds=${corpus[$t]}
  case $mode in
    seeds)
      # Every seed file once; a crash or sanitizer report fails the run.
      if ! "$bin" -runs=1 $(find "$seeds" -type f | sort) >"$build/$t.seeds.log" 2>&1; then
        echo "FAIL $t (see $build/$t.seeds.log)"; status=1
      else
        echo "ok   $t: $(find "$seeds" -type f | wc -l) seeds"
      fi
      ;;
    run)
      work=$build/corpus/$t
      mkdir -p "$work" "$build/crashes/$t"
      log=$build/$t.run.log
      logs=$build/logs/$t
      rm -rf "$logs" && mkdir -p "$logs"
      start=$(date +%s)
      # Crash files of earlier runs stay for their fix; this run reports only its own.
      stamp=$build/crashes/$t.run-start
      touch "$stamp"
      flags=(-max_total_time="${VELMORA_FUZZ_SECONDS:-0}" -max_len="${max_len[$t]:-65536}" -timeout=10
             -print_final_stats=1 -artifact_prefix="$(pwd)/$build/crashes/$t/")
      if [ "$workers" -le 1 ]; then
        "$bin" -runs="$runs" "${flags[@]}" "$work" "$seeds" >"$log" 2>&1 || status=1
        cp "$log" "$logs/fuzz-0.log"
      else
        # Each worker is its own process (libFuzzer's -jobs), writing fuzz-<n>.log in the
        # current folder; all of them grow and read the one working corpus.
        per=$(( (runs + workers - 1) / workers ))
        root=$(pwd)
        (cd "$logs" && "$root/$bin" -jobs="$workers" -workers="$workers" -runs="$per" \
            "${flags[@]}" "$root/$work" "$root/$seeds" >"$root/$log" 2>&1) || status=1
      fi
      secs=$(( $(date +%s) - start ))
      done_runs=$(cat "$logs"/fuzz-*.log | grep -o 'stat::number_of_executed_units: *[0-9]*' |
        grep -o '[0-9]*$' | awk '{s += $1} END {print s + 0}')
      cov=$(cat "$logs"/fuzz-*.log | grep -o 'cov: [0-9]*' | sort -t' ' -k2 -n | tail -1 || true)
      crashes=$(find "$build/crashes/$t" -type f -newer "$stamp" | wc -l)
      reports=$(cat "$logs"/fuzz-*.log | grep -c 'ERROR: AddressSanitizer\|runtime error:' || true)
      [ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ] || status=1
      echo "$t: ${done_runs} runs in ${secs}s by ${workers} worker(s), ${cov:-cov: ?}, corpus $(find "$work" -type f | wc -l), crashes ${crashes}, sanitizer reports ${reports}"
      ;;
    *) echo "usage: tools/fuzz.sh seeds | run [runs]" >&2; exit 2 ;;
  esac
done
exit $status
