#!/usr/bin/env bash
# The include lines between the folders of src/ run only downward. Lowest first:
#   platform < services < session < news < editor, colours, deletion < control < main.cpp
# A file may include its own folder and any folder below its own; folders of
# one rank do not include each other. So platform includes nothing above it,
# services only platform, and only main.cpp includes control.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([platform]=0 [services]=1 [session]=2 [news]=3 [editor]=4 [colours]=4
                 [deletion]=4 [control]=5 [main.cpp]=6)
bad=0
while IFS= read -r file; do
  rel=${file#src/}
  from=${rel%%/*}
  if [ -z "${rank[$from]+x}" ]; then
    echo "$file: folder $from has no place in the layers (scripts/check-layers.sh)"
    bad=1
    continue
  fi
  while IFS= read -r inc; do
    to=${inc%%/*}
    [ "$to" = "$inc" ] && continue  # no folder: a file beside it
    [ "$to" = "$from" ] && continue
    if [ -z "${rank[$to]+x}" ] || [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$file: includes \"$inc\": $from may not include $to"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)
if [ "$bad" -ne 0 ]; then
  echo "Include lines run upward or sideways; see the Design section of README.md."
  exit 1
fi
echo "Layers: every include line runs downward."
