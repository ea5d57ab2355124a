#!/usr/bin/env bash
# The command line of both executables with no display at all: `--help` and `--version`
# print and end with status 0 without the window library (the executable is run from a
# folder that has none), an unknown option is one line and status 1, and Qt's own options
# reach QGuiApplication: `-platform offscreen` starts the window's start-up, which here
# ends at a settings log that is a link, with its one line.
# Usage: command_line.sh KESTOVA
set -euo pipefail
kestova=$1
service=$(dirname "$kestova")/kestova-reminders
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# The executables alone, without the window library beside them or at lib/kestova.
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$kestova" "$work/bin/kestova"
cp "$service" "$work/bin/kestova-reminders"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# English, as the system language; a locale without a table (C) would be Arabic, the
# app's own fallback.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
unset LANGUAGE

# Runs a command; sets status, out and err.
run() {
  set +e
  "$@" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# 1. What ends at once: the status, standard output's first line, and nothing on stderr.
while IFS='|' read -r name first command; do
  # shellcheck disable=SC2086
  run $command
  if [ "$status" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "$first" ] && [ -z "$err" ]; then
    pass "$name"
  else
    fail "$name: status $status, stdout: $out, stderr: $err"
  fi
done <<EOF_CASES
kestova --help|Usage: kestova [options]|$work/bin/kestova --help
kestova -h|Usage: kestova [options]|$work/bin/kestova -h
kestova --version|Kestova $(sed -n 's/^project(Kestova VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")|$work/bin/kestova --version
kestova-reminders --help|Usage: kestova-reminders [options]|$work/bin/kestova-reminders --help
kestova-reminders -v|Kestova $(sed -n 's/^project(Kestova VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")|$work/bin/kestova-reminders -v
EOF_CASES

# The help lists the options of each program, and in Arabic under an Arabic locale.
run "$work/bin/kestova" --help
grep -q -- '--person <id>' <<<"$out" && grep -q -- '--remind' <<<"$out" &&
  pass "kestova --help lists --person and --remind" || fail "kestova --help: $out"
run "$work/bin/kestova-reminders" --help
! grep -q -- '--remind\|--person' <<<"$out" && pass "kestova-reminders --help has no window options" ||
  fail "kestova-reminders --help: $out"
if locale -a 2>/dev/null | grep -qi '^ar_SA\.utf-\?8$'; then
  LC_ALL=ar_SA.UTF-8 LANG=ar_SA.UTF-8 run "$work/bin/kestova" --help
  [ "$status" -eq 0 ] && grep -q '^الاستخدام: kestova \[الخيارات\]' <<<"$out" &&
    pass "kestova --help speaks Arabic under an Arabic locale" || fail "Arabic help: $status: $out"
fi

# 2. An unknown option: one line on standard error, status 1, in either program.
for command in "kestova --bogus" "kestova-reminders --remind" "kestova --person"; do
  # shellcheck disable=SC2086
  run "$work/bin/"$command
  if [ "$status" -eq 1 ] && [ -z "$out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
     grep -q "^${command%% *}: " <<<"$err"; then
    pass "$command: $err"
  else
    fail "$command: status $status, stdout: $out, stderr: $err"
  fi
done

# 3. Qt's own option passes both readings: the real window's start on the offscreen
# platform, with the library back in place, ends at the settings log that is a link. A
# malformed --person is said once and does not stop it.
folder=$HOME/Documents/Kestova
mkdir -p "$folder"
ln -s /dev/null "$folder/general_settings.kvlog"
run timeout 60 "$kestova" -platform offscreen --person not-an-id
rejected=$(grep -c -- '--person expects a person' "$work/err" || true)
if [ "$status" -eq 1 ] && [ "$rejected" -eq 1 ] &&
   grep -q '^Kestova cannot open its settings in ' <<<"$err" &&
   ! grep -q 'Unknown option' <<<"$err"; then
  pass "-platform offscreen reaches the window's start-up"
else
  fail "-platform offscreen: status $status, stderr: $err"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all command-line checks passed"
