#!/bin/bash
# A war over the network between four programs on this machine: the master
# server, one game program hosting (one computer player of its own) and
# three game programs that join it and whose tanks the computer plays
# (--autoplay), each headless on a folder of its own, at its own screen size.
# They play a war of NET_SOAK_BATTLES battles (default 10); then every
# program is ended through its quit path (SIGTERM) and must exit 0.
#
# Beside them a hostile peer (hostile_peer, built with the game) attacks the
# host in cycles for the whole war: idle connections, garbage datagrams,
# malformed packets and a chat flood (tools/hostile_peer/). The host must let
# every idle and malformed connection go, and refuse only the attacker's
# packets; NET_SOAK_ATTACK=0 leaves the attacker out.
#
# Fails when a program ends early, the war is not over within
# NET_SOAK_MINUTES (default 60: a hang), a program does not exit 0 within a
# minute of being asked, a sanitizer report or a refused packet appears in
# any program's output or log (at the host: one a playing client could have
# sent), the programs disagree on the winner, the host's entry is not taken
# down from the master, the host keeps a connection of the attacker's, or a
# program's resident memory grows (sampled from /proc every
# NET_SOAK_SAMPLE_SECONDS, default 10; see tools/soak-rss.sh).
#
# Usage: net-soak.sh BUILD_DIR (a build folder with barrowgun, data.pak,
# music/, libgx.so and tools/hostile_peer: the sanitizer build for the
# soak). Everything it writes is under build/net-soak/.
set -u

tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/soak-rss.sh"
build=$(cd "$1" && pwd)
battles=${NET_SOAK_BATTLES:-10}
limit=$((${NET_SOAK_MINUTES:-60} * 60))
every=${NET_SOAK_SAMPLE_SECONDS:-10}
attack=${NET_SOAK_ATTACK:-1}
out=$(pwd)/build/net-soak
rm -rf "$out"
mkdir -p "$out"
samples=$out/rss.txt

names=(host first second third)
sizes=(320x240 320x240 240x320 640x480)
levels=(- 3 6 9)
declare -A pid

fail() {
  echo "net-soak: FAILED: $*"
  for name in "${names[@]}"; do
    [ -n "${pid[$name]:-}" ] && kill -KILL "${pid[$name]}" 2>/dev/null
  done
  [ -n "${master:-}" ] && kill "$master" 2>/dev/null
  [ -n "${attacker:-}" ] && kill "$attacker" 2>/dev/null
  echo "  (logs in $out/<program>/log.txt and output.txt)"
  exit 1
}

# The master server on a free port; the URL it prints.
python3 "$tools/master_server/master_server.py" --port 0 --request-log "$out/requests.log" >"$out/master.txt" 2>&1 &
master=$!
for _ in $(seq 100); do
  grep -q "http://" "$out/master.txt" 2>/dev/null && break
  sleep 0.1
done
url=$(grep -o "http://[^ ]*" "$out/master.txt")
[ -n "$url" ] || fail "the master server did not start"
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')

# start NAME SIZE ARGUMENTS...: the game program on build/net-soak/NAME.
start() {
  local name=$1 size=$2
  shift 2
  local dir=$out/$name
  mkdir -p "$dir"
  ln -s "$build/data.pak" "$build/music" "$build/libgx.so" "$dir/"
  (cd "$dir" && PLAT_PROGRAM_DIR="$dir" PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    PLAT_SCREEN_SIZE="$size" PLAT_INSTANCE_NS="net-soak-$name-$$" BARROWGUN_MASTER_URL="$url" \
    exec "$build/barrowgun" --live-log "$@" >"$dir/output.txt" 2>&1) &
  pid[$name]=$!
}
log() { cat "$out/$1/log.txt" 2>/dev/null; }
# The winner of the war as the host announced it in a program's log ("<name>
# has won."; the host may be well into its next war by the time all have
# heard it), or "".
winner() { log "$1" | grep " has won\." | head -n 1 | tr -d '\r' | sed 's/^.*  //; s/ has won\..*$//'; }

started=$(date +%s)
echo "net-soak: a war of $battles battles: host on UDP port $port, master at $url"
start host "${sizes[0]}" --host "$port" --computers 1 --battles "$battles" --update-scale 20 --hitpoints 300
for _ in $(seq 600); do
  log host | grep -q "Created server at" && break
  kill -0 "${pid[host]}" 2>/dev/null || fail "the host ended while starting"
  sleep 0.5
done
log host | grep -q "Created server at" || fail "the host did not start its server"
for i in 1 2 3; do
  start "${names[$i]}" "${sizes[$i]}" --join "127.0.0.1:$port" --autoplay "${levels[$i]}"
done

# The attacker, once the three players are in.
attacker=
if [ "$attack" = 1 ]; then
  for _ in $(seq 600); do
    [ "$(log host | grep -c " joined\.")" -ge 3 ] && break
    sleep 0.5
  done
  "$build/tools/hostile_peer" --port "$port" --pause 20 >"$out/attacker.txt" 2>&1 &
  attacker=$!
fi

# The war, with the memory samples, until every program has heard the winner.
tick=0
while :; do
  for name in "${names[@]}"; do
    kill -0 "${pid[$name]}" 2>/dev/null || fail "$name ended during the war"
    [ $((tick % every)) = 0 ] && rss_sample "$samples" "$name" "${pid[$name]}"
  done
  tick=$((tick + 1))
  done=1
  for name in "${names[@]}"; do [ -n "$(winner "$name")" ] || done=0; done
  [ "$done" = 1 ] && break
  elapsed=$(($(date +%s) - started))
  [ "$elapsed" -lt "$limit" ] || fail "no end of the war within $((limit / 60)) minutes (battle $(log host |
    grep -o 'Battle [0-9]* of [0-9]* complete' | tail -n 1))"
  sleep 1
done
minutes=$((($(date +%s) - started + 59) / 60))

# The attacker stops first: it must have reached the host, and the host must
# have let every connection of its go.
status=0
if [ -n "$attacker" ]; then
  kill -TERM "$attacker"
  wait "$attacker" || { echo "  the attacker never reached the host"; status=1; }
  attacker=
  awk '/^cycle [0-9]+: idle / {
         cycles++; connected += $4; refused += $6; dropped += $10
         if ($0 ~ /dropped no/) kept++
         if ($0 ~ /joined yes/) joined++
       }
       END {
         printf "attacker: %d cycles, %d idle connections (%d refused at once, %d dropped after their join time), ", cycles, connected, refused, dropped
         printf "%d of its chat floods joined\n", joined
         if (cycles == 0 || connected != refused + dropped || kept > 0 || joined == 0) exit 1
       }' "$out/attacker.txt" || { echo "  the host kept a connection of the attacker's (see $out/attacker.txt)"; status=1; }
fi

# Every program ends through its quit path: the clients first, then the host.
for name in first second third host; do
  kill -TERM "${pid[$name]}"
  for _ in $(seq 600); do
    kill -0 "${pid[$name]}" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "${pid[$name]}" 2>/dev/null; then
    kill -KILL "${pid[$name]}"
    echo "  $name did not exit within a minute of SIGTERM"
    status=1
  fi
  wait "${pid[$name]}"
  code=$?
  unset "pid[$name]"
  [ "$code" = 0 ] || { echo "  $name exited with $code"; status=1; }
done
sleep 0.5
kill "$master" 2>/dev/null
wait "$master" 2>/dev/null
master=

# What the programs wrote.
expected=$(winner host)
for name in "${names[@]}"; do
  dir=$out/$name
  if grep -l -E "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" \
    "$dir/output.txt" "$dir/log.txt" >/dev/null 2>&1; then
    echo "  $name: a sanitizer report in $dir/output.txt"
    status=1
  fi
  # The host refuses the attacker's packets, which carry ids no client sends.
  refused=$(grep "process packet failed" "$dir/log.txt" | grep -cv "process packet failed for packet id 999")
  [ "$refused" = 0 ] || { echo "  $name: $refused packets refused"; status=1; }
  [ "$(winner "$name")" = "$expected" ] || { echo "  $name: the winner is '$(winner "$name")', not '$expected'"; status=1; }
done
completed=$(log host | awk -v n="$battles" '/ has won\./ { exit } $0 ~ ("Battle [0-9]+ of " n " complete\\.") { c++ } END { print c + 0 }')
[ "$completed" = $((battles - 1)) ] || { echo "  the host completed $completed battles before the last, not $((battles - 1))"; status=1; }
tail -n 1 "$out/requests.log" | grep -q "Action=Remove&Port=$port " ||
  { echo "  the host's last request to the master was not its Remove"; status=1; }

echo "net-soak: $battles battles in about $minutes minutes; $expected won the war"
echo "resident memory (every ${every} s):"
rss_report "$samples" || status=1
[ "$status" = 0 ] || fail "see above"
echo "net-soak: every program exited 0, no sanitizer report, memory flat"
