#!/bin/sh
# 1,000 games of the battle simulator across settings and screen sizes: ten
# set-ups of 100 seeds each (SIM_SOAK_BATTLES sets another count per set-up,
# for a short run). Every game must end before the frame cap and keep every
# invariant (battle_sim exits 1 otherwise), and a sanitizer build stops at
# its first report. Each set-up's resident memory is sampled from /proc every
# SIM_SOAK_SAMPLE_SECONDS (default 5) and must stay flat (tools/soak-rss.sh).
# Usage: sim-soak.sh BATTLE_SIM DATA_PAK
set -e
sim="$1"
data="$2"
battles="${SIM_SOAK_BATTLES:-100}"
every="${SIM_SOAK_SAMPLE_SECONDS:-5}"
. "$(dirname "$0")/soak-rss.sh"
mkdir -p build
samples=build/sim-soak-rss.txt
: > "$samples"
setup=0
run() {
  name="$1"
  shift
  setup=$((setup + 1))
  out="build/sim-soak-$(echo "$name" | tr ' ,' '__').txt"
  printf '%-40s' "$name"
  "$sim" --data "$data" --battles "$battles" "$@" > "$out" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss_sample "$samples" "set-up$setup" "$pid"
    sleep "$every"
  done
  wait "$pid" || { echo "FAILED (see $out)"; exit 1; }
  tail -n 1 "$out"
}
run "deathmatch defaults" --seed 1000
run "rounds, three players" --seed 2000 --levels 2,6,9 --set "Game Type=Rounds" --set Rounds=6
run "teams of two, wind" --seed 3000 --levels 4,4,8,8 --teams 1,2,1,2 --set Wind=High --set "Change Wind=Anytime"
run "tanks per player, crates" --seed 4000 --levels 5,7 --set Tanks=3 --set Crates=100 --set Hitpoints=500
run "war of three, small screen" --seed 5000 --screen 176x220 --set Battles=3 --set Hitpoints=300
run "wide screen, wide land" --seed 6000 --screen 640x480 --levels 10,3 --set "Land Size=3x" --set Hitpoints=400
run "buy by round, kickback high, portrait" --seed 7000 --screen 240x320 --set "Buy Time=Round" --set Kickback=High \
  --set "Credit Turn=200"
run "relative turrets, no bury" --seed 8000 --levels 1,10 --set "Relative Turrets=ON" --set "Bury Tanks=OFF"
run "utility turn off, wargame" --seed 9000 --set "Utility Turn=OFF" --set Detail=Wargame --set Hitpoints=300
run "everything drawn" --seed 10000 --draw --screen 320x240 --set "Draw Smoke=ON" --set "Show Points=ON" --set Hitpoints=300
echo "resident memory of each set-up, in order (every $every s):"
rss_report "$samples" || { echo "sim-soak: FAILED: a set-up's memory grew"; exit 1; }
echo "sim-soak: $((battles * 10)) games ended and kept every invariant, memory flat"
