#!/usr/bin/env bash
# Starts the real program on a virtual X display under a real window manager
# (openbox), with a folder to pick at start. Checks that the pick runs (the
# folder holds no .img file, so the no-files box appears), that the window
# shows with its title, fixed size and fixed frame, centred with its frame,
# keeps it on top with the check box, then closes it with Esc and expects a
# clean exit.
# Usage: window_smoke.sh PATH_TO_IMGORDER
set -u

app=$1
title='img拼合顺序排序工具'

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: smoke test skipped"
  exit 77
fi
for tool in xwininfo xprop xdotool openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is missing (Debian packages x11-utils, xdotool and openbox)"
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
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
screen_width=1024
screen_height=768
Xvfb -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$work/display"; }
wait_for 100 display_ready || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_ready || fail "openbox did not start"

mkdir "$work/no-img"
touch "$work/no-img/notes.txt"
"$app" "$work/no-img" >"$work/app.log" 2>&1 &
app_pid=$!

# The folder from the command line is picked at start: it holds no .img file.
find_box() { box=$(xdotool search --name '^ $' 2>/dev/null | head -n 1); [ -n "$box" ]; }
wait_for 150 find_box || fail "no message box for the folder given at start"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key --window "$box" Return
box_gone() { ! xdotool search --name '^ $' >/dev/null 2>&1; }
wait_for 50 box_gone || fail "the message box did not close"
echo "the folder given at start was picked (no-files box shown and closed)"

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

# Close and move only: no resize handles, no minimise or maximise, no menu icon.
motif=$(xprop -id "$window" _MOTIF_WM_HINTS)
[ "$motif" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0xa, 0x0, 0x0" ] || fail "frame hints: $motif"
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for wanted in CLOSE MOVE; do
  grep -q "_NET_WM_ACTION_$wanted\b" <<<"$actions" || fail "cannot $wanted: $actions"
done
for unwanted in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  grep -q "_NET_WM_ACTION_$unwanted\b" <<<"$actions" && fail "window manager allows $unwanted: $actions"
done
echo "frame: close and move only; the window manager allows no resizing or maximising"

# The caption's icon, if the window manager draws one, shows nothing.
icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
awk -F' = ' '{
  n = split($2, v, ", "); i = 1; images = 0
  while (i + 1 <= n) {
    w = v[i]; h = v[i + 1]; i += 2
    if (w * h == 0 || i + w * h - 1 > n) exit 1
    for (k = 0; k < w * h; k++) if (int(v[i + k] / 16777216) % 256 != 0) exit 1
    i += w * h; images++
  }
  exit images == 0
}' <<<"$icon" || fail "the caption icon shows something: ${icon:0:120}"
echo "caption icon: fully transparent"

# Centred with its frame: the frame's extents come from the window manager.
outer_position() {
  local extents x y
  extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  outer_x=$((x - left))
  outer_y=$((y - top))
  outer_w=$((width + left + right))
  outer_h=$((height + top + bottom))
}
centred() {
  outer_position
  [ "$outer_x" -eq $(((screen_width - outer_w) / 2)) ] && [ "$outer_y" -eq $(((screen_height - outer_h) / 2)) ]
}
wait_for 50 centred ||
  fail "frame ${outer_w}x${outer_h} at $outer_x,$outer_y is not centred on ${screen_width}x${screen_height}"
echo "frame ${outer_w}x${outer_h} centred at $outer_x,$outer_y"

# Keeping the window on top changes Qt's window flags, after which Qt writes
# frame hints of its own: the fixed frame must survive that.
xdotool mousemove --window "$window" $((width - 100)) $((height - 10)) click 1
on_top() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_for 50 on_top || fail "the check box did not keep the window on top: $(xprop -id "$window" _NET_WM_STATE)"
motif=$(xprop -id "$window" _MOTIF_WM_HINTS)
[ "$motif" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0xa, 0x0, 0x0" ] ||
  fail "frame hints after always-on-top: $motif"
echo "always on top, frame hints kept"

xdotool windowfocus --sync "$window" key Escape
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 150 app_ended || fail "Esc did not end the program"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status"
echo "closed with Esc, exit status 0"
