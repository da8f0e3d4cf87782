#!/usr/bin/env bash
# Times the whole lister on a folder of N (default 100000) files: a timed
# run of the optimised binary, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
cmake --preset release >/dev/null
cmake --build --preset release --target imgorder-cli >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
(cd "$folder" && seq -f "coat%06gb_cap01a.img" 1 "$count" | xargs touch)
for run in 1 2 3; do
  /usr/bin/time -f "run $run: %e s, %M KiB" build/release/cli/imgorder-cli --details "$folder" >/dev/null
done
