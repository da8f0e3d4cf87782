#!/usr/bin/env bash
# Builds the optimised program and starts the window. With a folder argument
# and no display, lists that folder with the command-line lister instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -gt 0 ]; then
  exec build/release/cli/imgorder-cli "$@"
fi
exec build/release/ui/imgorder "$@"
