#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client signed out against the simulated provider.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
# The web engine refuses its sandbox when it runs as root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X server (nothing will be visible)." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD_DIR/bin/halvor-parlance" "$@"
fi
exec "$BUILD_DIR/bin/halvor-parlance" "$@"
