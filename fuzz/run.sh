#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs over a normal build of the project (fuzz/focused) and runs each for
# FUZZ_SECONDS seconds (60 unless told), growing a working corpus in the build folder from the seeds in
# fuzz/corpus/<target>/ with the target's dictionary. A crash lands in <build folder>/crashes/ and stops that target.
# FUZZ_TARGETS names the targets (every target the focused build makes unless told); FUZZ_JOBS runs that many targets
# side by side (1 unless told; each target is one process, so keep it below the free cores). The figures of each run
# are in <build folder>/<target>.log. FUZZ_RUNS instead runs each target for that many executions (FUZZ_SECONDS then
# only if told, as a limit).
#   FUZZ_SECONDS=600 FUZZ_TARGETS="fuzz_chat_html fuzz_settings_file" ./fuzz/run.sh
#   FUZZ_SECONDS=3600 FUZZ_JOBS=4 ./fuzz/run.sh
#   FUZZ_RUNS=10000000 FUZZ_JOBS=4 ./fuzz/run.sh
#   FUZZ_RUNS=10000000 FUZZ_FORK=3 FUZZ_TARGETS=fuzz_provider_data ./fuzz/run.sh
# FUZZ_WORKERS runs that many processes of each target on its one corpus (libFuzzer picks up what the others find);
# FUZZ_RUNS is then shared among them, and the figures of worker k are in <target>.<k>.log (worker 1 in <target>.log).
#   FUZZ_RUNS=10000000 FUZZ_WORKERS=3 FUZZ_TARGETS=fuzz_chat_html ./fuzz/run.sh
# Needs clang (apt-get install clang) and the normal build's libraries (./scripts/build.sh makes them).
set -euo pipefail
cd "$(dirname "$0")/.."
normal="${PARLANCE_BUILD:-$PWD/build}"
out="${FUZZ_BUILD_DIR:-$PWD/build-fuzz-focused}"
runs="${FUZZ_RUNS:-}"
if [ -n "$runs" ]; then seconds="${FUZZ_SECONDS:-0}"; else seconds="${FUZZ_SECONDS:-60}"; fi
jobs="${FUZZ_JOBS:-1}"
workers="${FUZZ_WORKERS:-1}"
if [ ! -e "$normal/lib/libparlance.so" ]; then
  cmake -S . -B "$normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$normal" -j "${JOBS:-3}" --target parlance
fi
CC=clang CXX=clang++ cmake -S fuzz/focused -B "$out" -DPARLANCE_BUILD="$normal" >/dev/null
targets="${FUZZ_TARGETS:-$(sed -n 's/^focused_fuzzer(\(fuzz_[a-z0-9_]*\) .*/\1/p' fuzz/focused/CMakeLists.txt | tr '\n' ' ')}"
# shellcheck disable=SC2086
cmake --build "$out" -j "${JOBS:-3}" --target $targets
mkdir -p "$out/crashes"
# The targets that write files (the settings file's) do so in TMPDIR: a memory file system where there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local target="$1"
  local corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  local dict="fuzz/dict/${target#fuzz_}.dict"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$target-")
  [ -n "$runs" ] && args+=(-runs="$(( (runs + workers - 1) / workers ))")
  [ -e "$dict" ] && args+=(-dict="$dict")
  # Options of a target's own (fuzz/focused/<target>.options: one libFuzzer flag a line, # starts a comment; a line
  # "asan:<option>" goes to AddressSanitizer instead).
  local options="fuzz/focused/$target.options"
  # Crashes found are replayed through the sanitizer build (fuzz_<name>_replay) for whole stacks, so a run records
  # no allocation stacks of its own and keeps freed memory out of use only briefly: the sanitizer's quarantine of
  # 256 MB, filled input after input, has every allocation touch fresh pages. Together twice the speed or more.
  local asan="malloc_context_size=0:quarantine_size_mb=16:${ASAN_OPTIONS:-}:leak_check_at_exit=0"
  if [ -e "$options" ]; then
    while read -r option; do
      case "$option" in
        asan:*) asan="$asan:${option#asan:}" ;;
        *) args+=("$option") ;;
      esac
    done < <(grep -v '^ *\(#\|$\)' "$options")
  fi
  # FUZZ_FORK spreads each target over that many processes (libFuzzer's -fork; the executions are counted together).
  [ -n "${FUZZ_FORK:-}" ] && args+=(-fork="$FUZZ_FORK")
  local status=0 worker logs=() pids=()
  for ((worker = 1; worker <= workers; worker++)); do
    local log="$out/$target.log"
    [ "$worker" -gt 1 ] && log="$out/$target.$worker.log"
    logs+=("$log")
    ASAN_OPTIONS="$asan" "$out/bin/$target" "${args[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
  # The figures go out in one piece, so that those of targets ending together do not interleave.
  local figures
  figures="$(
    if [ -n "$runs" ]; then echo "== $target ($runs executions)"; else echo "== $target ($seconds s)"; fi
    [ "$status" -eq 0 ] || echo "$target stopped: see ${logs[*]}"
    for log in "${logs[@]}"; do
      [ "$workers" -gt 1 ] && echo "-- ${log##*/}"
      grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
        "$log" || true
    done
    [ "$workers" -gt 1 ] && awk '/^stat::number_of_executed_units/ { sum += $2 }
                                 END { print "executions of all workers:", sum }' "${logs[@]}"
    # In fork mode the last line of figures holds the executions of all its processes.
    [ -n "${FUZZ_FORK:-}" ] && { grep -E '^#[0-9]+: cov:' "$out/$target.log" | tail -1; tail -2 "$out/$target.log"; } || true
  )"
  echo "$figures"
}

running=0
for target in $targets; do
  if [ "$jobs" -le 1 ]; then
    run_one "$target"
    continue
  fi
  # Each target reports when it ends; at most FUZZ_JOBS run at once.
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
