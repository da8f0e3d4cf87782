#!/usr/bin/env bash
# The Linux lister and imgorder-cli.exe under Wine must give the same merge
# order, byte for byte, for a folder of names that code page 936 can hold,
# both set up for China (the Wine wrapper sets Windows up so).
# Usage: same_order_as_windows.sh LINUX_LISTER WINDOWS_LISTER.exe WINE_RUN
set -euo pipefail
linux=$1 windows=$2 wine_run=$3
if [ ! -x "$linux" ]; then
  echo "no Linux lister at $linux (build the dev preset first)"
  exit 77
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for name in cap0001a.img Cap0002b.IMG coat0003c.img 时装cap0004a.img 时装coat0005b.img \
  hair0006a.img Hair0006a.img face0008a.img belt0009a.img pants0010a.img shoes0011a.img \
  weapon.img 无名.img 测试cap.img zz.img ab_cd0001a.img 0001.img body1.img 鞋shoes0002a.img \
  中文.img 啊.img 亍.img Zcap01a.img a.img "a'.img" a-.img a1.img a_b.img a.b.img "co-op cap.img" notes.txt; do
  : >"$folder/$name"
done
mkdir "$folder/sub.img"
windows_folder="Z:${folder//\//\\}"

status=0
for options in "" "--details" "--ascending" "--column 1" "--column 1 --ascending" "--column 0"; do
  # shellcheck disable=SC2086
  expected=$(LC_ALL=zh_CN.UTF-8 "$linux" $options "$folder")
  # shellcheck disable=SC2086
  actual=$("$wine_run" "$windows" $options "$windows_folder")
  if [ "$expected" != "$actual" ]; then
    echo "options '$options': the orders differ"
    diff <(echo "$expected") <(echo "$actual") || true
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "same order for every option set"
exit "$status"
