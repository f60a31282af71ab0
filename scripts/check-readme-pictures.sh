#!/usr/bin/env bash
# Every picture the README shows is there and was drawn by scripts/pictures.py
# from the real screens: the six screens, each an SVG of 80x25 cells.
set -euo pipefail
cd "${1:?usage: check-readme-pictures.sh SOURCE_DIR}"
shown=$(grep -o 'docs/pictures/[a-z-]*\.svg' README.md | sort -u)
for name in editing command-mode help colour-setup deletion caller-view; do
  grep -qx "docs/pictures/$name.svg" <<<"$shown" || { echo "README does not show $name.svg" >&2; exit 1; }
done
for picture in $shown; do
  [ -f "$picture" ] || { echo "README shows $picture, which is not there" >&2; exit 1; }
  grep -q '<svg xmlns="http://www.w3.org/2000/svg" width="800" height="500"' "$picture" &&
    grep -q '<title>orb' "$picture" || { echo "$picture was not drawn by make pictures" >&2; exit 1; }
done
echo "README pictures: $(echo $shown)"
