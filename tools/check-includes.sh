#!/usr/bin/env bash
# The include rule of the program's layers, checked on every file of the tree:
#   tools/check-includes.sh SOURCE_DIR RULES_FILE
# RULES_FILE (written by CMake, cmake/layers.cmake) has a line per layer,
# "folder:allowed;folders", listing every folder whose headers the layer may
# include besides its own. The build already refuses a wrong include in any
# file it compiles; this check also covers headers nothing includes yet, and
# two rules a compiler cannot see:
#  - outside platform/, no SDL or POSIX header (only the platform layer
#    talks to the system);
#  - no include climbs out of its folder ("../");
#  - only the game's own sources include game/game_application.h: the
#    screens, the network session and every header see the game through
#    the parts it hands them (game/game_parts.h), so a change to the game
#    object rebuilds the game's core alone.
# Tests, benchmarks, fuzz targets, content generators and build tools are no
# layer and may include anything.
set -euo pipefail
src=$1 rules=$2

declare -A allowed=()
while IFS=: read -r folder deps; do
  [ -n "$folder" ] || continue
  allowed[$folder]="${allowed[$folder]:-} ${deps//;/ }"
done <"$rules"

# Sets `layer` to the longest layer folder a path lies in, or to nothing.
layer_of() {
  local f
  layer=""
  for f in "${!allowed[@]}"; do
    if [[ $1 == "$f"/* && ${#f} -gt ${#layer} ]]; then layer=$f; fi
  done
}

system_header='^(SDL[0-9]*/|SDL[_.a-z0-9]*\.h$|unistd\.h$|fcntl\.h$|dirent\.h$|dlfcn\.h$|pthread\.h$|poll\.h$|termios\.h$|sys/|netinet/|arpa/|net/|netdb\.h$|semaphore\.h$|sched\.h$|spawn\.h$|strings\.h$|syslog\.h$|pwd\.h$|grp\.h$|glob\.h$|libgen\.h$|mqueue\.h$|mpg123\.h$|libopenmpt/)'

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

status=0
report() {
  echo "$1" >&2
  status=1
}

for folder in $(printf '%s\n' "${!allowed[@]}" | sort); do
  [ -d "$src/$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*} rest=${hit#*:}
    n=${rest%%:*} line=${rest#*:}
    rel=${file#"$src"/}
    # A file of a nested layer is checked under that layer.
    layer_of "$rel"
    [ "$layer" = "$folder" ] || continue
    [[ $line =~ $include_line ]] || continue
    kind=${BASH_REMATCH[1]} inc=${BASH_REMATCH[2]}
    if [ "$kind" = "<" ]; then
      if [[ $folder != platform && $folder != platform/* && $inc =~ $system_header ]]; then
        report "$rel:$n: includes <$inc>: only platform/ includes SDL and POSIX headers"
      fi
      continue
    fi
    if [[ $inc == *..* ]]; then
      report "$rel:$n: includes \"$inc\": include by the path from the source root"
      continue
    fi
    if [[ $inc == game/game_application.h && ($folder != game || $rel == *.h) ]]; then
      report "$rel:$n: includes \"$inc\": outside the game's own sources, take the parts (game/game_parts.h)"
      continue
    fi
    [[ $inc == */* ]] || continue  # a header beside the file
    layer_of "$inc"
    [ "$layer" = "$folder" ] && continue
    ok=0
    for a in ${allowed[$folder]}; do
      if [ "$a" = "$layer" ]; then ok=1; fi
    done
    if [ $ok = 0 ]; then
      report "$rel:$n: includes \"$inc\", but $folder may include only:${allowed[$folder]:- nothing else}"
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$src/$folder" || true)
done

if [ $status = 0 ]; then
  echo "Include rules hold. Each layer may include its own headers and:"
  for folder in $(printf '%s\n' "${!allowed[@]}" | sort); do
    printf '  %-18s%s\n' "$folder" "$(echo ${allowed[$folder]} | tr ' ' '\n' | sort -u | tr '\n' ' ')"
  done
fi
exit $status
