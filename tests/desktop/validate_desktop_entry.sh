#!/usr/bin/env bash
# The launcher entry passes Debian 12's desktop-file-validate without a single error,
# warning or hint, and still tells the desktop that the app has one main window (the
# X-GNOME-SingleWindow key GNOME Shell and Plasma read; that validator rejects the
# standard's newer SingleMainWindow key).
# Usage: validate_desktop_entry.sh DESKTOP_FILE
set -uo pipefail
file=$1

output=$(desktop-file-validate "$file" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
  echo "desktop-file-validate $file exited $status:" >&2
  echo "$output" >&2
  exit 1
fi
if ! grep -qx 'X-GNOME-SingleWindow=true' "$file"; then
  echo "$file: X-GNOME-SingleWindow=true is missing" >&2
  exit 1
fi
echo "$file is valid"
