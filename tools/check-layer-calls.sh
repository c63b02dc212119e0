#!/usr/bin/env bash
# The calls between the program's layers go one way, as their includes do:
#   tools/check-layer-calls.sh LOWER_LIBRARY UPPER_LIBRARY... [--allow SYMBOL...]
# Fails when the lower layer's static library needs a symbol that only one
# of the upper layers' libraries defines: a function declared in the lower
# layer's headers but defined above it (the game calling into the screens
# or the network layer). The include rule cannot see that, and the linker
# only does for a program that links the lower layer alone. SYMBOLs after
# --allow (as c++filt writes them) are calls known to be on their way down;
# they are reported, not failed.
set -euo pipefail
lower=$1
shift
uppers=()
allowed=()
mode=upper
for arg in "$@"; do
  if [ "$arg" = --allow ]; then
    mode=allow
  elif [ $mode = upper ]; then
    uppers+=("$arg")
  else
    allowed+=("$arg")
  fi
done

# Symbols a library defines (global, weak included), or needs, one a line, mangled.
defined() { nm -P --defined-only "$@" | awk 'NF >= 2 && $2 ~ /^[TDBRVWGSu]$/ { print $1 }' | sort -u; }
needed() { nm -P -u "$1" | awk 'NF >= 2 && $2 ~ /^[Uw]$/ { print $1 }' | sort -u; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
defined "$lower" >"$work/lower"
defined "${uppers[@]}" >"$work/upper"
needed "$lower" | comm -23 - "$work/lower" | comm -12 - "$work/upper" | c++filt | sort -u >"$work/calls"
printf '%s\n' "${allowed[@]+"${allowed[@]}"}" | sed '/^$/d' | sort -u >"$work/allowed"

status=0
while IFS= read -r call; do
  if grep -qxF -- "$call" "$work/allowed"; then
    echo "allowed for now: ${lower##*/} calls up into $call" >&2
  else
    echo "${lower##*/} calls up into $call, defined by a layer above it: move the function down, or the call up" >&2
    status=1
  fi
done <"$work/calls"
while IFS= read -r gone; do
  grep -qxF -- "$gone" "$work/calls" || echo "no longer called, can leave the allowed list: $gone" >&2
done <"$work/allowed"

if [ $status = 0 ]; then
  echo "Layer calls hold: ${lower##*/} calls nothing that only$(printf ' %s' "${uppers[@]##*/}") define."
fi
exit $status
