#!/usr/bin/env bash
# The program's two executables: the reminder service links neither Qt GUI nor a view
# library, and `kestova --remind` (what login entries of earlier versions run) hands its
# own process to the kestova-reminders beside the real executable, found through a link
# too and never from the current folder; without one it is one line and status 1.
# Usage: program_parts.sh KESTOVA
set -euo pipefail
kestova=$1
service=$(dirname "$kestova")/kestova-reminders
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

needed=$(readelf -d "$service" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
views=$(grep -E '^libQt6(Gui|Qml|QmlModels|Quick|QuickControls2|QuickTemplates2|Svg|Network|OpenGL|Widgets)\.' <<<"$needed" || true)
if [ -z "$views" ] && grep -q '^libQt6Core\.' <<<"$needed" && grep -q '^libQt6DBus\.' <<<"$needed"; then
  pass "the reminder service links Qt Core and Qt DBus, and neither Qt GUI nor a view library"
else
  fail "the reminder service links: $(tr '\n' ' ' <<<"$needed")"
fi

# Runs a command in the folder `cwd` with a private HOME; sets status, err.
run() { # root cwd command...
  local root=$1 cwd=$2
  shift 2
  set +e
  (cd "$cwd" && HOME=$root/home XDG_RUNTIME_DIR=$root/runtime QT_QPA_PLATFORM=offscreen \
    timeout 60 "$@" >"$root/out.log" 2>"$root/err.log")
  status=$?
  set -e
  err=$(cat "$root/err.log")
}

# A layout: bin/kestova with the real service, a stand-in that records its process id and
# arguments, or nothing beside it.
layout() { # name service|standin|none
  local root=$work/$1
  mkdir -p "$root/bin" "$root/home" "$root/runtime" "$root/elsewhere"
  chmod 700 "$root/runtime"
  cp "$kestova" "$root/bin/kestova"
  case $2 in
    service) cp "$service" "$root/bin/kestova-reminders" ;;
    standin)
      printf '#!/bin/sh\necho "$$ $#" >"%s/ran"\n' "$root" >"$root/bin/kestova-reminders"
      chmod +x "$root/bin/kestova-reminders"
      ;;
  esac
  echo "$root"
}

# The real service with nothing saved: nothing to do, status 0, silent.
root=$(layout real service)
run "$root" "$root" "$root/bin/kestova" --remind
if [ "$status" -eq 0 ] && [ -z "$err" ]; then
  pass "kestova --remind runs the service: status 0 with nothing saved"
else
  fail "kestova --remind: status $status, stderr: $err"
fi

# The same process: the stand-in's process id is the one kestova was started as, and it
# gets no arguments. Started through a link in another folder, with a stand-in in the
# current folder that must not run.
root=$(layout standin standin)
ln -s "$root/bin/kestova" "$root/elsewhere/kestova"
printf '#!/bin/sh\necho wrong >"%s/ran-from-cwd"\n' "$root" >"$root/home/kestova-reminders"
chmod +x "$root/home/kestova-reminders"
set +e
(cd "$root/home" && HOME=$root/home exec "$root/elsewhere/kestova" --remind 2>"$root/err.log") &
pid=$!
wait "$pid"
status=$?
set -e
if [ "$status" -eq 0 ] && [ "$(cat "$root/ran" 2>/dev/null)" = "$pid 0" ] && [ ! -e "$root/ran-from-cwd" ]; then
  pass "kestova --remind becomes the kestova-reminders beside the real executable"
else
  fail "kestova --remind through a link: status $status, pid $pid, ran: $(cat "$root/ran" 2>/dev/null), stderr: $(cat "$root/err.log")"
fi

# No service beside it, a good one in the current folder: one line and status 1.
root=$(layout missing none)
cp "$service" "$root/home/"
run "$root" "$root/home" "$root/bin/kestova" --remind
if [ "$status" -eq 1 ] && [ "$(wc -l <"$root/err.log")" -eq 1 ] \
  && grep -q "^Kestova cannot start its reminders: $root/bin/kestova-reminders: No such file or directory$" <<<"$err"; then
  pass "no service beside it: one line and status 1"
else
  fail "no service beside it: status $status, stderr: $err"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed" >&2; exit 1; }
