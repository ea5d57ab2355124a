# Sourced by the reminder tests: a private home and runtime folder, the wall clock left to
# faketime while the monotonic clock runs on (the event loop's timers and the lock's brief
# wait), what they start stopped on exit, `fail` with the logs, the settings folder, the
# record of notifications and `start_standin` for the stand-in notification service.
# Set before sourcing: name (for messages), zone (the TZ to run in), standin (its binary).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
home=$(mktemp -d)
export HOME=$home XDG_RUNTIME_DIR=$home/runtime TZ=$zone LANG=C.UTF-8
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
export FAKETIME_DONT_FAKE_MONOTONIC=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
umask 077
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

fail() {
  echo "$name: $*" >&2
  for log in "$home"/*.log "$home"/*.txt; do
    [ -s "$log" ] && { echo "--- ${log##*/}" >&2; cat "$log" >&2; }
  done
  exit 1
}

settings=$HOME/Documents/Kestova
mkdir -p "$settings"
record=$home/notifications.txt
: >"$record"

# start_standin [OPTION...]: the stand-in on the bus, its id in standin_pid.
start_standin() {
  rm -f "$home/standin.ready"
  "$standin" "$record" "$home/standin.ready" "$@" 2>"$home/standin.log" &
  standin_pid=$!
  pids+=("$standin_pid")
  for _ in $(seq 100); do
    [ -e "$home/standin.ready" ] && break
    sleep 0.05
  done
  [ -e "$home/standin.ready" ] || fail "the stand-in service did not start"
}
