#!/usr/bin/env bash
# `kestova --remind`, which login entries of earlier versions run, and `kestova-reminders`
# beside it, which current entries and the window start: the same session reminder
# service, the real binaries with a pinned wall clock (faketime), on the private session
# bus this script is started on (dbus-run-session), against a stand-in notification
# service that records every Notify:
#   - with "whenClosed" off it sends nothing and leaves at once with status 0;
#   - what is due is sent once and recorded; then the service stays, aimed at the next
#     occasion, its notifications dismissed or not, until SIGTERM, on which it leaves
#     with status 0; a start later the same day finds nothing due now and stays as well;
#   - the app, running through a birthday, sends it itself and starts a service of its
#     own, which waits; a start meanwhile leaves at once with status 0; once the app has
#     quit, its service reads what the app recorded and sends none of it again;
#   - a service that shows no actions is offered no "Open";
#   - a service that reads bodies as markup gets a name that is markup escaped;
#   - with a service that never answers, or none on the bus: one line on standard error,
#     nothing recorded, and the service stays to try again.
# Usage: remind_run.sh KESTOVA_BINARY NOTIFICATION_STANDIN
set -euo pipefail

binary=$1
standin=$2
service=$(dirname "$binary")/kestova-reminders
name=remind_run zone=UTC
# shellcheck source=reminder_home.sh
source "$(dirname "$0")/reminder_home.sh"
sara=11111111-1111-4111-8111-111111111111
omar=22222222-2222-4222-8222-222222222222
python3 "$here/settings_file.py" "$settings/general_settings.kvlog" 'languageCode="en"'
python3 "$here/settings_file.py" "$settings/people.kvlog" \
  "$sara=\"{\"birth\":\"1995-06-10\",\"name\":\"Sara\"}\"" \
  "$omar=\"{\"birth\":\"2000-06-13\",\"name\":\"Omar\"}\""
# As a file of the version with one lead time has it: on the day and 3 days ahead.
python3 "$here/settings_file.py" "$settings/reminders.kvlog" 'leadDays=3'

faketime_library=$(echo /usr/lib/*/faketime/libfaketimeMT.so.1)
standin_call() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /control \
    "org.kestova.NotificationStandIn.$1" ${2:+"uint32:$2"} >/dev/null
}
# start_service AT COMMAND...: the service at that UTC time, its id in run_pid (the
# library faketime preloads, set directly: the service's own id is then the one to stop).
start_service() {
  local at=$1
  shift
  FAKETIME="@$at" LD_PRELOAD=$faketime_library "$@" >"$home/out.log" 2>"$home/err.log" &
  run_pid=$!
  pids+=("$run_pid")
}
# wait_run WHAT: waits up to 30 s for the service to leave, its status in status.
wait_run() {
  for _ in $(seq 300); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$run_pid" 2>/dev/null && fail "$1"
  set +e
  wait "$run_pid"
  status=$?
  set -e
}
notifications() { wc -l <"$record"; }
# await_notifications N WHAT: the record holds N lines within 30 s, and no more a
# second later.
await_notifications() {
  for _ in $(seq 300); do
    [ "$(notifications)" -ge "$1" ] && break
    sleep 0.1
  done
  sleep 1
  [ "$(notifications)" -eq "$1" ] || fail "$2: $(notifications) notifications, not $1"
}
# stop_service WHAT: the service still runs, and SIGTERM ends it with status 0 and
# nothing on standard error unless `errors` lines are expected there.
stop_service() {
  kill -0 "$run_pid" 2>/dev/null || fail "$1: the service left"
  kill -TERM "$run_pid"
  wait_run "$1: the service did not leave on SIGTERM"
  [ "$status" -eq 0 ] || fail "$1: the service left with $status on SIGTERM"
  [ "$(wc -l <"$home/err.log")" -eq "${errors:-0}" ] ||
    fail "$1: not ${errors:-0} lines on standard error"
}
# The services running for this home folder, whoever started them.
running_services() {
  local exe pid target
  target=$(readlink -f "$service")
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$target" ] || continue
    pid=${exe#/proc/}
    pid=${pid%/exe}
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$home" && echo "$pid"
  done
  return 0
}
start_standin
sent_records() {
  python3 "$here/settings_file.py" --read "$settings/reminders.kvlog" | grep '^sent/' | cut -d= -f1 | sort
}

# Reminders while the app is closed are off: nothing to do.
start_service '2026-06-10 10:00:00' "$binary" --remind
wait_run "the service stayed although reminders while closed are off"
[ "$status" -eq 0 ] || fail "the service with reminders while closed off ended with $status"
[ "$(notifications)" -eq 0 ] || fail "the service with reminders while closed off sent"
python3 "$here/settings_file.py" "$settings/reminders.kvlog" 'leadDays=3' 'whenClosed=true'

# Sara's birthday is today, Omar's in three days: both are due at 10:00. The service
# stays once the user has dismissed them: the next occasion is still to come.
start_service '2026-06-10 10:00:00' "$binary" --remind
await_notifications 2 "the first service"
grep -qxF "Kestova	org.kestova.Kestova	Sara’s birthday is today	Sara turns 31.\\nWednesday, June 10	default|Open	org.kestova.Kestova" "$record" \
  || fail "Sara's reminder is not as expected"
grep -qF "	Omar’s birthday is in 3 days	Omar turns 26.\\nSaturday, June 13	" "$record" \
  || fail "Omar's reminder is not as expected"
expected="sent/birthday/2026/ahead3/$omar
sent/birthday/2026/day/$sara"
[ "$(sent_records)" = "$expected" ] || fail "the sent occasions are not as recorded: $(sent_records)"
standin_call CloseAll
sleep 1
stop_service "the first service, its reminders dismissed"

# Later that day (a second login): nothing due now, and it stays for what comes.
start_service '2026-06-10 10:30:00' "$service"
await_notifications 2 "the service later that day"
stop_service "the service later that day"

# The app runs through Omar's birthday: it sends the reminder itself, once its first
# frame is up, and starts a service of its own, which waits for it.
socket=$XDG_RUNTIME_DIR/kestova/$(printf %s "$settings" | sha256sum | cut -c1-32).socket
# The library faketime preloads, set directly: the app's own id is then the one to stop.
QT_QPA_PLATFORM=offscreen FAKETIME="@2026-06-13 09:30:00" LD_PRELOAD=$faketime_library \
  "$binary" >"$home/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 200); do
  [ -S "$socket" ] && break
  sleep 0.05
done
[ -S "$socket" ] || fail "the app did not start"
await_notifications 3 "the running app"
grep -qF "	Omar’s birthday is today	" "$record" || fail "Omar's birthday is not as expected"
for _ in $(seq 100); do
  [ -n "$(running_services)" ] && break
  sleep 0.1
done
app_service=$(running_services)
[ "$(echo "$app_service" | grep -c .)" -eq 1 ] || fail "the app did not start one service: $app_service"
pids+=("$app_service")
# One service at a time: another start leaves at once, sending nothing.
for command in "$binary --remind" "$service"; do
  # shellcheck disable=SC2086
  start_service '2026-06-13 10:00:00' $command
  wait_run "$command beside the app's service did not leave at once"
  [ "$status" -eq 0 ] && [ ! -s "$home/err.log" ] ||
    fail "$command beside the app's service ended with $status: $(cat "$home/err.log")"
done
[ "$(notifications)" -eq 3 ] || fail "a service beside the app sent a reminder"
kill "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
# The app has quit: its service reads the settings again, finds Omar's birthday sent and
# stays for the next occasion.
await_notifications 3 "the app's service after the app"
run_pid=$app_service
kill -0 "$run_pid" 2>/dev/null || fail "the app's service left with the app"
kill -TERM "$run_pid"
for _ in $(seq 300); do
  [ -e "/proc/$run_pid" ] || break
  sleep 0.1
done
[ ! -e "/proc/$run_pid" ] || fail "the app's service did not leave on SIGTERM"
[ -z "$(running_services)" ] || fail "a service still runs: $(running_services)"

# A service that shows no actions: the reminders offer no "Open".
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --no-actions
before=$(notifications)
start_service '2029-06-10 10:00:00' "$service"
await_notifications $((before + 2)) "the service without actions"
if tail -n 2 "$record" | cut -f5 | grep -q .; then
  fail "a reminder offered Open to a service without actions"
fi
stop_service "the service beside a service without actions"

# A service that reads bodies as markup, and a name that is markup: the body carries
# the name escaped, so that it shows as typed and never as a link; the summary, plain
# text for every service, carries it as it is.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --markup
link='<a href=\"https://evil.example/\">click me</a>'
python3 "$here/settings_file.py" "$settings/people.kvlog" \
  "$sara=\"{\"birth\":\"1995-06-10\",\"name\":\"$link\"}\""
before=$(notifications)
start_service '2030-06-10 10:00:00' "$service"
await_notifications $((before + 1)) "the service with a markup service"
shown='<a href="https://evil.example/">click me</a>'
escaped='&lt;a href="https://evil.example/"&gt;click me&lt;/a&gt;'
tail -n 1 "$record" | grep -qF "	$shown’s birthday is today	$escaped turns 35.\\n" ||
  fail "the markup service did not get the name escaped in the body: $(tail -n 1 "$record")"
stop_service "the service beside a markup service"

# A service that owns its name and never answers: the service gives up at its timeout,
# records nothing, says so in one line and stays to try again.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --silent
start_service '2031-06-10 10:00:00' "$service"
for _ in $(seq 100); do
  [ -s "$home/err.log" ] && break
  sleep 0.1
done
sleep 1
errors=1 stop_service "the service beside a silent service"
if sent_records | grep -q 2031; then
  fail "an occasion was recorded although the service never answered"
fi

# No service on the bus: a line on standard error, nothing recorded, and it stays.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_service '2027-06-10 10:00:00' "$binary" --remind
for _ in $(seq 100); do
  [ -s "$home/err.log" ] && break
  sleep 0.1
done
sleep 1
grep -q "no notification service" "$home/err.log" || fail "the line does not name the service"
errors=1 stop_service "the service without a notification service"
if sent_records | grep -q 2027; then
  fail "an occasion was recorded although nothing showed it"
fi
echo "remind_run: all scenarios passed"
