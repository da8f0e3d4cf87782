#!/usr/bin/env bash
# Takes the README's screenshot of the Win32 window: the window showing
# examples/ in merge order under Wine, on a private Xvfb screen, in a fresh
# 32-bit prefix set up for China (code page 936) whose Fonts folder holds
# Wine's own fonts (fonts-wine), so the frame's glyphs are real.
# Usage: scripts/screenshot-win32.sh [PATH_TO_win32_demo_window.exe]
#        (default: the windows build's)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

app=${1:-build/windows/tests/win32/win32_demo_window.exe}
if [ $# -eq 0 ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target win32_demo_window
fi
out=docs/screenshot-win32.png

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cleanup() {
  scripts/wine-run.sh --stop >/dev/null 2>&1 || true
  rm -rf "$work" "$WINEPREFIX".* /tmp/imgorder-demo
}
trap cleanup EXIT
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.1; done
  echo "timed out: $*" >&2
  return 1
}

# Debian's Wine does not look in its own font folder; the prefix's does.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

# A short, fixed path for the edit box to show: Z:\tmp\imgorder-demo\examples\.
shown=/tmp/imgorder-demo/examples
rm -rf "${shown%/*}"
mkdir -p "${shown%/*}"
cp -r examples "$shown"
scripts/wine-run.sh "$app" 'Z:\tmp\imgorder-demo\examples' </dev/null >/dev/null 2>&1 &
wait_for 600 test -s "$WINEPREFIX.display"
DISPLAY=":$(cut -d' ' -f1 "$WINEPREFIX.display")"
export DISPLAY
find_window() { window=$(xdotool search --name 'img拼合顺序排序工具' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for 600 find_window
sleep 2  # the pick, and the list drawn

# Wine draws the frame itself: the window's X window is the whole frame.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
import -window root -crop "${w}x${h}+${x}+${y}" +repage -colors 64 "PNG8:$out"
echo "$out: ${w}x${h}, $(stat -c %s "$out") bytes"
