#!/usr/bin/env bash
# The program names no library search path of its own: every library it links is the
# system's, and an empty entry in a RUNPATH would make the loader search the current
# directory. Usage: no_runpath.sh BINARY
set -euo pipefail
paths=$(readelf -d "$1" | grep -E '\((RUNPATH|RPATH)\)' || true)
if [ -n "$paths" ]; then
  echo "$1 has a library search path: $paths" >&2
  exit 1
fi
echo "$1 has no RUNPATH or RPATH"
