#!/usr/bin/env bash
# Builds everything and runs every test twice: a normal debug build, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Then fuzzes each
# libFuzzer target for a while (skipped without clang).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
for preset in dev asan; do
  echo "== $preset ==" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

tests/fuzz/run.sh
