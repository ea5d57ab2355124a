#!/usr/bin/env bash
# `kestova --remind`, the real binary with a fixed clock (faketime), on the private
# session bus this script is started on (dbus-run-session), against a stand-in
# notification service that records every Notify:
#   - what is due is sent once: a second run at the same time sends nothing more;
#   - a run stays while one of its reminders can still be opened, and leaves with status
#     0 once the service has reported each closed; with a service that shows no actions
#     it offers none and leaves at once;
#   - while the app runs (it holds the store's lock) a run sends nothing and exits 0:
#     the app sends what falls due, and the next run after it does not send it again;
#   - a service that reads bodies as markup gets a name that is markup escaped;
#   - with a service that never answers, or none on the bus: one line on standard
#     error, status 0, nothing recorded.
# Usage: remind_run.sh KESTOVA_BINARY NOTIFICATION_STANDIN
set -euo pipefail

binary=$1
standin=$2
name=remind_run zone=UTC
# shellcheck source=reminder_home.sh
source "$(dirname "$0")/reminder_home.sh"
sara=11111111-1111-4111-8111-111111111111
omar=22222222-2222-4222-8222-222222222222
python3 "$here/settings_file.py" "$settings/general_settings.kvlog" 'languageCode="en"'
python3 "$here/settings_file.py" "$settings/people.kvlog" \
  "$sara=\"{\"birth\":\"1995-06-10\",\"name\":\"Sara\"}\"" \
  "$omar=\"{\"birth\":\"2000-06-13\",\"name\":\"Omar\"}\""
python3 "$here/settings_file.py" "$settings/reminders.kvlog" 'leadDays=3'

faketime_library=$(echo /usr/lib/*/faketime/libfaketimeMT.so.1)
standin_call() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /control \
    "org.kestova.NotificationStandIn.$1" ${2:+"uint32:$2"} >/dev/null
}
# remind_in_background AT: a reminder run at that UTC time, its id in run_pid (the
# library faketime preloads, set directly: the run's own id is then the one waited for).
remind_in_background() {
  FAKETIME="@$1" LD_PRELOAD=$faketime_library "$binary" --remind >"$home/out.log" \
    2>"$home/err.log" &
  run_pid=$!
  pids+=("$run_pid")
}
# wait_run WHAT: waits up to 30 s for the run to leave, its status in status.
wait_run() {
  for _ in $(seq 300); do
    kill -0 "$run_pid" 2>/dev/null || break
    [ -z "${dismiss:-}" ] || standin_call CloseAll || true
    sleep 0.1
  done
  kill -0 "$run_pid" 2>/dev/null && fail "$1"
  set +e
  wait "$run_pid"
  status=$?
  set -e
}
# remind AT: one reminder run at that UTC time, whose reminders the user dismisses as
# they come; its status, output and error kept.
remind() {
  remind_in_background "$1"
  dismiss=1 wait_run "the run at $1 did not leave once its reminders were closed"
}
start_standin
sent_records() {
  python3 "$here/settings_file.py" --read "$settings/reminders.kvlog" | grep '^sent/' | cut -d= -f1 | sort
}

# Sara's birthday is today, Omar's in three days: both are due at 10:00.
remind '2026-06-10 10:00:00'
[ "$status" -eq 0 ] || fail "the first run ended with $status"
[ ! -s "$home/err.log" ] || fail "the first run wrote to standard error"
[ "$(wc -l <"$record")" -eq 2 ] || fail "the first run did not send two reminders"
grep -qxF "Kestova	org.kestova.Kestova	Sara’s birthday is today	Sara turns 31.\\nWednesday, June 10	default|Open	org.kestova.Kestova" "$record" \
  || fail "Sara's reminder is not as expected"
grep -qF "	Omar’s birthday is in 3 days	Omar turns 26.\\nSaturday, June 13	" "$record" \
  || fail "Omar's reminder is not as expected"
expected="sent/birthday/2026/ahead/$omar
sent/birthday/2026/day/$sara"
[ "$(sent_records)" = "$expected" ] || fail "the sent occasions are not recorded: $(sent_records)"

# The same moment again (a second login): nothing new.
remind '2026-06-10 10:30:00'
[ "$status" -eq 0 ] || fail "the second run ended with $status"
[ "$(wc -l <"$record")" -eq 2 ] || fail "the second run sent again"

# The app runs through Omar's birthday: it sends the reminder itself, once its first
# frame is up, and the run leaves the reminders to it.
socket=$XDG_RUNTIME_DIR/kestova/$(printf %s "$settings" | sha256sum | cut -c1-32).socket
# The library faketime preloads, set directly: the app's own id is then the one to stop.
QT_QPA_PLATFORM=offscreen FAKETIME="@2026-06-13 09:30:00" \
  LD_PRELOAD=$(echo /usr/lib/*/faketime/libfaketimeMT.so.1) \
  "$binary" >"$home/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 200); do
  [ -S "$socket" ] && break
  sleep 0.05
done
[ -S "$socket" ] || fail "the app did not start"
for _ in $(seq 200); do
  [ "$(wc -l <"$record")" -ge 3 ] && break
  sleep 0.05
done
[ "$(wc -l <"$record")" -eq 3 ] || fail "the running app did not send Omar's birthday"
grep -qF "	Omar’s birthday is today	" "$record" || fail "Omar's birthday is not as expected"
remind '2026-06-13 10:00:00'
[ "$status" -eq 0 ] || fail "the run beside the app ended with $status"
[ "$(wc -l <"$record")" -eq 3 ] || fail "the run beside the app sent a reminder"
kill "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"

# The app has quit: what it sent is recorded, and the run does not send it again.
remind '2026-06-13 10:05:00'
[ "$status" -eq 0 ] || fail "the run after the app ended with $status"
[ "$(wc -l <"$record")" -eq 3 ] || fail "the run after the app sent Omar's birthday again"

# The run stays while one of its reminders can still be opened (the desktop sends "Open"
# only to a live sender), and leaves once the user has dismissed each. The stand-in
# numbers its notifications from 1, one a line of the record.
before=$(wc -l <"$record")
remind_in_background '2028-06-10 10:00:00'
for _ in $(seq 300); do
  [ "$(wc -l <"$record")" -ge $((before + 2)) ] && break
  sleep 0.1
done
[ "$(wc -l <"$record")" -eq $((before + 2)) ] || fail "the waiting run did not send two reminders"
sleep 1
kill -0 "$run_pid" 2>/dev/null || fail "the run left while its reminders were open"
standin_call Close $((before + 1))
sleep 1
kill -0 "$run_pid" 2>/dev/null || fail "the run left while one reminder was open"
standin_call Close $((before + 2))
wait_run "the run did not leave once its reminders were closed"
[ "$status" -eq 0 ] || fail "the run whose reminders were closed ended with $status"
[ ! -s "$home/err.log" ] || fail "the waiting run wrote to standard error"

# A service that shows no actions: the reminders offer no "Open" and nothing is waited for.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --no-actions
before=$(wc -l <"$record")
remind_in_background '2029-06-10 10:00:00'
wait_run "the run waited although the service shows no actions"
[ "$status" -eq 0 ] || fail "the run without actions ended with $status"
[ "$(wc -l <"$record")" -eq $((before + 2)) ] || fail "the run without actions did not send two"
if tail -n 2 "$record" | cut -f5 | grep -q .; then
  fail "a reminder offered Open to a service without actions"
fi

# A service that reads bodies as markup, and a name that is markup: the body carries
# the name escaped, so that it shows as typed and never as a link; the summary, plain
# text for every service, carries it as it is.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --markup
link='<a href=\"https://evil.example/\">click me</a>'
python3 "$here/settings_file.py" "$settings/people.kvlog" \
  "$sara=\"{\"birth\":\"1995-06-10\",\"name\":\"$link\"}\""
before=$(wc -l <"$record")
remind '2030-06-10 10:00:00'
[ "$status" -eq 0 ] || fail "the run with a markup service ended with $status"
[ "$(wc -l <"$record")" -eq $((before + 1)) ] || fail "the run with a markup service did not send one"
shown='<a href="https://evil.example/">click me</a>'
escaped='&lt;a href="https://evil.example/"&gt;click me&lt;/a&gt;'
tail -n 1 "$record" | grep -qF "	$shown’s birthday is today	$escaped turns 35.\\n" ||
  fail "the markup service did not get the name escaped in the body: $(tail -n 1 "$record")"

# A service that owns its name and never answers: the run gives up at its timeout,
# records nothing and leaves with one line and status 0.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
start_standin --silent
remind '2031-06-10 10:00:00'
[ "$status" -eq 0 ] || fail "the run beside a silent service ended with $status"
[ "$(wc -l <"$home/err.log")" -eq 1 ] || fail "the run beside a silent service did not write one line"
if sent_records | grep -q 2031; then
  fail "an occasion was recorded although the service never answered"
fi

# No service on the bus: a line on standard error, status 0, nothing recorded.
kill "$standin_pid"
wait "$standin_pid" 2>/dev/null || true
remind '2027-06-10 10:00:00'
[ "$status" -eq 0 ] || fail "the run without a service ended with $status"
[ "$(wc -l <"$home/err.log")" -eq 1 ] || fail "the run without a service did not write one line"
grep -q "no notification service" "$home/err.log" || fail "the line does not name the service"
if sent_records | grep -q 2027; then
  fail "an occasion was recorded although nothing showed it"
fi
echo "remind_run: all scenarios passed"
