#!/usr/bin/env bash
# Runs a GoogleTest binary as nobody. Root ignores file permissions, so the
# cases that need them skip under root; here they must run, and pass.
# Exits 77 (skipped) when not root: such a user ran those cases already.
set -uo pipefail
binary=$1
shift

if [ "$(id -u)" != 0 ]; then
  echo "not root: the permission cases ran as this user"
  exit 77
fi
if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "setpriv or the user nobody is missing"
  exit 77
fi

# The build tree may be closed to nobody: a copy of the binary in a folder
# it can read, and a temp folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$binary" "$work/tests"
mkdir "$work/tmp"
chown nobody:"$(id -gn nobody)" "$work/tmp"

output=$(cd "$work/tmp" && TMPDIR="$work/tmp" \
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$work/tests" "$@" 2>&1)
status=$?
echo "$output"
if [ "$status" != 0 ]; then exit "$status"; fi
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "a case still skipped as nobody"
  exit 1
fi
