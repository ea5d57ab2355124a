#!/usr/bin/env bash
# One running copy per user: the real binary under a virtual display with a window manager
# (active window as on a desktop) and a private HOME.
# Usage: single_instance.sh KESTOVA_BINARY SCENARIO, where SCENARIO is
#   raise       while another window is active, a second start makes the first copy's window
#               the active one, prints that Kestova is already running and exits 0; the first
#               copy goes on, its settings files untouched
#   after-kill  kill -9 of the first copy leaves its socket behind; a new start opens its
#               window all the same and is the copy the next start reaches
#   stopped     a stopped first copy cannot answer: a start falls back to the store's lock
#               error and leaves the socket alone, so once the first copy runs again the next
#               start reaches it
#   at-once-2, at-once-5, after-kill-5
#               that many starts at the same moment (after-kill-5: right after kill -9 of a
#               running copy), with reminders while the app is closed on: one window, one
#               process with the log open, one socket and one lock file per box; every
#               other start says Kestova is already running and exits 0; a later start
#               raises the one window; one reminder service runs beside it, its lock in
#               the runtime folder
#   idle-peers  the first copy runs with at most 1,024 file descriptors and another program
#               opens 1,500 connections to its socket that never ask (more than it could
#               hold): it keeps its socket, and a later start raises its window and exits 0,
#               while they are open and after
#   squatted    no XDG_RUNTIME_DIR, and the folder the socket would take in the temporary
#               folder is another user's (as root: one made by nobody; else a link, which
#               is not a folder of this user's either): the first copy starts all the same,
#               a second start raises its window, `--person <id>` (what "Open" on a
#               reminder runs) reaches it too, and the other user's folder stays as it was;
#               the reminder service the window starts keeps its lock in the settings
#               folder then
set -euo pipefail

binary=$1
scenario=$2
home=$(mktemp -d)
export HOME=$home XDG_RUNTIME_DIR=$home/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
pids=()

cleanup() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# The server picks a free display itself (-displayfd), so runs beside other virtual
# displays on the machine never race for a number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$home/display" ] && break
  sleep 0.1
done
[ -s "$home/display" ] || { echo "Xvfb did not start" >&2; cat "$home/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$home/display")

settings=$HOME/Documents/Kestova
# The socket: in the private runtime folder, named from a hash of the settings folder.
socket=$XDG_RUNTIME_DIR/kestova/$(printf %s "$settings" | sha256sum | cut -c1-32).socket

fail() {
  echo "$scenario: $*" >&2
  for log in "$home"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Starts a copy in the background; its output goes to NAME.log.
start_copy() {
  "$binary" >"$HOME/$1.log" 2>&1 &
  pids+=($!)
  last=$!
}

# The window id of the "Kestova" top-level of process $1, once it is shown.
window_of() {
  local window
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --pid "$1" --name '^Kestova$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Runs a start to its end: its standard output in $out, standard error in NAME.log, its
# exit status in $status.
run_copy() {
  status=0
  out=$(timeout 60 "$binary" 2>"$HOME/$1.log") || status=$?
}

is_active() {
  for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

snapshot() { (cd "$settings" && md5sum general_settings.*); }

# Another program's window, made the active one: $other is its id.
activate_other_window() {
  xmessage -name other "another window" >"$HOME/xmessage.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    other=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.1
  done
  [ -n "$other" ] || fail "the other window did not appear"
  xdotool windowactivate --sync "$other"
}

announced="Kestova is already running; its window is brought to the front."

# Reminders while the app is closed: the window starts the session's reminder service,
# which needs a session bus (a private one, of the test's own).
service=$(readlink -f "$(dirname "$binary")/kestova-reminders")
remind_when_closed() {
  mkdir -p "$settings"
  python3 "$(dirname "$0")/settings_file.py" "$settings/reminders.kvlog" whenClosed=true
  dbus-daemon --config-file="$(dirname "$0")/../qml/platform/private_bus.conf" --nofork \
    --print-address=3 3>"$home/bus" 2>"$HOME/bus.log" &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$home/bus" ] && break
    sleep 0.05
  done
  [ -s "$home/bus" ] || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/bus")
  export DBUS_SESSION_BUS_ADDRESS
}
# The reminder services running for this home folder; each is stopped on exit.
services() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$service" ] || continue
    pid=${exe#/proc/}
    pid=${pid%/exe}
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$home" && echo "$pid"
  done
  return 0
}
# Waits for exactly one service, which the window started; its id in service_pid.
one_service() {
  for _ in $(seq 100); do
    [ -n "$(services)" ] && break
    sleep 0.1
  done
  sleep 1
  service_pid=$(services)
  pids+=($service_pid)
  [ "$(echo "$service_pid" | grep -c .)" -eq 1 ] || fail "not one reminder service: $service_pid"
}

openbox --sm-disable >"$HOME/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# Processes that have the settings log open.
log_writers() {
  local fd count=0 pid
  for pid in $(pgrep -f "^$binary\$" || true); do
    for fd in /proc/"$pid"/fd/*; do
      if [ "$(readlink "$fd" 2>/dev/null)" = "$settings/general_settings.kvlog" ]; then
        count=$((count + 1))
        break
      fi
    done
  done
  echo "$count"
}

# Starts $1 copies at the same moment; checks that exactly one window came up and every
# other start announced it and exited 0.
starts_at_once() {
  local n=$1 i copy started=() status windows
  for ((i = 0; i < n; i++)); do
    "$binary" >"$HOME/race$i.log" 2>"$HOME/race$i.err" &
    started+=($!)
    pids+=($!)
  done
  sleep 3
  winner=
  for ((i = 0; i < n; i++)); do
    copy=${started[i]}
    if kill -0 "$copy" 2>/dev/null && [ -z "$winner" ]; then
      winner=$copy
      continue
    fi
    kill -0 "$copy" 2>/dev/null && fail "copies ${winner} and $copy both still run"
    status=0
    wait "$copy" || status=$?
    [ "$status" -eq 0 ] || fail "start $i exited $status"
    [ "$(cat "$HOME/race$i.log")" = "$announced" ] || fail "start $i printed \"$(cat "$HOME/race$i.log")\""
  done
  [ -n "$winner" ] || fail "no copy runs"
  window_of "$winner" >/dev/null || fail "the copy that runs shows no window"
  windows=$(xdotool search --onlyvisible --name '^Kestova$' 2>/dev/null | wc -l)
  [ "$windows" -eq 1 ] || fail "$windows windows"
  [ "$(log_writers)" -eq 1 ] || fail "$(log_writers) processes have the log open"
  [ "$(find "$XDG_RUNTIME_DIR/kestova" -type s | wc -l)" -eq 1 ] || fail "not one socket"
  [ -S "$socket" ] || fail "the socket is not where it belongs"
  # One lock file for each box: the settings, the window's place and, once the first
  # frame is drawn, the saved people and the reminders.
  locks=$(find "$settings" -name '*.lock' -printf '%f\n' | sort | tr '\n' ' ')
  case "$locks" in
    "general_settings.lock window_state.lock " \
      | "general_settings.lock people.lock window_state.lock " \
      | "general_settings.lock reminders.lock window_state.lock " \
      | "general_settings.lock people.lock reminders.lock window_state.lock ") ;;
    *) fail "lock files: $locks" ;;
  esac
  [ -z "$(find "$settings" -type s)" ] || fail "a socket beside the settings"
  one_service
  [ "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'kestova-reminders-*.lock' | wc -l)" -eq 1 ] ||
    fail "the reminder service has no lock in the runtime folder"
  run_copy later
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start after the race exited $status and printed \"$out\""
}

# Opens $1 connections to the socket that never send a word and holds them until its
# standard input closes; prints "held" once all are open.
hold_idle_connections() {
  /usr/bin/python3 -c '
import resource, socket, sys
count, path = int(sys.argv[1]), sys.argv[2]
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, count + 64), hard))
held = []
for _ in range(count):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(path)
    except OSError as error:
        sys.exit(f"connection {len(held) + 1} failed, the socket is lost: {error}")
    held.append(s)
print("held", flush=True)
sys.stdin.read()
' "$1" "$socket"
}

case $scenario in
idle-peers)
  prlimit --nofile=1024:1024 "$binary" >"$HOME/first.log" 2>&1 &
  pids+=($!)
  first=$!
  window=$(window_of "$first") || fail "the first copy shows no window"
  mkfifo "$home/hold"
  hold_idle_connections 1500 <"$home/hold" >"$home/held" 2>"$HOME/idle.log" &
  pids+=($!)
  exec 4>"$home/hold"
  for _ in $(seq 300); do
    [ -s "$home/held" ] && break
    sleep 0.1
  done
  [ -s "$home/held" ] || fail "the 1,500 idle connections could not be opened: $(cat "$HOME/idle.log")"
  [ -S "$socket" ] || fail "the first copy let go of its socket"
  run_copy beside-idle
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start beside 1,500 idle connections exited $status and printed \"$out\""
  is_active "$window" || fail "the first copy's window is not active after the start"
  exec 4>&-
  run_copy after-idle
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start after the idle connections exited $status and printed \"$out\""
  kill -0 "$first" 2>/dev/null || fail "the first copy ended"
  echo "1,500 idle connections to a copy limited to 1,024 descriptors: later starts still raise it"
  exit 0
  ;;
squatted)
  unset XDG_RUNTIME_DIR
  # A temporary folder of the test's own, shared as /tmp is, so that the real one's
  # kestova-<uid> of a session on this machine is never touched.
  export TMPDIR=$home/tmp
  mkdir -m 1777 "$TMPDIR"
  usual=$TMPDIR/kestova-$(id -u)
  if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 755 "$usual"
    chown nobody "$usual"
  else
    mkdir -m 700 "$home/elsewhere"
    ln -s "$home/elsewhere" "$usual"
  fi
  squat_before=$(stat -c '%F %U %a %i' "$usual")
  remind_when_closed
  start_copy first
  first=$last
  window=$(window_of "$first") || fail "the first copy shows no window beside the squatted folder"
  activate_other_window
  run_copy second
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the second start exited $status and printed \"$out\""
  is_active "$window" || fail "the first copy's window is not active after the second start"
  status=0
  out=$(timeout 60 "$binary" --person 11111111-1111-4111-8111-111111111111 2>"$HOME/person.log") ||
    status=$?
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start for a person exited $status and printed \"$out\""
  own=$(find "$TMPDIR" -maxdepth 1 -name "kestova-$(id -u)-*" -type d -user "$(id -u)" -perm 700)
  [ "$(echo "$own" | grep -c .)" -eq 1 ] || fail "not one folder of the user's own: $own"
  [ "$(find "$own" -type s | wc -l)" -eq 1 ] || fail "no socket in $own"
  [ "$(cat "$settings/socket_folder")" = "$own" ] || fail "the settings folder does not name $own"
  one_service
  [ -f "$settings/reminder_service.lock" ] || fail "the reminder service's lock is not in the settings folder"
  [ "$(stat -c '%F %U %a %i' "$usual")" = "$squat_before" ] || fail "the squatted folder was changed"
  [ -z "$(find -L "$usual" -mindepth 1 2>/dev/null)" ] || fail "something was put in the squatted folder"
  echo "a squatted runtime folder: the copy listens in its own, later starts and --person reach it"
  exit 0
  ;;
at-once-*)
  remind_when_closed
  starts_at_once "${scenario#at-once-}"
  echo "${scenario#at-once-} starts at once: one window, one writer, the rest raised it"
  exit 0
  ;;
after-kill-*)
  remind_when_closed
  start_copy first
  window_of "$last" >/dev/null || fail "the first copy shows no window"
  kill -KILL "$last"
  wait "$last" 2>/dev/null || true
  [ -S "$socket" ] || fail "the killed copy left no socket to recover from"
  starts_at_once "${scenario#after-kill-}"
  echo "after kill -9, ${scenario#after-kill-} starts at once: one window, one writer"
  exit 0
  ;;
esac

start_copy first
first=$last
window=$(window_of "$first") || fail "the first copy shows no window"

case $scenario in
raise)
  activate_other_window
  is_active "$other" || fail "the other window could not be made active"
  before=$(snapshot)

  run_copy second
  [ "$status" -eq 0 ] || fail "the second start exited $status"
  [ "$out" = "$announced" ] || fail "the second start printed \"$out\""
  is_active "$window" || fail "the first copy's window is not active after the second start"
  kill -0 "$first" 2>/dev/null || fail "the first copy ended"
  window_of "$first" >/dev/null || fail "the first copy's window is gone"
  [ "$(snapshot)" = "$before" ] || fail "the second start changed the settings files"
  echo "a second start made the running window active and exited 0"
  ;;
after-kill)
  kill -KILL "$first"
  wait "$first" 2>/dev/null || true
  [ -S "$socket" ] || fail "the killed copy left no socket to recover from"

  start_copy next
  next=$last
  window_of "$next" >/dev/null || fail "the start after kill -9 shows no window"
  run_copy after
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start after the new copy exited $status and printed \"$out\""
  kill -0 "$next" 2>/dev/null || fail "the new copy ended"
  echo "after kill -9 a new start opened its window and now answers later starts"
  ;;
stopped)
  kill -STOP "$first"
  run_copy blocked
  [ "$status" -ne 0 ] || fail "the start beside a stopped copy exited 0 and printed \"$out\""
  grep -q "general_settings.lock" "$HOME/blocked.log" || fail "no lock error from the start beside a stopped copy"
  [ -S "$socket" ] || fail "the start beside a stopped copy removed its socket"

  kill -CONT "$first"
  run_copy resumed
  [ "$status" -eq 0 ] && [ "$out" = "$announced" ] ||
    fail "the start after the copy resumed exited $status and printed \"$out\""
  echo "a stopped copy kept its socket; the start beside it failed on the lock"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
