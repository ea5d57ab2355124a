#!/usr/bin/env bash
# The start-up benchmark's watcher against windows mapped blank: one painted later is
# seen no earlier than it paints, one never painted is never seen, with a plain
# background and with none (showing the screen beneath). Runs under openbox, which
# reparents the windows into frames.
# Usage: first_frame_watch_test.sh FIRST_FRAME_BENCH LATE_PAINT
set -euo pipefail
bench=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)

"$here/desktop" 800x600 bash -euo pipefail -c '
bench=$1
probe=$2
failures=0
# background  paint after (ms, -1 never)
while read -r background delay; do
  # A window that never paints is waited for briefly; one that paints, as long as a
  # loaded machine may need.
  limit=30
  [ "$delay" -ge 0 ] || limit=3
  out=$("$bench" --limit "$limit" --once "$probe" "$background" "$delay") && seen=yes || seen=no
  painting=$(sed -n "s/^painting at \([0-9]*\) ns$/\1/p" <<<"$out")
  frame=$(sed -n "s/^first frame at \([0-9]*\) ns.*/\1/p" <<<"$out")
  case_name="$background background, painted after $delay ms"
  fault=
  if [ "$delay" -lt 0 ]; then
    [ "$seen" = no ] || fault="a first frame was seen, but it never painted"
  elif [ "$seen" = no ] || [ -z "$frame" ]; then
    fault="no first frame seen"
  elif [ -z "$painting" ]; then
    fault="first frame seen before it painted"
  elif [ "$frame" -lt "$painting" ]; then
    fault="first frame seen $(( (painting - frame) / 1000000 )) ms before it painted"
  fi
  if [ -n "$fault" ]; then
    printf "FAIL %s: %s\n%s\n" "$case_name" "$fault" "$out"
    failures=$((failures + 1))
  fi
done <<CASES
plain 0
plain 700
none 700
plain -1
none -1
CASES
exit $((failures > 0))
' check "$bench" "$probe"
