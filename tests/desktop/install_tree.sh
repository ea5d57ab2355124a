#!/usr/bin/env bash
# `cmake --install` into an empty prefix puts exactly the expected files there (compared
# with the list beside this script), each PNG icon has the size its folder names, the
# launcher entry names the installed icon, and AppStream accepts the installed tree (the
# metainfo finds its launcher entry).
# Usage: install_tree.sh BUILD_DIR
set -euo pipefail
build=$1
expected=$(dirname "$0")/installed_files.txt
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/usr" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; exit 1; }
rm -f "$prefix.log"

if ! diff -u "$expected" <(cd "$prefix/usr" && find . -mindepth 1 -not -type d -printf '%P\n' | LC_ALL=C sort); then
  echo "the installed files differ from $expected (- expected, + installed)" >&2
  exit 1
fi
for program in kestova kestova-reminders; do
  [ -x "$prefix/usr/bin/$program" ] || { echo "bin/$program is not executable" >&2; exit 1; }
done

for png in "$prefix"/usr/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  if ! file -b "$png" | grep -q "PNG image data, ${size/x/ x }, "; then
    echo "${png#"$prefix"/} is not a ${size} PNG: $(file -b "$png")" >&2
    exit 1
  fi
done

icon=$(sed -n 's/^Icon=//p' "$prefix"/usr/share/applications/*.desktop)
[ -f "$prefix/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  { echo "the launcher entry names the icon \"$icon\", which is not installed" >&2; exit 1; }

appstreamcli validate-tree --no-net "$prefix"
echo "installed exactly the $(wc -l <"$expected") expected files"
