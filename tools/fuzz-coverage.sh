#!/usr/bin/env bash
# Line coverage of each fuzz target's own code, reached by its corpus: builds
# the fuzz programs once more with clang's source-based coverage, runs each
# over its seeds and what fuzzing found (FUZZ_BUILD_DIR/corpus/TARGET), and
# reports the lines covered in the files that target is there to test.
#   tools/fuzz-coverage.sh FUZZ_BUILD_DIR COVERAGE_BUILD_DIR
set -euo pipefail
fuzz=$(realpath "$1") cov=$2
src=$(cd "$(dirname "$0")/.." && pwd)
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$src" -B "$cov" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBG_FUZZ=ON -DBG_TESTS=OFF -DBG_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags" >/dev/null
cmake --build "$cov" -j "${JOBS:-$(nproc)}" >/dev/null

# The files each target is there to test.
declare -A files=(
  [bmp]="engine/graphics/bmp_reader.cpp"
  [tga]="engine/graphics/tga_reader.cpp"
  [jpeg]="engine/graphics/jpeg_reader.cpp engine/graphics/jpeg_error.cpp"
  [pak]="engine/resources/pak_archive.cpp"
  [table]="engine/base/text_table.cpp"
  [keyvalue]="engine/base/config_text.cpp"
  [settings]="game/settings_file.cpp game/player_roster.cpp game/high_score_table.cpp"
  [controls]="engine/widgets/controls_table.cpp"
  [packet]="net/packet_decode.cpp net/packet_encode.cpp net/packet_header.cpp net/packet_records.cpp"
  [weapons]="battle/weapon_catalogue.cpp"
  [commands]="battle/battle_command.cpp battle/battle_turn.cpp battle/battle_move.cpp battle/battle_firing.cpp battle/battle_economy.cpp battle/battle_team_inventory.cpp"
  [land]="battle/land_table.cpp battle/landscape_network.cpp"
  [master]="net/master_reply.cpp"
  [font]="engine/graphics/bitmap_font.cpp engine/graphics/bitmap_font_box.cpp engine/graphics/glyph_sprite.cpp"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cov/fuzz/fuzz_write_seeds" "$work/seeds" >/dev/null
printf '%-10s %8s  %-22s %s\n' target inputs "lines covered" files
for t in $(printf '%s\n' "${!files[@]}" | sort); do
  bin=$cov/fuzz/fuzz_$t
  mkdir -p "$fuzz/corpus/$t"
  inputs=$(( $(ls "$fuzz/corpus/$t" | wc -l) + $(ls "$work/seeds/$t" | wc -l) ))
  LLVM_PROFILE_FILE="$work/$t.profraw" "$bin" -runs=0 -timeout=30 -rss_limit_mb=4096 -malloc_limit_mb=256 \
    "$fuzz/corpus/$t" "$work/seeds/$t" >/dev/null 2>&1
  llvm-profdata-14 merge -sparse "$work/$t.profraw" -o "$work/$t.profdata"
  paths=()
  for f in ${files[$t]}; do paths+=("$src/$f"); done
  llvm-cov-14 export -summary-only "$bin" -instr-profile="$work/$t.profdata" "${paths[@]}" >"$work/$t.json"
  lines=$(python3 -c 'import json, sys
l = json.load(open(sys.argv[1]))["data"][0]["totals"]["lines"]
print("%d of %d (%.1f%%)" % (l["covered"], l["count"], l["percent"]))' "$work/$t.json")
  printf '%-10s %8s  %-22s %s\n' "$t" "$inputs" "$lines" "${files[$t]}"
done
