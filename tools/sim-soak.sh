#!/bin/sh
# 1,000 games of the battle simulator across settings: ten set-ups of 100
# seeds each. Every game must end before the frame cap and keep every
# invariant (battle_sim exits 1 otherwise), and a sanitizer build stops at
# its first report. Usage: sim-soak.sh BATTLE_SIM DATA_PAK
set -e
sim="$1"
data="$2"
run() {
  name="$1"
  shift
  printf '%-40s' "$name"
  "$sim" --data "$data" --battles 100 "$@" > "build/sim-soak-$(echo "$name" | tr ' ,' '__').txt" ||
    { echo "FAILED (see build/sim-soak-*.txt)"; exit 1; }
  tail -n 1 "build/sim-soak-$(echo "$name" | tr ' ,' '__').txt"
}
mkdir -p build
run "deathmatch defaults" --seed 1000
run "rounds, three players" --seed 2000 --levels 2,6,9 --set "Game Type=Rounds" --set Rounds=6
run "teams of two, wind" --seed 3000 --levels 4,4,8,8 --teams 1,2,1,2 --set Wind=High --set "Change Wind=Anytime"
run "tanks per player, crates" --seed 4000 --levels 5,7 --set Tanks=3 --set Crates=100 --set Hitpoints=500
run "war of three, small screen" --seed 5000 --screen 176x220 --set Battles=3 --set Hitpoints=300
run "wide screen, wide land" --seed 6000 --screen 640x480 --levels 10,3 --set "Land Size=3x" --set Hitpoints=400
run "buy by round, kickback high" --seed 7000 --set "Buy Time=Round" --set Kickback=High --set "Credit Turn=200"
run "relative turrets, no bury" --seed 8000 --levels 1,10 --set "Relative Turrets=ON" --set "Bury Tanks=OFF"
run "utility turn off, wargame" --seed 9000 --set "Utility Turn=OFF" --set Detail=Wargame --set Hitpoints=300
run "everything drawn" --seed 10000 --draw --screen 320x240 --set "Draw Smoke=ON" --set "Show Points=ON" --set Hitpoints=300
echo "sim-soak: 1,000 games ended and kept every invariant"
