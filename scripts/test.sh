#!/usr/bin/env bash
# Builds everything and runs every test: a normal debug build, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the 32-bit Windows
# build, whose tests run under Wine (after the debug build: one of them
# compares the two listers). Then fuzzes each libFuzzer target for a while
# (skipped without clang).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== format ==" >&2
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
for preset in dev asan; do
  echo "== $preset ==" >&2
  cmake --preset "$preset" -DIMGORDER_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== windows ==" >&2
cmake --preset windows -DIMGORDER_WERROR=ON >/dev/null
# Wine's server and its screen (started by test discovery already) outlive
# the tests unless stopped.
trap 'scripts/wine-run.sh --stop build/windows' EXIT
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"

tests/fuzz/run.sh
