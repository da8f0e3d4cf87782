#!/usr/bin/env bash
# Installs the Windows build into a scratch folder, as the zip is made, and
# checks that it holds what a user can use and nothing else, with the readme
# in the form Notepad shows right (UTF-8 with a byte-order mark, CRLF).
# Usage: windows_package_test.sh BUILD_DIR
. "$(dirname "$0")/../support/scratch_install.sh"

expected=$'LICENSE\nimgorder-cli.exe\nimgorder.exe\n使用说明.txt'
actual=$(cd "$prefix" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "the package holds:"$'\n'"$actual"

readme=$prefix/使用说明.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "使用说明.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "使用说明.txt is not UTF-8"
lines=$(tr -cd '\n' <"$readme" | wc -c)
crlf=$(grep -c $'\r$' "$readme")
if [ "$lines" -eq 0 ] || [ "$lines" -ne "$crlf" ]; then fail "使用说明.txt: $crlf of $lines lines end in CRLF"; fi
[ -z "$(tail -c 1 "$readme" | tr -d '\n')" ] || fail "使用说明.txt does not end with a line end"
grep -q 'MIT License' "$prefix/LICENSE" || fail "LICENSE is not the MIT licence"
echo "package: LICENSE, imgorder-cli.exe, imgorder.exe, 使用说明.txt ($lines CRLF lines)"
