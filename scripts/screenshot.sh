#!/usr/bin/env bash
# Takes the README's screenshot: the window showing examples/ in merge order,
# under Xvfb and openbox, with the pointer resting on a row so that its
# tooltip says why the row stands there.
# Usage: scripts/screenshot.sh [PATH_TO_IMGORDER] (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

app=${1:-build/release/ui/imgorder}
if [ $# -eq 0 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target imgorder
fi
out=docs/screenshot.png

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work" /tmp/imgorder-demo
}
trap cleanup EXIT
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.1; done
  echo "timed out: $*" >&2
  return 1
}

: >"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 100 grep -q '^[0-9]' "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
openbox --sm-disable --config-file /dev/null 2>/dev/null &
pids+=($!)
wait_for 100 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

# A short, fixed path for the edit box to show.
shown=/tmp/imgorder-demo/examples
rm -rf "${shown%/*}"
mkdir -p "${shown%/*}"
cp -r examples "$shown"
"$app" "$shown" &
pids+=($!)
find_window() { window=$(xdotool search --name 'img拼合顺序排序工具' | head -n 1); [ -n "$window" ]; }
wait_for 100 find_window
sleep 1  # the pick, and the centring once the frame is known

# The frame is the window's ancestor just below the root.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame=$window
for _ in 1 2 3 4 5 6 7 8; do
  parent=$(xwininfo -tree -id "$frame" | awk '/Parent window id:/ {print $4}')
  [ "$((parent))" -eq "$((root))" ] && break
  frame=$parent
done
geometry=$(xwininfo -id "$frame")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")

# Rest the pointer on the third row until its tooltip shows.
xdotool mousemove --window "$window" 90 72
sleep 1.5

import -window root -crop "${w}x${h}+${x}+${y}" +repage -colors 64 "PNG8:$out"
echo "$out: ${w}x${h}, $(stat -c %s "$out") bytes"
