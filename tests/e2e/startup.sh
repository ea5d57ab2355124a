#!/usr/bin/env bash
# Start-up as a user meets it, under a virtual display with a private HOME: the first
# start makes the settings folder (and SIGTERM ends it cleanly, saving its window state), a held store or a FIFO or link in the log's place stops
# with one line and status 1 and changes nothing, an unreadable log is moved aside, a failing plug-in registration is reported and the app
# still starts, and stored settings bring the window up in their language, mode and
# colour (checked on the window's pixels).
# Usage: startup.sh KESTOVA FAILING_PLUGIN_KESTOVA
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KESTOVA=$1 KESTOVA_FAILING_PLUGIN=$2 HERE=$here
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WORK=$work
unset QT_QPA_PLATFORM

"$here/virtual_display" 1024x900x24 bash -euo pipefail -c '
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
source "$HERE/window.sh"

# A fresh private home; prints its path.
new_home() {
  local home=$WORK/home$1
  mkdir -p -m 700 "$home/runtime"
  echo "$home"
}
# Starts the app in $HOME and waits for its window; prints its pid.
start_app() {
  "${2:-$KESTOVA}" >"$HOME/out.log" 2>"$HOME/err.log" &
  local app=$!
  for _ in $(seq 100); do
    if kestova_window_shown; then echo "$app"; return 0; fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  echo "no window; stdout: $(cat "$HOME/out.log") stderr: $(cat "$HOME/err.log")" >&2
  kill "$app" 2>/dev/null || true
  return 1
}
stop_app() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
listing() { (cd "$1" && find . -type f -printf "%p %s %T@\n" | sort && cat ./* 2>/dev/null | md5sum); }

# 1. First start: Documents/Kestova with the data file and the lock file.
export HOME=$(new_home 1) XDG_RUNTIME_DIR=$WORK/home1/runtime
if app=$(start_app 1); then
  dir=$HOME/Documents/Kestova
  if [ -f "$dir/general_settings.kvlog" ] && [ -f "$dir/general_settings.lock" ]; then
    pass "first start made $dir with the data and lock files"
  else
    fail "first start: $(ls -la "$dir" 2>&1)"
  fi
  stop_app "$app"
else
  fail "first start showed no window"
fi

# SIGTERM ends the app as closing the window does: status 0, the window state saved.
"$KESTOVA" >"$HOME/out.log" 2>"$HOME/err.log" &
app=$!
for _ in $(seq 100); do
  kestova_window_shown && break
  sleep 0.1
done
kill -TERM "$app"
status=0
wait "$app" || status=$?
if [ "$status" -eq 0 ] && [ -s "$HOME/Documents/Kestova/window_state.kvlog" ]; then
  pass "SIGTERM quit with status 0 and saved the window state"
else
  fail "SIGTERM: status $status; $(ls -la "$HOME/Documents/Kestova" 2>&1)"
fi

# Runs the app in a prepared folder and expects a refusal: status 1, exactly one line on
# standard error holding both patterns, and the folder as it was.
expect_refusal() { # case pattern path_pattern command...
  local case=$1 pattern=$2 path=$3 dir=$HOME/Documents/Kestova status err before
  shift 3
  before=$(listing "$dir")
  set +e
  "$@" >"$HOME/out.log" 2>"$HOME/err.log"
  status=$?
  set -e
  err=$(cat "$HOME/err.log")
  if [ "$status" -eq 1 ] && [ "$(wc -l <"$HOME/err.log")" -eq 1 ] \
     && grep -q "$pattern" <<<"$err" && grep -qF "$path" <<<"$err"; then
    pass "$case: $err"
  else
    fail "$case: status $status, stderr: $err"
  fi
  [ "$before" = "$(listing "$dir")" ] && pass "$case: nothing on disk changed" || fail "$case changed the folder"
}

# 2. The store held by another process: one line naming the lock, status 1, nothing changed.
export HOME=$(new_home 2) XDG_RUNTIME_DIR=$WORK/home2/runtime
dir=$HOME/Documents/Kestova
mkdir -p "$dir"
python3 "$HERE/settings_file.py" "$dir/general_settings.kvlog" languageCode="\"en\""
touch "$dir/general_settings.lock"
expect_refusal "held store" "Kestova is already running" "$dir/general_settings.lock" \
  flock "$dir/general_settings.lock" timeout 20 "$KESTOVA"

# 3. An unreadable store (a record with a right checksum and an unknown value type): the
# log is moved aside whole, one line on standard error says where, the window comes up
# with the defaults.
export HOME=$(new_home 3) XDG_RUNTIME_DIR=$WORK/home3/runtime
dir=$HOME/Documents/Kestova
mkdir -p "$dir"
python3 "$HERE/settings_file.py" "$dir/general_settings.kvlog" themeIsDark=true color=bad:9
original=$(md5sum <"$dir/general_settings.kvlog")
if app=$(start_app 3); then
  kept=$(find "$dir" -name "general_settings.kvlog.damaged-*")
  err=$(cat "$HOME/err.log")
  if [ -n "$kept" ] && [ "$(md5sum <"$kept")" = "$original" ] && [ ! -s "$dir/general_settings.kvlog" ] \
     && [ "$(grep -c "damaged-" "$HOME/err.log")" -eq 1 ] && grep -qF "$kept" <<<"$err"; then
    pass "unreadable store moved aside: $(grep "damaged-" "$HOME/err.log")"
  else
    fail "unreadable store: kept \"$kept\", stderr: $err"
  fi
  stop_app "$app"
else
  fail "unreadable store: no window"
fi

# 3b. A FIFO and a link in the place of the log: refused at once with one line, the
# target of the link untouched.
export HOME=$(new_home 6) XDG_RUNTIME_DIR=$WORK/home6/runtime
dir=$HOME/Documents/Kestova
mkdir -p "$dir"
mkfifo "$dir/general_settings.kvlog"
set +e
timeout 20 "$KESTOVA" >"$HOME/out.log" 2>"$HOME/err.log"
status=$?
set -e
if [ "$status" -eq 1 ] && [ "$(wc -l <"$HOME/err.log")" -eq 1 ] && grep -q "not a regular file" "$HOME/err.log"; then
  pass "FIFO as log: $(cat "$HOME/err.log")"
else
  fail "FIFO as log: status $status, stderr: $(cat "$HOME/err.log")"
fi
rm "$dir/general_settings.kvlog"
seq 1 500 >"$HOME/notes.txt"
notes=$(md5sum <"$HOME/notes.txt")
ln -s "$HOME/notes.txt" "$dir/general_settings.kvlog"
touch "$dir/general_settings.lock" # left by the FIFO start: the lock comes first
expect_refusal "link as log" "symbolic link" "$dir/general_settings.kvlog" timeout 20 "$KESTOVA"
[ "$(md5sum <"$HOME/notes.txt")" = "$notes" ] && pass "link as log: its target untouched" ||
  fail "link as log: the notes changed"

# 4. A plug-in whose registration fails: its line on standard output, and the app starts.
export HOME=$(new_home 4) XDG_RUNTIME_DIR=$WORK/home4/runtime
if app=$(start_app 4 "$KESTOVA_FAILING_PLUGIN"); then
  out=$(cat "$HOME/out.log")
  if grep -q "the plug-in url_launcher could not be registered" <<<"$out" \
     && grep -q "may not work as expected until the plug-in is removed" <<<"$out"; then
    pass "failing registration: $out"
  else
    fail "failing registration printed: $out"
  fi
  stop_app "$app"
else
  fail "failing registration: no window"
fi

# 5. Arabic, dark and green stored beforehand: the window comes up so.
export HOME=$(new_home 5) XDG_RUNTIME_DIR=$WORK/home5/runtime
dir=$HOME/Documents/Kestova
mkdir -p "$dir"
python3 "$HERE/settings_file.py" "$dir/general_settings.kvlog" \
  languageCode="\"ar\"" themeIsDark=true color=4283215696
if app=$(start_app 5); then
  sleep 1
  id=$(kestova_window_id)
  if rgb=$("$HERE/dark_green_background" "$id" "$HOME/window.png"); then
    pass "dark green background $rgb"
  else
    fail "background $rgb is not dark green"
  fi
  width=$(identify -format %w "$HOME/window.png")
  # The title: its ink in the right half of the app bar (Arabic reads right to left).
  half=$((width / 2))
  left=$(convert "$HOME/window.png" -crop "${half}x64+0+0" -threshold 50% -format "%[fx:int(1000*mean)]" info:)
  right=$(convert "$HOME/window.png" -crop "${half}x64+${half}+0" -threshold 50% -format "%[fx:int(1000*mean)]" info:)
  if [ "$right" -gt "$left" ]; then
    pass "title ink on the right (left $left, right $right per mille)"
  else
    fail "title not on the right (left $left, right $right per mille)"
  fi
  stop_app "$app"
else
  fail "stored settings: no window"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
'
