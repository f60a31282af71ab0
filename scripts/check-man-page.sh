#!/usr/bin/env bash
# Formats a manual page with every warning of groff on (man --warnings=w):
# any warning fails.
set -euo pipefail
page=${1:?usage: check-man-page.sh PAGE}
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$page: man --warnings says:" >&2
  echo "$warnings" >&2
  exit 1
fi
echo "$page: no warnings"
