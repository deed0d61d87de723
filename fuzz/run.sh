#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs over a normal build of the project (fuzz/focused) and runs each for
# FUZZ_SECONDS seconds (60 unless told), growing a working corpus in the build folder from the seeds in
# fuzz/corpus/<target>/ with the target's dictionary. A crash lands in <build folder>/crashes/ and stops that target.
#   FUZZ_SECONDS=600 FUZZ_TARGETS="fuzz_chat_html fuzz_settings_file" ./fuzz/run.sh
# Needs clang (apt-get install clang) and the normal build's libraries (./scripts/build.sh makes them).
set -euo pipefail
cd "$(dirname "$0")/.."
normal="${PARLANCE_BUILD:-$PWD/build}"
out="${FUZZ_BUILD_DIR:-$PWD/build-fuzz-focused}"
seconds="${FUZZ_SECONDS:-60}"
targets="${FUZZ_TARGETS:-fuzz_instance_message fuzz_dorn_link fuzz_verification_stream fuzz_chat_html fuzz_qml_logger fuzz_settings_file}"
if [ ! -e "$normal/lib/libparlance.so" ]; then
  cmake -S . -B "$normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$normal" -j "${JOBS:-3}" --target parlance
fi
CC=clang CXX=clang++ cmake -S fuzz/focused -B "$out" -DPARLANCE_BUILD="$normal" >/dev/null
cmake --build "$out" -j "${JOBS:-3}"
mkdir -p "$out/crashes"
for target in $targets; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  dict="fuzz/dict/${target#fuzz_}.dict"
  args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$target-")
  [ -e "$dict" ] && args+=(-dict="$dict")
  echo "== $target ($seconds s)"
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:leak_check_at_exit=0" "$out/bin/$target" "${args[@]}" "$corpus" "fuzz/corpus/$target" >"$out/$target.log" 2>&1 || echo "$target stopped: see $out/$target.log"
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$out/$target.log" || true
done
