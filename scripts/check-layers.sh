#!/usr/bin/env bash
# The include lines between the folders of src/ run only downward. Lowest first:
#   platform < services < session < board < news < spell, view < editor, colours,
#   deletion < modes < control < main.cpp
# A file may include its own folder and any folder below its own; folders of
# one rank do not include each other. So platform includes nothing above it,
# services only platform, and only main.cpp includes control.
# Inside platform/ the worlds, terminal/ (tty, keys, renderer, character
# sets), files/ (DOS names, readers and writers, copies, the board lock) and
# spelling/ (the dictionary), never include each other; the top of platform/
# (Host, the virtual host, the error numbers) sits above them, and each may
# include it only for error.h, ascii.h and cp437.h, the helpers the worlds share.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([platform]=0 [services]=1 [session]=2 [board]=3 [news]=4 [spell]=5 [view]=5 [editor]=6
                 [colours]=6 [deletion]=6 [modes]=7 [control]=8 [main.cpp]=9)
bad=0
# The world of a file or include inside platform/: terminal, files, spelling or top.
world() {
  local rest=${1#platform/}
  case "$rest" in
    terminal/*) echo terminal ;;
    files/*) echo files ;;
    spelling/*) echo spelling ;;
    *) echo top ;;
  esac
}
check_platform() {
  local file=$1 from to
  from=$(world "$2")
  to=$(world "$3")
  [ "$from" = "$to" ] && return 0
  [ "$from" = top ] && return 0
  if [ "$to" = top ]; then
    case "$3" in platform/error.h | platform/ascii.h | platform/cp437.h) return 0 ;; esac
    # The terminal backend is one of Host's two implementations.
    [ "$2" = platform/terminal/terminal_host.h ] && [ "$3" = platform/host.h ] && return 0
  fi
  echo "$file: includes \"$3\": platform/$from may not include platform/$to"
  return 1
}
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
    if [ "$from" = platform ] && [ "$to" = platform ]; then
      check_platform "$file" "$rel" "$inc" || bad=1
      continue
    fi
    [ "$to" = "$inc" ] && continue  # no folder: a file beside it
    [ "$to" = "$from" ] && continue
    if [ -z "${rank[$to]+x}" ] || [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$file: includes \"$inc\": $from may not include $to"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)
if [ "$bad" -ne 0 ]; then
  echo "Include lines run upward or sideways; see docs/design.md."
  exit 1
fi
echo "Layers: every include line runs downward."
