#!/usr/bin/env bash
# The real binary, started as a user starts it, shows a top-level window titled
# "Kestova" within ten seconds and keeps running, and its start prints no warning of a
# plug-in or QML module it could not load (the SVG image plug-in that draws every icon is
# a package of its own on Debian 13). Usage: window_opens.sh KESTOVA_BINARY
set -euo pipefail
binary=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_RUNTIME_DIR=$home/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

here=$(cd "$(dirname "$0")" && pwd)

"$here/virtual_display" 1024x768x24 bash -c '
  source "$2/window.sh"
  "$1" >"$HOME/out.log" 2>&1 &
  app=$!
  for _ in $(seq 100); do
    if kestova_window_shown; then
      if kill -0 "$app" 2>/dev/null; then
        sleep 1 # the first page draws its icons
        kill "$app"; wait "$app" 2>/dev/null || true
        echo "window \"Kestova\" is shown"
        if grep -i -E "plugin|unsupported image format|error decoding|is not installed|cannot load library" "$HOME/out.log" >&2; then
          echo "the start could not load a plug-in or module (above)" >&2
          exit 1
        fi
        exit 0
      fi
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  echo "no window titled \"Kestova\" appeared; the program printed:" >&2
  cat "$HOME/out.log" >&2
  kill "$app" 2>/dev/null || true
  exit 1
' _ "$binary" "$here"
