#!/usr/bin/env bash
# The program's parts: the executable and the reminder service beside it link no view
# library (the service not even Qt GUI) and run the reminders without the window library;
# every other start opens that library at its installed place or beside the executable,
# never from the current folder, and a missing or broken one is one line on standard
# error and status 1. The library exports its entry alone.
# Usage: window_library.sh KESTOVA
set -euo pipefail
kestova=$1
library=$(dirname "$kestova")/libkestova-window.so
service=$(dirname "$kestova")/kestova-reminders
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

needed=$(readelf -d "$kestova" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
views=$(grep -E '^libQt6(Gui|Qml|QmlModels|Quick|QuickControls2|QuickTemplates2|Svg|Network|OpenGL)\.' <<<"$needed" || true)
if [ -z "$views" ] && grep -q '^libQt6Core\.' <<<"$needed"; then
  pass "the executable links Qt Core and no view library"
else
  fail "the executable links: $(tr '\n' ' ' <<<"$needed")"
fi

needed=$(readelf -d "$service" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
views=$(grep -E '^libQt6(Gui|Qml|QmlModels|Quick|QuickControls2|QuickTemplates2|Svg|Network|OpenGL|Widgets)\.' <<<"$needed" || true)
if [ -z "$views" ] && grep -q '^libQt6Core\.' <<<"$needed" && grep -q '^libQt6DBus\.' <<<"$needed"; then
  pass "the reminder service links Qt Core and Qt DBus, and neither Qt GUI nor a view library"
else
  fail "the reminder service links: $(tr '\n' ' ' <<<"$needed")"
fi

exported=$(nm -D --defined-only "$library" | awk '$2 ~ /^[A-Zu]$/ { print $3 }')
if [ "$exported" = kestova_window_main ]; then
  pass "the window library exports kestova_window_main alone"
else
  fail "the window library exports: $(head -c 600 <<<"$exported")"
fi

# A layout: bin/kestova, with the library at lib/kestova/ ("installed"), beside the
# executable ("beside"), broken (an empty file) or nowhere.
layout() { # name where
  local root=$work/$1
  mkdir -p "$root/bin" "$root/home"
  cp "$kestova" "$root/bin/kestova"
  cp "$service" "$root/bin/kestova-reminders"
  case $2 in
    installed) mkdir -p "$root/lib/kestova" && cp "$library" "$root/lib/kestova/" ;;
    beside) cp "$library" "$root/bin/" ;;
    broken) mkdir -p "$root/lib/kestova" && : >"$root/lib/kestova/libkestova-window.so" ;;
  esac
  echo "$root"
}

# Runs bin/kestova of a layout from the folder `cwd` with a private HOME; sets status, err.
run() { # root cwd args...
  local root=$1 cwd=$2
  shift 2
  set +e
  (cd "$cwd" && HOME=$root/home XDG_CONFIG_HOME=$root/home/.config QT_QPA_PLATFORM=offscreen \
    timeout 60 "$root/bin/${program:-kestova}" "$@" >"$root/out.log" 2>"$root/err.log")
  status=$?
  set -e
  err=$(cat "$root/err.log")
}

# The window's start gets as far as its settings: a link in the settings log's place is
# refused after the library loaded, so the start proves the library was found.
for where in installed beside; do
  root=$(layout "$where" "$where")
  mkdir -p "$root/home/Documents/Kestova"
  ln -s /dev/null "$root/home/Documents/Kestova/general_settings.kvlog"
  run "$root" "$root"
  if [ "$status" -eq 1 ] && grep -q 'cannot open its settings' <<<"$err"; then
    pass "$where: the window library loads"
  else
    fail "$where: status $status, stderr: $err"
  fi
done

# No library, with a good one in the current folder: it is not taken from there.
root=$(layout missing none)
cp "$library" "$root/home/"
for case in "missing:$root/home:cannot open shared object file" "broken::file too short"; do
  IFS=: read -r name cwd pattern <<<"$case"
  [ "$name" = missing ] || root=$(layout "$name" "$name")
  run "$root" "${cwd:-$root}"
  if [ "$status" -eq 1 ] && [ "$(wc -l <"$root/err.log")" -eq 1 ] \
    && grep -q "^Kestova cannot start: its window library cannot be loaded: .*libkestova-window.so.*$pattern" <<<"$err"; then
    pass "$name library: one line and status 1"
  else
    fail "$name library: status $status, stderr: $err"
  fi

  # The reminder service needs no window library: nothing saved is nothing to do.
  run "$root" "$root" --remind
  if [ "$status" -eq 0 ] && [ -z "$err" ]; then
    pass "$name library: kestova --remind ends with status 0"
  else
    fail "$name library: kestova --remind: status $status, stderr: $err"
  fi
  program=kestova-reminders run "$root" "$root"
  if [ "$status" -eq 0 ] && [ -z "$err" ]; then
    pass "$name library: kestova-reminders ends with status 0"
  else
    fail "$name library: kestova-reminders: status $status, stderr: $err"
  fi
done

[ "$failures" -eq 0 ] || { echo "$failures failed" >&2; exit 1; }
