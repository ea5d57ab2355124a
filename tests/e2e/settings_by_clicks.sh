#!/usr/bin/env bash
# The settings as a user changes them: on a virtual display with a private HOME, the
# real app is started in English, its controls are found by their accessible names
# (as a screen reader finds them) and clicked with the pointer: Settings, the green
# palette entry, the dark-theme switch, the Arabic switch. After a quit and a new start
# the window is Arabic, dark and green, and the data file holds the three records.
# Usage: settings_by_clicks.sh KESTOVA
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KESTOVA=$1 HERE=$here
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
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

# The screen-reader bus first, so the app finds it when it starts.
/usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)" 2>/dev/null
openbox >/dev/null 2>&1 &

start_app() {
  # An English-speaking user; the tools keep the locale of the machine.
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
# Closes the window as a user does (the window manager asks it to close) and waits for
# the process; a clean exit is status 0.
quit_app() {
  local id
  id=$(kestova_window_id)
  xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  local status=0
  wait "$app" || status=$?
  [ "$status" -eq 0 ] && pass "the window closed, status 0" || fail "exit status $status"
}
click() { # name, what it is
  if atspi click "$1"; then pass "clicked $2 ($1)"; else fail "no $2 named $1"; atspi tree >&2; fi
  sleep 0.6
}

start_app || { echo "1 failure(s)"; exit 1; }
click "Settings" "the settings button"
click "Green" "the green palette entry"
click "Theme Mode" "the theme switch"
click "Language" "the language switch"
# The page now speaks Arabic: its title is the Arabic one.
if atspi find "الإعدادات العامة" >/dev/null; then pass "the settings page turned Arabic"; else fail "no Arabic settings title"; atspi tree >&2; fi

records=$(python3 "$HERE/settings_file.py" --read "$data")
expected=$(printf "%s\n" color=4284464670 themeIsDark=true "languageCode=\"ar\"")
if [ "$records" = "$expected" ]; then
  pass "the data file holds: $(echo $records)"
else
  fail "the data file holds: $(echo $records); expected: $(echo $expected)"
fi
quit_app

# A new start comes up Arabic, dark and green.
start_app || { echo "$((failures + 1)) failure(s)"; exit 1; }
sleep 1
if atspi find "حاسبة العمر" >/dev/null; then pass "the home page is Arabic"; else fail "the home page is not Arabic"; atspi tree >&2; fi
id=$(kestova_window_id)
if rgb=$("$HERE/dark_green_background" "$id" "$HOME/window.png"); then
  pass "dark green background $rgb"
else
  fail "background $rgb is not dark green"
fi
quit_app

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
'
