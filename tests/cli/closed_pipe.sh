#!/usr/bin/env bash
# The real lister into a pipe whose reader stops after one line: the status
# the README gives (2), and not a word on stderr, whether the lister's parent
# left SIGPIPE alone or ignored it.
set -u
lister=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/big"
# Far more output than a pipe holds, so the lister is still writing when `head` leaves.
(cd "$dir/big" && seq -f '(cap)cap%05g_a_long_name.img' 6000 | xargs touch)

failed=0
for disposition in default ignore; do
  if [ "$disposition" = ignore ]; then trap '' PIPE; fi
  "$lister" "$dir/big" 2>"$dir/err" | head -n 1 >"$dir/first"
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 2 ] || [ -s "$dir/err" ] || [[ "$(cat "$dir/first")" != 1$'\t'"(cap)cap"*.img ]]; then
    echo "SIGPIPE $disposition: status $status, first line '$(cat "$dir/first")', stderr:"
    cat "$dir/err"
    failed=1
  fi
done
exit $failed
