#!/usr/bin/env bash
# Every C++ file of the repository is as clang-format makes it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 2>/dev/null ||
                     find src tests bench $(ls -d fuzz 2>/dev/null) -name '*.h' -o -name '*.cpp')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/orb-format.$$; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/orb-format.$$ | cut -d: -f1 | sort -u |
    sed 's/$/: differs from .clang-format (clang-format -i fixes it)/'
  rm -f /tmp/orb-format.$$
  exit 1
fi
rm -f /tmp/orb-format.$$
echo "Format: ${#files[@]} files as .clang-format makes them."
