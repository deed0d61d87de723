#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, in build-asan/ unless BUILD_DIR says otherwise) and runs every test suite and fuzz replay in it.
# scripts/run.sh keeps the normal build in build/. BUILD_DIR=build BUILD_TYPE=RelWithDebInfo PARLANCE_SANITIZE=OFF
# runs the suites in the normal build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export BUILD_DIR="${BUILD_DIR:-build-asan}"
export BUILD_TYPE="${BUILD_TYPE:-Debug}"
export CMAKE_ARGS="-DPARLANCE_SANITIZE=${PARLANCE_SANITIZE:-ON} -DPARLANCE_BUILD_BENCH=OFF ${CMAKE_ARGS:-}"
./scripts/build.sh
cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j "$(nproc)" ${CTEST_ARGS:-}
