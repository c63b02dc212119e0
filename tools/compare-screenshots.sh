#!/usr/bin/env bash
# Two screen galleries compared byte for byte:
#   tools/compare-screenshots.sh DIR_A DIR_B
# DIR_A and DIR_B are `make screenshots` outputs (build/screenshots, or a
# copy). Lists every picture (<size>/<screen>.png and the contact pages)
# that differs between them or is in one only, and says how many matched.
# Exit code 0 when every picture is the same, 1 otherwise, 2 for a wrong
# command line.
set -euo pipefail
[ $# -eq 2 ] && [ -d "$1" ] && [ -d "$2" ] || { echo "usage: $0 DIR_A DIR_B (two gallery folders)" >&2; exit 2; }
a=$1 b=$2

# The pictures of a gallery: its contact pages and its sizes' pictures, not
# the runs' own folders (runs/: logs, the program's raw shots).
pictures() { (cd "$1" && find . -path ./runs -prune -o -name '*.png' -print | sed 's|^\./||' | sort); }

same=0 differ=0
while IFS= read -r name; do
  if [ ! -f "$a/$name" ]; then
    echo "only in $b: $name"
    differ=$((differ + 1))
  elif [ ! -f "$b/$name" ]; then
    echo "only in $a: $name"
    differ=$((differ + 1))
  elif cmp -s "$a/$name" "$b/$name"; then
    same=$((same + 1))
  else
    echo "differs: $name"
    differ=$((differ + 1))
  fi
done < <(sort -u <(pictures "$a") <(pictures "$b"))

echo "$same pictures the same, $differ different or missing"
[ "$differ" -eq 0 ] && [ "$same" -gt 0 ]
