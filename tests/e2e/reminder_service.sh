#!/usr/bin/env bash
# The session reminder service, the real `kestova-reminders` (beside the real window,
# offscreen, where a scenario needs one), on the private session bus this script is
# started on (dbus-run-session) with the stand-in notification service that records
# every Notify, and a private bus of its own as the system bus (DBUS_SYSTEM_BUS_ADDRESS),
# with a stand-in logind on it where a scenario resumes from suspend. The programs' wall
# clock runs at an offset from the real one that libfaketime reads from a file on every
# call, so the script moves it while they run; their monotonic clock is the real one.
# People and choices are written straight into the store files.
# Usage: reminder_service.sh SERVICE KESTOVA NOTIFICATION_STANDIN LOGIND_STANDIN SCENARIO,
# where SCENARIO is
#   login_before    started at 08:59:50 on a birthday, no window: the birthday comes at
#                   09:00, not before and within seconds after, once, and is recorded once;
#                   a service started again that morning (a new login) sends nothing
#   suspend_overnight
#                   started at 21:00 the evening before; logind announces a suspend, the
#                   clock jumps to 08:59:55 of the birthday and logind announces the
#                   resume: the birthday comes at 09:00, once
#   suspend_without_logind
#                   the same jump with no logind on the system bus: the once-a-minute check
#                   of the clock finds it, and the birthday comes within 65 s, once
#   window_open_at_nine
#                   the service and the window both running at 09:00: one notification and
#                   one record, also after the window has closed and the service has read
#                   the settings again; the service the window starts leaves at once
#   window_closes_before_nine
#                   the window starts the service, which waits while the window holds the
#                   settings; the window closes ten seconds before 09:00: the service sends
#                   the birthday at 09:00, once
#   two_leads       reminded on the day and a week ahead: 7 days before at 09:00, nothing
#                   the day before, on the day at 09:00; each once
#   no_reminders    a person with no reminders and one on the default share a birthday,
#                   a person reminded a day ahead and one on the default share the next
#                   day's: only the second and the third are reminded
#   zone_change     the service runs with TZ unset in a private mount namespace, where the
#                   zone is changed as timedatectl changes it, from one in which 09:00 is
#                   hours away to one in which it is seconds away: the birthday comes at
#                   09:00 of the new zone, within the minute check; skipped (77) where no
#                   private mount namespace can be made
#   milestone       with the milestones chosen and the time at 10:00, started at 09:59:50
#                   on the day a saved person is 10,000 days old (not their birthday): the
#                   milestone comes at 10:00, not before and within seconds after, once,
#                   and is recorded once; a person with no reminders, 10,000 days old the
#                   same day, is not reminded
#   one_copy        while a service runs, a second one and `kestova --remind` leave at once
#                   with status 0, with the runtime folder set and without it (the lock
#                   then lies in the settings folder); a service of another settings folder
#                   runs beside it
# Each scenario ends with SIGTERM to the service, which must leave (with status 0 where
# the script started it).
set -euo pipefail

service=$1
binary=$2
standin=$3
logind=$4
scenario=$5

# The zone change needs mounts of its own: the script runs again in a private mount
# namespace. Where / is no mount point (a chroot) its propagation cannot be made private,
# but the namespace is safe all the same when no mount is shared with another.
if [ "$scenario" = zone_change ] && [ -z "${KESTOVA_ZONE_NAMESPACE:-}" ]; then
  options=(--mount)
  [ "$(id -u)" -eq 0 ] || options+=(--map-root-user)
  if ! unshare "${options[@]}" true 2>/dev/null; then
    if grep -q ' shared:' /proc/self/mountinfo \
        || ! unshare "${options[@]}" --propagation unchanged true 2>/dev/null; then
      echo "zone_change: skipped: no private mount namespace can be made here" \
        "($(unshare "${options[@]}" true 2>&1 | head -n 1))"
      exit 77
    fi
    options+=(--propagation unchanged)
  fi
  if [ "$(id -u)" -eq 0 ]; then
    KESTOVA_ZONE_NAMESPACE=1 exec unshare "${options[@]}" "$0" "$@"
  fi
  # As root of a user namespace of its own the script is another user to the bus it was
  # started on: it makes a session bus inside.
  KESTOVA_ZONE_NAMESPACE=1 exec unshare "${options[@]}" dbus-run-session \
    --config-file="$(dirname "$0")/../qml/platform/private_bus.conf" -- "$0" "$@"
fi

name=reminder_service.$scenario zone=Asia/Riyadh
# shellcheck source=reminder_home.sh
source "$(dirname "$0")/reminder_home.sh"
unset FAKETIME FAKETIME_TIMESTAMP_FILE FAKETIME_NO_CACHE LD_PRELOAD QT_QPA_PLATFORM
# The ids of the running services and windows whose HOME is this home folder or below
# it (one the window started, detached, included).
strays() {
  local exe entry
  for exe in $(find -L /proc/[0-9]*/exe -maxdepth 0 \( -samefile "$service" -o -samefile "$binary" \) \
      2>/dev/null); do
    entry=${exe%/exe}
    if tr '\0' '\n' 2>/dev/null <"$entry/environ" | grep -q "^HOME=$home"; then
      echo "${entry#/proc/}"
    fi
  done
}
# What the script started, then any strays, then the home folder.
stop_all() {
  local pid
  for pid in "${pids[@]}" $(strays); do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap 'stop_all; cleanup' EXIT

sara=11111111-1111-4111-8111-111111111111
omar=22222222-2222-4222-8222-222222222222
lina=33333333-3333-4333-8333-333333333333
nora=44444444-4444-4444-8444-444444444444
person() { printf '%s="{"birth":"%s","name":"%s"}"' "$1" "$2" "$3"; }
write_store() {
  local box=$1
  shift
  python3 "$here/settings_file.py" "$settings/$box.kvlog" "$@"
}
sent_records() {
  python3 "$here/settings_file.py" --read "$settings/reminders.kvlog" | grep '^sent/' \
    | cut -d= -f1 | sort || true
}

# ---- the clock ----

# Milliseconds of the real clock since the epoch.
real_ms() { date +%s%3N; }
clock=$home/clock
faketime_library=$(echo /usr/lib/*/faketime/libfaketimeMT.so.1)
[ -e "$faketime_library" ] || fail "libfaketime is not installed (Debian package faketime)"
# The zone the times given to set_clock and moment are read in.
clock_zone=$zone
# set_clock 'YYYY-MM-DD HH:MM:SS': from now on the programs' wall clock reads that time,
# within the second, and runs on. The file is replaced whole, so that no read finds it
# half written.
set_clock() {
  local target
  target=$(TZ=$clock_zone date -d "$1" +%s)
  offset=$((target - $(date +%s)))
  printf '%+d\n' "$offset" >"$clock.new"
  mv -f "$clock.new" "$clock"
}
# moment 'YYYY-MM-DD HH:MM:SS': the real time in ms at which the programs' clock reads it.
moment() {
  echo $((($(TZ=$clock_zone date -d "$1" +%s) - offset) * 1000))
}
# "${clocked[@]}" COMMAND...: COMMAND with the programs' clock, under the id $! gives.
clocked=(env "FAKETIME_TIMESTAMP_FILE=$clock" FAKETIME_NO_CACHE=1 "LD_PRELOAD=$faketime_library")

# ---- the system bus and logind ----

bus_config=$here/../qml/platform/private_bus.conf
dbus-daemon --config-file="$bus_config" --nofork --print-address=3 3>"$home/system_bus" \
  2>"$home/system_bus.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$home/system_bus" ] && break
  sleep 0.05
done
[ -s "$home/system_bus" ] || fail "the private system bus did not start"
DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$home/system_bus")
export DBUS_SYSTEM_BUS_ADDRESS

start_logind() {
  "$logind" "$home/logind.ready" 2>"$home/logind.log" &
  pids+=($!)
  for _ in $(seq 100); do
    [ -e "$home/logind.ready" ] && break
    sleep 0.05
  done
  [ -e "$home/logind.ready" ] || fail "the stand-in logind did not start"
}
logind_says() {
  dbus-send --system --print-reply --dest=org.freedesktop.login1 /control \
    org.kestova.LogindStandIn.PrepareForSleep "boolean:$1" >/dev/null
}
# resume_at TIME: a suspend and a resume at TIME, as logind announces them.
resume_at() {
  logind_says true
  sleep 0.2
  set_clock "$1"
  logind_says false
}
# on_system_bus PID: PID has a connection to the system bus.
on_system_bus() {
  local unique owner
  for unique in $(dbus-send --system --print-reply --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
    owner=$(dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$unique" 2>/dev/null \
      | awk '/uint32/ { print $2 }' || true)
    [ "$owner" = "$1" ] && return 0
  done
  return 1
}

# ---- the service ----

# holds_lock_in PID FOLDER: PID holds an flock on a file in FOLDER.
holds_lock_in() {
  local inode
  for inode in $(awk -v pid="$1" '$2 == "FLOCK" && $5 == pid { split($6, id, ":"); print id[3] }' \
      /proc/locks); do
    [ -n "$(find "$2" -xdev -inum "$inode" 2>/dev/null)" ] && return 0
  done
  return 1
}
# start_service [LOG]: the service with the programs' clock, its id in service_pid; it is
# up once it holds its lock in the runtime folder (the settings folder without one).
start_service() {
  local log=${1:-service}
  "${clocked[@]}" "$service" >"$home/$log.log" 2>&1 &
  service_pid=$!
  pids+=("$service_pid")
  local folder=${XDG_RUNTIME_DIR:-$HOME/Documents/Kestova}
  for _ in $(seq 200); do
    holds_lock_in "$service_pid" "$folder" && return 0
    kill -0 "$service_pid" 2>/dev/null || fail "the service left at its start"
    sleep 0.05
  done
  fail "the service holds no lock in $folder 10 s after its start"
}
# await_system_bus: the service is connected to the system bus, where it hears logind.
await_system_bus() {
  for _ in $(seq 100); do
    on_system_bus "$service_pid" && { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "the service did not connect to the system bus"
}
# adopt_service: the one service of this home folder that some other program started
# (the window) becomes the service, once it holds its lock.
adopt_service() {
  local pid found=()
  for pid in $(strays); do
    [ "/proc/$pid/exe" -ef "$service" ] && found+=("$pid")
  done
  [ "${#found[@]}" -eq 1 ] && holds_lock_in "${found[0]}" "${XDG_RUNTIME_DIR:-$settings}" || return 1
  service_pid=${found[0]}
  adopted=1
}
# stop_service: SIGTERM, and the service leaves with status 0 (one the script did not
# start leaves within 10 s; its status is its parent's to see).
stop_service() {
  kill -TERM "$service_pid"
  local status=0
  if [ -n "${adopted:-}" ]; then
    for _ in $(seq 100); do
      [ -e "/proc/$service_pid" ] || return 0
      sleep 0.1
    done
    fail "the service still runs 10 s after SIGTERM"
  fi
  wait "$service_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the service left with status $status on SIGTERM"
}
# copies: the reminder services running for this home folder (`kestova --remind` runs
# the same service).
copies() {
  local pid n=0
  for pid in $(strays); do
    if ! [ "/proc/$pid/exe" -ef "$service" ]; then
      tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -qxF -- --remind || continue
    fi
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "HOME=$HOME"; then
      n=$((n + 1))
    fi
  done
  echo "$n"
}

# start_window: the window (offscreen) with the programs' clock, its id in app_pid, once
# its single-instance socket is up.
start_window() {
  local socket
  socket=$XDG_RUNTIME_DIR/kestova/$(printf %s "$settings" | sha256sum | cut -c1-32).socket
  QT_QPA_PLATFORM=offscreen "${clocked[@]}" "$binary" >"$home/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  for _ in $(seq 400); do
    [ -S "$socket" ] && return 0
    sleep 0.05
  done
  fail "the window did not start beside the service"
}

# ---- the notifications ----

count() { wc -l <"$record"; }
seen=0
# await_reminders N AT LATEST TITLE...: the next N notifications come, none before the real
# moment AT (ms) and all by LATEST, then no more for half a second; their titles are the
# TITLEs, in any order.
await_reminders() {
  local n=$1 at=$2 latest=$3 now first=
  shift 3
  while :; do
    now=$(real_ms)
    if [ -z "$first" ] && [ "$(count)" -gt "$seen" ]; then
      first=$now
      [ "$first" -ge "$at" ] || fail "a reminder came $((at - first)) ms before it was due: $(tail -n +$((seen + 1)) "$record")"
    fi
    [ "$(count)" -ge $((seen + n)) ] && break
    [ "$now" -le "$latest" ] \
      || fail "$(($(count) - seen)) of $n reminders came within $(((latest - at) / 1000)) s after they were due: $(tail -n +$((seen + 1)) "$record")"
    sleep 0.05
  done
  sleep 0.5
  [ "$(count)" -eq $((seen + n)) ] || fail "more than $n reminders came: $(tail -n +$((seen + 1)) "$record")"
  local titles expected
  titles=$(tail -n "$n" "$record" | cut -f3 | sort)
  expected=$(printf '%s\n' "$@" | sort)
  [ "$titles" = "$expected" ] || fail "the reminders are not as expected: $titles"
  seen=$((seen + n))
  echo "$name: $n reminder(s) $((first - at)) ms after they were due"
}
# quiet_until AT: nothing comes until the real moment AT (ms).
quiet_until() {
  while [ "$(real_ms)" -lt "$1" ]; do
    [ "$(count)" -eq "$seen" ] || fail "a reminder came when none was due: $(tail -n 1 "$record")"
    sleep 0.1
  done
  [ "$(count)" -eq "$seen" ] || fail "a reminder came when none was due: $(tail -n 1 "$record")"
}
# expect_records RECORD...: the sent occasions are these, each recorded once.
expect_records() {
  local expected
  expected=$(printf 'sent/%s\n' "$@" | sort)
  [ "$(sent_records)" = "$expected" ] || fail "the sent occasions recorded are not as expected: $(sent_records)"
}

python3 "$here/settings_file.py" "$settings/general_settings.kvlog" 'languageCode="en"'
on=(enabled=true whenClosed=true)
today="Sara’s birthday is today"
start_standin

case $scenario in
login_before)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  set_clock '2026-06-10 08:59:50'
  start_service
  nine=$(moment '2026-06-10 09:00:00')
  await_reminders 1 "$nine" $((nine + 5000)) "$today"
  grep -qxF "Kestova	org.kestova.Kestova	$today	Sara turns 31.\\nWednesday, June 10	default|Open	org.kestova.Kestova" "$record" \
    || fail "the reminder is not as expected: $(cat "$record")"
  quiet_until $(($(real_ms) + 3000))
  expect_records "birthday/2026/day/$sara"
  # Logged out and in again that morning: the new service sends nothing more.
  stop_service
  start_service again
  quiet_until $(($(real_ms) + 3000))
  expect_records "birthday/2026/day/$sara"
  ;;

suspend_overnight | suspend_without_logind)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  set_clock '2026-06-09 21:00:00'
  if [ "$scenario" = suspend_overnight ]; then
    start_logind
    start_service
    await_system_bus
  else
    start_service
  fi
  quiet_until $(($(real_ms) + 1000))
  if [ "$scenario" = suspend_overnight ]; then
    resume_at '2026-06-10 08:59:55'
    nine=$(moment '2026-06-10 09:00:00')
    await_reminders 1 "$nine" $((nine + 5000)) "$today"
  else
    set_clock '2026-06-10 08:59:55'
    jumped=$(real_ms)
    nine=$(moment '2026-06-10 09:00:00')
    await_reminders 1 "$nine" $((jumped + 65000)) "$today"
  fi
  quiet_until $(($(real_ms) + 3000))
  expect_records "birthday/2026/day/$sara"
  ;;

window_open_at_nine)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  set_clock '2026-06-10 08:59:50'
  start_service
  start_window
  nine=$(moment '2026-06-10 09:00:00')
  # The window sends from its own timer once its first frame is up: on a loaded
  # machine that may come late.
  await_reminders 1 "$nine" $((nine + 10000)) "$today"
  quiet_until $(($(real_ms) + 3000))
  [ "$(copies)" -eq 1 ] || fail "$(copies) services run for one settings folder"
  kill "$app_pid"
  wait "$app_pid" || fail "the window did not quit cleanly"
  # The service takes over once the window has let go of the settings: nothing is due
  # that the window has not sent.
  quiet_until $(($(real_ms) + 3000))
  kill -0 "$service_pid" 2>/dev/null || fail "the service left when the window closed"
  expect_records "birthday/2026/day/$sara"
  ;;

window_closes_before_nine)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  set_clock '2026-06-10 08:59:00'
  start_window
  # The window starts the service, which finds the settings held and waits for them.
  for _ in $(seq 200); do
    adopt_service && break
    sleep 0.05
  done
  [ -n "${service_pid:-}" ] || fail "the window did not start the service"
  # The clock moves on to just before 09:00 and the window closes there: only the
  # service can send at 09:00, and only once it has seen the window go.
  set_clock '2026-06-10 08:59:50'
  nine=$(moment '2026-06-10 09:00:00')
  kill "$app_pid"
  wait "$app_pid" || fail "the window did not quit cleanly"
  [ "$(real_ms)" -lt $((nine - 1000)) ] || fail "the window took until 09:00 to quit"
  await_reminders 1 "$nine" $((nine + 5000)) "$today"
  quiet_until $(($(real_ms) + 3000))
  expect_records "birthday/2026/day/$sara"
  ;;

two_leads)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  # Bits 0 and 7: on the day and 7 days ahead.
  write_store reminders "${on[@]}" leads=129
  start_logind
  set_clock '2026-06-03 08:59:55'
  start_service
  await_system_bus
  at=$(moment '2026-06-03 09:00:00')
  await_reminders 1 "$at" $((at + 5000)) "Sara’s birthday is in 7 days"
  resume_at '2026-06-09 08:59:57'
  quiet_until $(($(moment '2026-06-09 09:00:00') + 3000))
  resume_at '2026-06-10 08:59:55'
  at=$(moment '2026-06-10 09:00:00')
  await_reminders 1 "$at" $((at + 5000)) "$today"
  quiet_until $(($(real_ms) + 2000))
  expect_records "birthday/2026/ahead7/$sara" "birthday/2026/day/$sara"
  ;;

no_reminders)
  write_store people "$(person "$sara" 1995-06-10 Sara)" "$(person "$omar" 2000-06-10 Omar)" \
    "$(person "$lina" 1990-06-11 Lina)" "$(person "$nora" 1985-06-11 Nora)"
  # Sara: no reminders; Lina: a day ahead only; Omar and Nora: the default, on the day.
  write_store reminders "${on[@]}" "leads/$sara=0" "leads/$lina=2"
  set_clock '2026-06-10 08:59:55'
  start_service
  nine=$(moment '2026-06-10 09:00:00')
  await_reminders 2 "$nine" $((nine + 5000)) "Omar’s birthday is today" \
    "Lina’s birthday is tomorrow"
  quiet_until $(($(real_ms) + 3000))
  expect_records "birthday/2026/day/$omar" "birthday/2026/ahead1/$lina"
  ;;

zone_change)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  # /etc made private and writable in this namespace (an overlay whose changes live on
  # a private tmpfs), so that the zone changes as timedatectl changes it: a new link
  # renamed over /etc/localtime, naming another zone's file (another inode to stat), and
  # /etc/timezone replaced. A file bound over /etc/localtime would land on the file the
  # link names, and the link would still name the old zone.
  layer=$home/etc-layer
  mkdir -p "$layer"
  mount -t tmpfs tmpfs "$layer" || { echo "$name: skipped: no tmpfs in the namespace"; exit 77; }
  mkdir "$layer/upper" "$layer/work"
  if ! mount -t overlay overlay -o "lowerdir=/etc,upperdir=$layer/upper,workdir=$layer/work" /etc; then
    umount "$layer"
    echo "$name: skipped: /etc cannot be overlaid in the namespace"
    exit 77
  fi
  trap 'stop_all; umount -l /etc; umount -l "$layer"; cleanup' EXIT
  set_zone() {
    ln -s "/usr/share/zoneinfo/$1" /etc/.localtime.new
    mv -fT /etc/.localtime.new /etc/localtime
    printf '%s\n' "$1" >/etc/.timezone.new
    mv -f /etc/.timezone.new /etc/timezone
  }
  # 09:00 in Dubai (UTC+4) is 02:00 in São Paulo (UTC-3): hours away there.
  set_zone America/Sao_Paulo
  unset TZ
  clock_zone=Asia/Dubai
  set_clock '2026-06-10 08:59:20'
  start_service
  quiet_until $(($(real_ms) + 1000))
  set_zone Asia/Dubai
  changed=$(real_ms)
  nine=$(moment '2026-06-10 09:00:00')
  await_reminders 1 "$nine" $((changed + 65000)) "$today"
  quiet_until $(($(real_ms) + 2000))
  expect_records "birthday/2026/day/$sara"
  ;;

milestone)
  # Both born 10,000 days before 10 June 2026.
  write_store people "$(person "$sara" 1999-01-23 Sara)" "$(person "$omar" 1999-01-23 Omar)"
  write_store reminders "${on[@]}" milestones=true time=600 "leads/$omar=0"
  set_clock '2026-06-10 09:59:50'
  start_service
  ten=$(moment '2026-06-10 10:00:00')
  await_reminders 1 "$ten" $((ten + 5000)) "Sara is 10,000 days old today"
  grep -qxF "Kestova	org.kestova.Kestova	Sara is 10,000 days old today	Wednesday, June 10	default|Open	org.kestova.Kestova" "$record" \
    || fail "the reminder is not as expected: $(cat "$record")"
  quiet_until $(($(real_ms) + 3000))
  expect_records "milestone/days10000/$sara"
  ;;

one_copy)
  write_store people "$(person "$sara" 1995-06-10 Sara)"
  write_store reminders "${on[@]}"
  set_clock '2026-06-09 12:00:00'
  # leaves_at_once WHAT COMMAND...: COMMAND leaves with status 0 within 5 s.
  leaves_at_once() {
    local what=$1 pid status=0
    shift
    "${clocked[@]}" "$@" >"$home/second.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$what still runs 5 s after its start beside the service"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$what beside the service left with status $status"
  }
  for runtime in set unset; do
    if [ "$runtime" = unset ]; then
      unset XDG_RUNTIME_DIR
    fi
    start_service
    leaves_at_once "a second service ($runtime runtime folder)" "$service"
    leaves_at_once "kestova --remind ($runtime runtime folder)" "$binary" --remind
    kill -0 "$service_pid" 2>/dev/null || fail "the first service left"
    [ "$(copies)" -eq 1 ] || fail "$(copies) services run for one settings folder"
    # Another settings folder, the same session: a service of its own.
    other=$home/other
    mkdir -p "$other/Documents/Kestova"
    cp "$settings"/*.kvlog "$other/Documents/Kestova/"
    first=$service_pid
    HOME=$other start_service other
    quiet_until $(($(real_ms) + 2000))
    kill -0 "$service_pid" 2>/dev/null \
      || fail "the service of another settings folder left ($runtime runtime folder)"
    stop_service
    rm -rf "$other"
    service_pid=$first
    stop_service
  done
  [ ! -s "$record" ] || fail "something was sent: $(cat "$record")"
  echo "$name: passed"
  exit 0
  ;;

*)
  echo "unknown scenario $scenario" >&2
  exit 2
  ;;
esac
stop_service
echo "$name: passed"
