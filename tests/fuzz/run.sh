#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset `fuzz`: ASan and UBSan on)
# and runs each for FUZZ_SECONDS (default 20), two at a time, from the seeds in
# tests/fuzz/corpus. Any finding fails; its input is kept in build/fuzz/findings.
# Without clang and libFuzzer it says so and succeeds: the fuzzing is skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-20}
targets=(name_key name_conversion text_to_integer row_ordering folder_listing)
declare -A max_len=([name_key]=512 [name_conversion]=512 [text_to_integer]=64 [row_ordering]=1024 [folder_listing]=512)

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: skipped: no clang++ with libFuzzer (scripts/install-deps.sh installs clang and libclang-rt-14-dev)" >&2
  exit 0
fi

jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

out=build/fuzz
rm -rf "$out/findings" "$out/logs"
mkdir -p "$out/findings" "$out/logs"
export LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local target=$1
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  mkdir -p "$out/corpus/$target"
  "$out/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$target]}" -len_control=0 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" "$out/corpus/$target" "tests/fuzz/corpus/$target" \
    >"$out/logs/$target.log" 2>&1
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  if run "$target"; then echo ok; else echo failed; fi >"$out/logs/$target.status" &
done
wait

failed=()
for target in "${targets[@]}"; do
  [ "$(cat "$out/logs/$target.status")" = ok ] || failed+=("$target")
  echo "fuzz: $target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$out/logs/$target.log" || echo 'stopped early')" >&2
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "== fuzz finding in $target ==" >&2
    tail -n 40 "$out/logs/$target.log" >&2
  done
  echo "fuzz: findings kept in $out/findings; replay one with $out/tests/fuzz/<target>_fuzz <file>" >&2
  exit 1
fi
echo "fuzz: no findings" >&2
