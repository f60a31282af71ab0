#!/usr/bin/env bash
# Creates a sample board folder: a plain news file "news" and an ANSI news file
# "newsg" holding three entries in the byte layout orb itself writes (header
# mark 255, code page 437 box characters, CR LF line ends, the ANSI file's
# closing reset line). Usage: bash scripts/sample-board.sh DIR
# A DIR that already exists is left as it is.
set -euo pipefail
export LC_ALL=C

dir=${1:?usage: sample-board.sh DIR}
[ -e "$dir" ] && exit 0
mkdir -p "$dir"

printf -v mark '\377'                   # header mark, character 255
printf -v top_left '\311'               # ╔ 201
printf -v top_right '\273'              # ╗ 187
printf -v bottom_left '\310'            # ╚ 200
printf -v bottom_right '\274'           # ╝ 188
printf -v double '\315'                 # ═ 205
printf -v left_branch '\271'            # ╣ 185
printf -v right_branch '\314'           # ╠ 204
printf -v line_seq '\033[1;34;40m'      # LINE: bold blue on black
printf -v date_seq '\033[1;33;40m'      # DATE: bold yellow on black
printf -v title_seq '\033[1;32;40m'     # TITLE: bold green on black
printf -v text_seq '\033[1;36;40m'      # TEXT: bold cyan on black
printf -v body_start '\033[1;33;40m'    # opens every ANSI body, no line end
printf -v reset '\033[0m'               # reset to the terminal's colours

news="$dir/news"
newsg="$dir/newsg"

# The character $1 repeated $2 times.
rep() {
  local s
  printf -v s '%*s' "$2" ''
  printf '%s' "${s// /$1}"
}

# One entry in both files: month and day ("December 3"), title (may be
# empty), then the text lines.
entry() {
  local day=$1 title=$2 text ansi_text w fill line
  shift 2
  if [ -n "$title" ]; then
    text=" $day:  $title "
    ansi_text="$date_seq $day: $title_seq $title $line_seq"
  else
    text=" $day "
    ansi_text="$date_seq $day $line_seq"
  fi
  w=${#text}
  fill=$((71 - w))

  {
    printf '%s    %s%s%s\r\n' "$mark" "$top_left" "$(rep "$double" "$w")" "$top_right"
    printf '%s%s%s%s%s%s\r\n' "$mark" "$(rep "$double" 4)" "$left_branch" "$text" \
      "$right_branch" "$(rep "$double" "$fill")"
    printf '%s    %s%s%s\r\n' "$mark" "$bottom_left" "$(rep "$double" "$w")" "$bottom_right"
    for line in "$@"; do printf '  %s\r\n' "$line"; done
  } >>"$news"

  {
    printf '%s%s    %s%s%s%*s%s\r\n' "$mark" "$line_seq" "$top_left" "$(rep "$double" "$w")" \
      "$top_right" "$fill" '' "$reset"
    printf '%s%s%s%s%s%s%s%s\r\n' "$mark" "$line_seq" "$(rep "$double" 4)" "$left_branch" \
      "$ansi_text" "$right_branch" "$(rep "$double" "$fill")" "$reset"
    printf '%s%s    %s%s%s%*s%s\r\n' "$mark" "$line_seq" "$bottom_left" "$(rep "$double" "$w")" \
      "$bottom_right" "$fill" '' "$reset"
    printf '%s' "$body_start"
    for line in "$@"; do printf ' %s %-74.74s  %s\r\n' "$text_seq" "$line" "$reset"; done
  } >>"$newsg"
}

: >"$news"
: >"$newsg"

entry "December 3" "New file areas for the winter" \
  "Three new file areas are open: RETRO GAMES (area 12), AMATEUR RADIO" \
  "(area 13) and SHAREWARE NEW ARRIVALS (area 14). Uploads to the new areas" \
  "earn double credit until the end of the month."

entry "November 21" "Sysop note" \
  "The board is down on Saturday night from 2 to 4 for a new hard disk." \
  "Mail sent during that time waits at the hub and arrives on Sunday." \
  "" \
  "Thanks for your patience.  -- Marta, your sysop"

entry "October 30" "" \
  "Welcome to the Harbour Light BBS news. Read the bulletins for the rules."

printf '%s\r\n' "$reset" >>"$newsg"
