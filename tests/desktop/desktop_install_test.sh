#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the programs, the
# desktop entry and the icon land where desktop environments look, and that
# the entry is valid and starts the program on the chosen folder.
# Usage: desktop_install_test.sh BUILD_DIR
. "$(dirname "$0")/../support/scratch_install.sh"

for program in imgorder imgorder-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
done
grep -q 'MIT License' "$prefix/share/doc/imgorder/LICENSE" || fail "no licence at share/doc/imgorder"
entry=$prefix/share/applications/imgorder.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/imgorder.svg
[ -f "$entry" ] || fail "no desktop entry at share/applications"
[ -f "$icon" ] || fail "no icon at share/icons/hicolor/scalable/apps"
grep -q '<svg' "$icon" || fail "the icon is not an SVG image"

grep -qx 'Exec=imgorder %f' "$entry" || fail "the entry does not pass the folder: $(grep ^Exec= "$entry")"
grep -qx 'Icon=imgorder' "$entry" || fail "the entry does not name the installed icon"
grep -q '^Name=' "$entry" && grep -q '^Name\[zh_CN\]=' "$entry" || fail "the entry lacks its English or Chinese name"

if command -v desktop-file-validate >/dev/null 2>&1; then
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
  echo "desktop-file-validate: no remarks"
else
  fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
fi
echo "installed: bin/imgorder, bin/imgorder-cli, the desktop entry, the icon and the licence"
