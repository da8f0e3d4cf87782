#!/usr/bin/env bash
# The lister's name order follows the collation locale as POSIX resolves it:
# LC_ALL, then LC_COLLATE, then LANG (not LC_MESSAGES).
# Usage: collation_follows_lc_collate.sh LISTER
set -euo pipefail
lister=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Pinyin puts 啊 (a) before 亍 (chu); code points put 亍 first.
for name in 亍.img 啊.img b.img A.img; do : >"$folder/$name"; done

order() { env -i "$@" "$lister" --column 1 --ascending "$folder" | cut -f2 | tr '\n' ' '; }
chinese=$(order LC_ALL=zh_CN.UTF-8)
posix=$(order LC_ALL=C)
[ "$chinese" != "$posix" ] || { echo "the fixture does not tell the locales apart: $chinese"; exit 1; }

status=0
check() {
  local expected=$1 actual
  shift
  actual=$(order "$@")
  if [ "$actual" != "$expected" ]; then
    echo "$*: got '$actual', expected '$expected'"
    status=1
  fi
}
check "$chinese" LANG=C LC_COLLATE=zh_CN.UTF-8
check "$chinese" LANG=zh_CN.UTF-8
check "$chinese" LANG=C LC_MESSAGES=C LC_COLLATE=zh_CN.UTF-8
check "$posix" LANG=zh_CN.UTF-8 LC_COLLATE=C
check "$posix" LC_ALL=C LC_COLLATE=zh_CN.UTF-8
check "$posix" LANG=C LC_MESSAGES=zh_CN.UTF-8
exit "$status"
