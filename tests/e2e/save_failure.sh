#!/usr/bin/env bash
# A setting changed by pointer while the disk is full: the real app on a virtual display
# with its documents folder on a small memory file system, filled up after the start.
# The snackbar that names the reason is read through the accessibility interface, the
# reason is one line on standard error, and the next start shows what is on disk.
# Usage: save_failure.sh KESTOVA (needs root to mount the file system; else skipped)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: mounting a small file system for the documents folder needs root"
  exit 77
fi
export KESTOVA=$1 HERE=$here
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/Documents"
mount -t tmpfs -o size=256k,mode=0755 tmpfs "$HOME/Documents"
trap 'umount "$HOME/Documents" 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
unset LC_ALL LANGUAGE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$here/virtual_display" 1024x900x24 dbus-run-session -- bash -euo pipefail -c '
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
atspi() { /usr/bin/python3 "$HERE/atspi.py" "$@"; }
source "$HERE/window.sh"
data=$HOME/Documents/Kestova/general_settings.kvlog

/usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)" 2>/dev/null
openbox >/dev/null 2>&1 &

start_app() {
  LANG=en_US.UTF-8 "$KESTOVA" >"$HOME/out.log" 2>"$HOME/err.log" &
  app=$!
  for _ in $(seq 100); do
    kestova_window_shown && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  echo "no window; stderr: $(cat "$HOME/err.log")" >&2
  return 1
}
quit_app() {
  xdotool windowactivate --sync "$(kestova_window_id)" key --clearmodifiers alt+F4
  wait "$app" || true
}
click() {
  if atspi click "$1"; then pass "clicked $1"; else fail "no control named $1"; atspi tree >&2; fi
  sleep 0.6
}

start_app || { echo "1 failure(s)"; exit 1; }
sleep 1
dd if=/dev/zero of="$HOME/Documents/filler" bs=4k 2>/dev/null || true
click "Settings"
click "Theme Mode"
message="The setting was not saved: the disk is full."
found=no
for _ in $(seq 30); do
  if atspi find "$message" >/dev/null 2>&1; then found=yes; break; fi
  sleep 0.2
done
[ "$found" = yes ] && pass "the snackbar reads: $message" || { fail "no snackbar named \"$message\""; atspi tree >&2; }
lines=$(grep -c "was not saved" "$HOME/err.log" || true)
[ "$lines" -eq 1 ] && pass "standard error: $(grep "was not saved" "$HOME/err.log")" ||
  fail "$lines lines on standard error: $(cat "$HOME/err.log")"
[ -n "${KESTOVA_SHOT:-}" ] && import -window root "$KESTOVA_SHOT"
quit_app

rm -f "$HOME/Documents/filler"
[ ! -s "$data" ] && pass "nothing reached the file" || fail "the file holds $(stat -c %s "$data") bytes"
if start_app; then
  pass "the next start opens on what is on disk"
  [ -z "$(grep "was not saved" "$HOME/err.log" || true)" ] || fail "the next start reports a failure"
  quit_app
else
  fail "the next start shows no window"
fi
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
'
