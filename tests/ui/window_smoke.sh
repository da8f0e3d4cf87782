#!/usr/bin/env bash
# Starts the real program on a virtual X display, checks that its window shows
# with its title and fixed size, closes it with Esc and expects a clean exit.
# Usage: window_smoke.sh PATH_TO_IMGORDER
set -u

app=$1
title='img拼合顺序排序工具'

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: smoke test skipped"
  exit 77
fi
for tool in xwininfo xprop xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is missing (Debian packages x11-utils and xdotool)"
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# -displayfd picks a free display number and writes it once the server is ready.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$work/display"; }
wait_for 100 display_ready || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {
  window=$(xwininfo -root -tree | grep -F "\"$title\"" | awk '{print $1}' | head -n 1)
  [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'
}
wait_for 150 find_window || fail "no mapped window titled $title"

name=$(xprop -id "$window" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "title: $name"

info=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
{ [ "$width" -ge 300 ] && [ "$width" -le 330 ] && [ "$height" -ge 320 ] && [ "$height" -le 370 ]; } ||
  fail "size ${width}x${height}"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: $width by $height" <<<"$hints" && grep -q "maximum size: $width by $height" <<<"$hints" ||
  fail "window can be resized: $hints"
echo "window $window \"$title\" ${width}x${height}, fixed size"

xdotool windowfocus --sync "$window" key Escape
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 150 app_ended || fail "Esc did not end the program"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status"
echo "closed with Esc, exit status 0"
