#!/usr/bin/env bash
# The running app at the reminder's hour: the real binary (offscreen) started two seconds
# before 09:00 local time on a saved person's birthday, in a zone east of UTC, its wall
# clock running from there (faketime), on the private session bus this script is started
# on (dbus-run-session) with a stand-in notification service that records every Notify:
#   - nothing is sent before 09:00, once the app is up;
#   - the birthday is sent once just after 09:00, with its title;
#   - a few seconds later it is still the one notification.
# Usage: remind_at_nine.sh KESTOVA_BINARY NOTIFICATION_STANDIN
set -euo pipefail

binary=$1
standin=$2
# UTC+3 all year: 09:00 here is 06:00 UTC, so a reminder aimed by UTC would come three
# hours late, and one aimed by a day boundary in UTC would come at once.
name=remind_at_nine zone=Asia/Riyadh
# shellcheck source=reminder_home.sh
source "$(dirname "$0")/reminder_home.sh"

# Milliseconds of the real clock since the epoch.
real_ms() { date +%s%3N; }

sara=11111111-1111-4111-8111-111111111111
python3 "$here/settings_file.py" "$settings/general_settings.kvlog" 'languageCode="en"'
python3 "$here/settings_file.py" "$settings/people.kvlog" \
  "$sara=\"{\"birth\":\"1995-06-10\",\"name\":\"Sara\"}\""
python3 "$here/settings_file.py" "$settings/reminders.kvlog" 'leadDays=0'

start_standin

count() { wc -l <"$record"; }

socket=$XDG_RUNTIME_DIR/kestova/$(printf %s "$settings" | sha256sum | cut -c1-32).socket
# The library faketime preloads, set directly: the app's own id is then the one to stop.
# The app's clock starts at 08:59:58 local time when the library loads, a moment after
# `started`: 09:00 on it comes 2 s after `started` at the earliest.
started=$(real_ms)
nine=$((started + 2000))
QT_QPA_PLATFORM=offscreen FAKETIME="@2026-06-10 08:59:58" \
  LD_PRELOAD=$(echo /usr/lib/*/faketime/libfaketimeMT.so.1) \
  "$binary" >"$home/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 400); do
  [ -S "$socket" ] && break
  sleep 0.05
done
[ -S "$socket" ] || fail "the app did not start"
up=$(real_ms)

# Watched from the socket on: a notification seen before `nine` was sent before 09:00.
# The first moment after 09:00 the app is alive is close to 09:00 on an idle machine,
# later on a loaded one where the first frame, after which the reminders are read, may
# come late: up to 10 s. A reminder left to the once-a-minute check of the clock would
# come later still.
seen=
empty_last=
while :; do
  now=$(real_ms)
  if [ "$(count)" -ge 1 ]; then
    seen=$now
    break
  fi
  [ "$now" -lt $((nine + 10000)) ] || break
  empty_last=$now
  sleep 0.05
done
[ -n "$seen" ] || fail "the app did not send the birthday within 10 s after 09:00"
[ "$seen" -ge "$nine" ] || fail "a reminder was sent $((nine - seen)) ms before 09:00: $(cat "$record")"
# Give a moment for a second Notify sent along with the first.
sleep 0.5
[ "$(count)" -eq 1 ] || fail "the app sent more than one reminder at 09:00: $(cat "$record")"
grep -qF "	Sara’s birthday is today	Sara turns 31.\\nWednesday, June 10	" "$record" \
  || fail "the reminder is not Sara's birthday today"
if [ -n "$empty_last" ] && [ "$empty_last" -ge $((nine - 1500)) ]; then
  echo "remind_at_nine: up $((nine - up)) ms before 09:00, nothing sent until then; seen $((seen - nine)) ms after"
fi

# A few seconds on, through the timer's next aim: still the one.
sleep 4
[ "$(count)" -eq 1 ] || fail "the app sent the birthday again: $(cat "$record")"
kill "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
entries=$(python3 "$here/settings_file.py" --read "$settings/reminders.kvlog" | grep -c '^sent/' || true)
[ "$entries" -eq 1 ] || fail "the app recorded $entries sent occasions, not one"
echo "remind_at_nine: all scenarios passed"
