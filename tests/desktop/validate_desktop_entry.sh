#!/usr/bin/env bash
# The launcher entry passes desktop-file-validate. Debian 12's validator knows the Desktop
# Entry standard up to version 1.4, so the one key of 1.5 the entry uses,
# SingleMainWindow, is the one complaint let through; any other line fails the test.
# Usage: validate_desktop_entry.sh DESKTOP_FILE
set -uo pipefail
file=$1
known="error: file contains key \"SingleMainWindow\" in group \"Desktop Entry\", but keys extending the format should start with \"X-\""

output=$(desktop-file-validate "$file" 2>&1)
status=$?
rest=$(grep -vF "$file: $known" <<<"$output")
if [ -n "$rest" ]; then
  echo "desktop-file-validate $file:" >&2
  echo "$rest" >&2
  exit 1
fi
if [ "$status" -ne 0 ] && [ "$output" != "$file: $known" ]; then
  echo "desktop-file-validate exited $status without a reason this test knows" >&2
  exit 1
fi
grep -qx 'SingleMainWindow=true' "$file" || { echo "$file: SingleMainWindow=true is missing" >&2; exit 1; }
echo "$file is valid"
