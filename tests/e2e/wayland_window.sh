#!/usr/bin/env bash
# Kestova as a native Wayland client. On a private virtual X display a nested Weston runs
# with its X11 backend, which gives it a seat (Qt's Wayland client needs one as soon as a
# text field asks for its input direction), on a socket in a private runtime folder. The
# real app starts there with QT_QPA_PLATFORM=wayland and no DISPLAY, so it cannot fall
# back to X. Its frame "Kestova" must show in the accessibility tree, its pixels must cover
# at least that frame in Weston's output window, where only the desktop's colour was
# before, and it must keep running with nothing on standard error. A click on the close
# button of the title bar Qt draws must then end it with status 0.
# Usage: wayland_window.sh KESTOVA
set -euo pipefail
command -v weston >/dev/null || { echo "weston is not installed (scripts/setup installs it)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
export KESTOVA=$1 HERE=$here
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WORK=$work HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM LC_ALL LANGUAGE WAYLAND_DISPLAY WAYLAND_SOCKET
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PYTHONDONTWRITEBYTECODE=1

# A bare desktop of one colour: no panel, clock, screen lock or animations, so every pixel
# of another colour is a client's, and nothing moves while the app is looked at.
export DESKTOP_RGB="rgb(32,64,96)"
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
clock-format=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
EOF

"$here/virtual_display" 1024x960x24 dbus-run-session -- bash -euo pipefail -c '
weston= app=
stop() {
  for pid in $app $weston; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# Stops the run with what Weston and the app said.
abort() {
  echo "FAIL: $*" >&2
  echo "--- weston log:" >&2; cat "$WORK/weston.log" >&2 2>/dev/null || true
  echo "--- kestova stderr:" >&2; cat "$HOME/err.log" >&2 2>/dev/null || true
  exit 1
}
# Polls COMMAND for up to SECONDS; Weston dying ends the wait at once.
wait_for() { # seconds, what, command...
  local seconds=$1 what=$2
  local deadline=$((SECONDS + seconds))
  shift 2
  until "$@"; do
    kill -0 "$weston" 2>/dev/null || abort "Weston exited while waiting for $what"
    [ "$SECONDS" -lt "$deadline" ] || abort "no $what within ${seconds}s"
    sleep 0.2
  done
}

# The accessibility bus first, so the app finds it when it starts.
/usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)" 2>/dev/null

socket=kestova-test
weston --config="$WORK/weston.ini" --backend=x11-backend.so --use-pixman \
  --width=1000 --height=920 --socket="$socket" --log="$WORK/weston.log" >/dev/null 2>&1 &
weston=$!
wait_for 20 "Weston socket $XDG_RUNTIME_DIR/$socket" test -S "$XDG_RUNTIME_DIR/$socket"

output_window() {
  local tree
  tree=$(xwininfo -root -tree 2>/dev/null) || return 0
  awk "/\"Weston Compositor/ { print \$1; exit }" <<<"$tree"
}
wait_for 20 "Weston output window on the X display" test -n "$(output_window)"
output=$(output_window)
eval "$(xdotool getwindowgeometry --shell "$output")"
# The pointer to the top left corner of the output, where its picture can change (over a
# window) only inside a window placed right there.
xdotool mousemove "$X" "$Y"

# Grabs the output window into FILE.png and prints the share of its pixels that differ
# from REFERENCE.png (or, without one, from the desktop colour) and the box around them
# (WxH+X+Y). Weston draws its pointer over the desktop, so the bare desktop is compared
# with its colour allowing the pixels of a pointer, and the app with that picture.
changed() { # file, reference
  import -window "$output" "$1"
  if [ -n "${2:-}" ]; then
    # (An empty difference has no box; convert says so on standard error.)
    # The corner under the pointer is left out: Weston 14 (Debian 13) draws another
    # pointer picture once a client has a surface, wherever that surface is.
    convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 1% \
      -fill black -draw "rectangle 0,0 31,31" -format "%[fx:mean] %@" info: 2>/dev/null
  else
    convert "$1" -fuzz 2% -fill white +opaque "$DESKTOP_RGB" -fill black -opaque "$DESKTOP_RGB" \
      -format "%[fx:mean] %@" info:
  fi
}
desktop_drawn() {
  read -r share _ < <(changed "$WORK/desktop.png")
  awk -v s="$share" "BEGIN { exit !(s < 0.001) }"
}
wait_for 20 "bare desktop in the output window" desktop_drawn
pass "Weston shows its bare desktop on $socket"

# An English-speaking user; the tools keep the locale of the machine.
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" LANG=en_US.UTF-8 \
  "$KESTOVA" >"$HOME/out.log" 2>"$HOME/err.log" &
app=$!
app_drawn() {
  kill -0 "$app" 2>/dev/null || abort "kestova exited before drawing its window"
  read -r share box < <(changed "$WORK/window.png" "$WORK/desktop.png")
  awk -v s="$share" "BEGIN { exit !(s > 0.2) }"
}
wait_for 30 "window drawn in the output window" app_drawn

if frame=$(/usr/bin/python3 "$HERE/atspi.py" frame); then
  read -r name width height <<<"$frame"
  if [ "$name" = Kestova ]; then
    pass "the accessibility tree shows the frame \"$name\", ${width}x${height}"
  else
    fail "the showing frame is named \"$name\", not Kestova"
  fi
else
  /usr/bin/python3 "$HERE/atspi.py" tree >&2 || true
  abort "no showing frame in the accessibility tree"
fi

# The app has settled once two pictures a second apart agree.
settled() {
  local before="$share $box"
  sleep 1
  read -r share box < <(changed "$WORK/window.png" "$WORK/desktop.png")
  [ "$share $box" = "$before" ]
}
wait_for 20 "still picture of the window" settled
read -r bw bh bx by <<<"$(tr "x+" "  " <<<"$box")"
if [ "$bw" -ge "$width" ] && [ "$bh" -ge "$height" ]; then
  pass "the output window shows the app over ${box} (${share} of it), around its ${width}x${height} frame"
else
  fail "the pixels not of the desktop cover only ${box}, less than the ${width}x${height} frame"
fi

sleep 1
if kill -0 "$app" 2>/dev/null; then pass "kestova is still running"; else fail "kestova exited"; fi
if [ -s "$HOME/err.log" ]; then
  fail "kestova wrote to standard error: $(cat "$HOME/err.log")"
else
  pass "nothing on standard error"
fi

# Qt draws the title bar on Weston: 30 pixels high, its 18-pixel close button 8 pixels
# from the right edge. Clicked as a user clicks, through the seat of Weston.
close_x=$((bx + bw - 17)) close_y=$((by + 15))
xdotool mousemove $((X + close_x)) $((Y + close_y)) click 1
status=0
timeout 20 tail --pid="$app" -f /dev/null || abort "kestova still runs 20s after its close button was clicked"
wait "$app" || status=$?
app=
if [ "$status" -eq 0 ]; then pass "the close button ended kestova with status 0"; else fail "kestova exited with status $status"; fi
if kill -0 "$weston" 2>/dev/null; then pass "Weston is still running"; else fail "Weston exited"; fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
'
