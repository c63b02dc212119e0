#!/bin/bash
# A war over the network between four programs on this machine: the master
# server, one game program hosting (one computer player of its own) and
# three game programs that join it and whose tanks the computer plays
# (--autoplay), each headless on a folder of its own, at its own screen size.
# Each client reaches the host through a test relay of its own (udp_relay,
# tests/support/udp_relay.h), which puts the link of NET_SOAK_PROFILE between
# them. They play a war of NET_SOAK_BATTLES battles (default 10); then every
# program is ended through its quit path (SIGTERM) and must exit 0.
#
# Beside them a hostile peer (hostile_peer, built with the game) attacks the
# host in cycles for the whole war: idle connections, garbage datagrams,
# malformed packets and a chat and aim-update flood (tools/hostile_peer/).
# The host must let every idle and malformed connection go, refuse only the
# attacker's packets and never send its aim updates back to it;
# NET_SOAK_ATTACK=0 leaves the attacker out.
#
# Fails when a program ends early, the war is not over within
# NET_SOAK_MINUTES (default 60: a hang), a program does not exit 0 within a
# minute of being asked, a sanitizer report or a refused packet appears in
# any program's output or log (at the host: one a playing client could have
# sent), the programs disagree on the winner, a client's record of the war
# in its settings.dat (battles played, the players' kills and scores)
# differs from the host's, the first client's land at a turn's start
# differs from the host's at the next turn too, the host's entry is not
# taken down from the master, the host keeps a connection of the
# attacker's, or a program's
# resident memory grows (sampled from /proc every NET_SOAK_SAMPLE_SECONDS,
# default 10; see tools/soak-rss.sh).
#
# NET_SOAK_PROFILE, the link each client has to the host (each direction
# alike; the relay's options in brackets):
#   none     a clean link (default)
#   lag      100 +- 30 ms, 2 % loss            [--delay 100 --jitter 30 --loss 0.02]
#   rough    250 +- 100 ms, 5 % loss, 1 % duplication, 2 % reordering
#   lossy    10 % loss                          [--loss 0.1]
#   outage   silent for 10 s, each client at its own time (50, 70, 90 s
#            after it starts), again every 120 s [--outage START:10:120]
# NET_SOAK_LINK adds relay options of its own (say "--outage 50:15"), and
# NET_SOAK_SEED (default 1) seeds the relays.
#
# At the end it prints, for the table of wars: whether the war finished, the
# clients whose record equals the host's, the turns played and the war's
# seconds per turn, the turns that ran out of time, the players dropped, the
# turns at which the first client's land differed from the host's (and how
# many of those differences were still there a turn later), what each relay
# did, and the bytes per turn each client's link carried each way.
#
# Usage: net-soak.sh BUILD_DIR (a build folder with barrowgun, data.pak,
# music/ and libgx.so, and the hostile_peer, udp_relay, war_record and
# land_record programs: the sanitizer build for the soak). Everything it
# writes is under build/net-soak/ (NET_SOAK_DIR moves it, so that wars can
# run side by side).
set -u

tools=$(cd "$(dirname "$0")" && pwd)
. "$tools/soak-rss.sh"
build=$(cd "$1" && pwd)
battles=${NET_SOAK_BATTLES:-10}
limit=$((${NET_SOAK_MINUTES:-60} * 60))
every=${NET_SOAK_SAMPLE_SECONDS:-10}
attack=${NET_SOAK_ATTACK:-1}
profile=${NET_SOAK_PROFILE:-none}
seed=${NET_SOAK_SEED:-1}
out=${NET_SOAK_DIR:-$(pwd)/build/net-soak}
relay=$build/tests/udp_relay
record=$build/tests/war_record
land_record=$build/tests/land_record
for program in "$relay" "$record" "$land_record"; do
  [ -x "$program" ] || { echo "net-soak: $program is missing"; exit 2; }
done
# link CLIENT_NUMBER: the relay options of that client's link.
link() {
  case "$profile" in
    none) ;;
    lag) echo "--delay 100 --jitter 30 --loss 0.02" ;;
    rough) echo "--delay 250 --jitter 100 --loss 0.05 --duplicate 0.01 --reorder 0.02" ;;
    lossy) echo "--loss 0.1" ;;
    outage) echo "--outage $((30 + 20 * $1)):10:120" ;;
  esac
  echo "${NET_SOAK_LINK:-}"
}
case "$profile" in
  none | lag | rough | lossy | outage) ;;
  *) echo "net-soak: no link profile '$profile' (none, lag, rough, lossy, outage)"; exit 2 ;;
esac
rm -rf "$out"
mkdir -p "$out"
samples=$out/rss.txt

names=(host first second third)
sizes=(320x240 320x240 240x320 640x480)
levels=(- 3 6 9)
declare -A pid relays

fail() {
  echo "net-soak: FAILED: $*"
  for name in "${names[@]}"; do
    [ -n "${pid[$name]:-}" ] && kill -KILL "${pid[$name]}" 2>/dev/null
    [ -n "${relays[$name]:-}" ] && kill "${relays[$name]}" 2>/dev/null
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

# start_relay NAME NUMBER: that client's relay to the host; relay_port()
# then gives the port it listens on.
start_relay() {
  # shellcheck disable=SC2046
  "$relay" --target "$port" --seed $((seed * 10 + $2)) $(link "$2") >"$out/relay-$1.txt" 2>&1 &
  relays[$1]=$!
  for _ in $(seq 100); do
    grep -q "^relay: 127.0.0.1:" "$out/relay-$1.txt" 2>/dev/null && break
    sleep 0.1
  done
}
relay_port() { sed -n 's/^relay: 127.0.0.1:\([0-9]*\)$/\1/p' "$out/relay-$1.txt"; }

started=$(date +%s)
echo "net-soak: a war of $battles battles over the link '$profile' $(link 1 | tr -s ' ' | sed 's/^ *//'): host on UDP port $port, master at $url"
start host "${sizes[0]}" --host "$port" --computers 1 --battles "$battles" --update-scale 20 --hitpoints 300
for _ in $(seq 600); do
  log host | grep -q "Created server at" && break
  kill -0 "${pid[host]}" 2>/dev/null || fail "the host ended while starting"
  sleep 0.5
done
log host | grep -q "Created server at" || fail "the host did not start its server"
for i in 1 2 3; do
  start_relay "${names[$i]}" "$i"
  through=$(relay_port "${names[$i]}")
  [ -n "$through" ] || fail "the relay of ${names[$i]} did not start: $(cat "$out/relay-${names[$i]}.txt")"
  start "${names[$i]}" "${sizes[$i]}" --join "127.0.0.1:$through" --autoplay "${levels[$i]}"
done

# The attacker, once the three players are in; it reaches the host directly.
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
seconds=$(($(date +%s) - started))
minutes=$(((seconds + 59) / 60))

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
         if (match($0, /[0-9]+ echoed$/)) echoed += substr($0, RSTART, RLENGTH - 8)
       }
       END {
         printf "attacker: %d cycles, %d idle connections (%d refused at once, %d dropped after their join time), ", cycles, connected, refused, dropped
         printf "%d of its floods joined, %d of its aim updates echoed back\n", joined, echoed
         if (cycles == 0 || connected != refused + dropped || kept > 0 || joined == 0 || echoed > 0) exit 1
       }' "$out/attacker.txt" || { echo "  the host kept a connection of the attacker's or echoed its updates (see $out/attacker.txt)"; status=1; }
fi

# Every program ends through its quit path: the clients first (together, so
# that the host is left as little time as may be to start its next war),
# then the host.
stop() {
  for _ in $(seq 600); do
    kill -0 "${pid[$1]}" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "${pid[$1]}" 2>/dev/null; then
    kill -KILL "${pid[$1]}"
    echo "  $1 did not exit within a minute of SIGTERM"
    status=1
  fi
  wait "${pid[$1]}"
  code=$?
  unset "pid[$1]"
  [ "$code" = 0 ] || { echo "  $1 exited with $code"; status=1; }
}
for name in first second third; do kill -TERM "${pid[$name]}"; done
for name in first second third; do stop "$name"; done
kill -TERM "${pid[host]}"
stop host
sleep 0.5
kill "$master" 2>/dev/null
wait "$master" 2>/dev/null
master=
for name in first second third; do
  kill -TERM "${relays[$name]}" 2>/dev/null
  wait "${relays[$name]}" 2>/dev/null
  unset "relays[$name]"
done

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

# The record of the war each program saved: battles played and the hero
# tables' entries of the players who joined (a client counts the host's
# computer players as people; the host does not), each client's against
# the host's.
mapfile -t players < <(log host | tr -d '\r' | sed -n 's/^\(.*  \)\{0,1\}\([^ ].*\) joined\.$/\2/p' |
  grep -v '^Intruder' | sort -u)
war_record() { "$record" "$out/$1/settings.dat" "${players[@]}" | grep -v -E "^(wins|losses) "; }
war_record host >"$out/record-host.txt" || { echo "  the host's settings.dat does not read"; status=1; }
# A host may have gone on into its next war while the clients were stopping,
# and finished a battle there once they had left: not part of this war.
after=$(log host | awk '/ has won\./ { war = 1; next } war && /Battle [0-9]+ of [0-9]+ complete\./ { n++ } END { print n + 0 }')
if [ "$after" -gt 0 ]; then
  echo "  (the host finished $after battles of its next war before it was stopped; not counted)"
  awk -v n="$after" '$1 == "battles" { $2 -= n } { print }' "$out/record-host.txt" >"$out/record-host.tmp" &&
    mv "$out/record-host.tmp" "$out/record-host.txt"
fi
equal=0
for name in first second third; do
  war_record "$name" >"$out/record-$name.txt"
  if cmp -s "$out/record-host.txt" "$out/record-$name.txt"; then
    equal=$((equal + 1))
  else
    echo "  $name: its record of the war differs from the host's:"
    diff "$out/record-host.txt" "$out/record-$name.txt" | sed -n 's/^[<>] /    /p; s/^---$/    ----/p' | head -n 20
    status=1
  fi
done
# Turns: the distinct (battle, turn) pairs the first client was told of.
turns=$(log first | tr -d '\r' | awk '/^m_currentBattle / { b = $2 } /^m_numTurns / && $2 > 0 { seen[b ":" $2] = 1 }
  END { n = 0; for (k in seen) n++; print n }')
# The host's lines "NAME ran out of time." and "NAME dropped." up to the end
# of the war (a client that quits afterwards is dropped too), the players'
# alone (not the attacker's "Intruder").
during_war() {
  log host | tr -d '\r' | awk -v what="$1" '/ has won\./ { exit } $0 ~ ("^[^ ]+ " what "$") && !/^Intruder/ { n++ }
    END { print n + 0 }'
}
# The land at the start of each turn: the host and the first client play at
# the same screen size, so their digests of it ("land at battle B turn T: D"
# in the debug log) compare, over the war alone (the host may have begun its
# next war, whose turns count from battle 1 again). A difference may come up
# (the client's own debris or crate settling after the turn's land arrived),
# but never outlives the next turn, whose land record brings the host's
# heights.
land=$("$land_record" "$out/host/log.txt" "$out/first/log.txt")
read -r land_turns land_differ land_outlived <<<"$land"
[ "${land_outlived:-1}" = 0 ] || { echo "  first: a land difference outlived the next turn $land_outlived times"; status=1; }
timeouts=$(during_war "ran out of time\\.")
drops=$(during_war "dropped\\.")
per_turn=$(awk -v s="$seconds" -v t="$turns" 'BEGIN { if (t > 0) printf "%.1f", s / t; else print "-" }')

echo "net-soak: $battles battles in about $minutes minutes; $expected won the war"
echo "net-soak: link '$profile': finished yes, records equal to the host's $equal of 3, $turns turns," \
  "$per_turn s per turn, $timeouts ran out of time, $drops dropped, land differed at ${land_differ:-?} of ${land_turns:-?} turns (${land_outlived:-?} past the next)"
for name in first second third; do
  sed -n "s/^relay: to /  relay of $name to /p" "$out/relay-$name.txt"
done
# The traffic of each client's link per turn of the war, each way, as the
# programs sent it (resends included; the few packets after the war's end too).
for name in first second third; do
  up=$(sed -n 's/^relay: to host: .*; \([0-9]*\) bytes received.*$/\1/p' "$out/relay-$name.txt")
  down=$(sed -n 's/^relay: to client: .*; \([0-9]*\) bytes received.*$/\1/p' "$out/relay-$name.txt")
  awk -v name="$name" -v up="${up:-0}" -v down="${down:-0}" -v t="$turns" 'BEGIN {
    if (t > 0) printf "  link of %s: %.0f bytes per turn to the host, %.0f to the client\n", name, up / t, down / t }'
done
echo "resident memory (every ${every} s):"
rss_report "$samples" || status=1
[ "$status" = 0 ] || fail "see above"
echo "net-soak: every program exited 0, no sanitizer report, memory flat"
