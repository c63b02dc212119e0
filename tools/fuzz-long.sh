#!/usr/bin/env bash
# Runs every fuzz target (or those named) at the same time, each until it has
# used CPU_SECONDS of processor time, from its seed corpus plus what earlier
# runs found. Processes run at the lowest priority, so a developer's builds
# go first; the run takes as long as the machine's idle time allows.
# FUZZ_WORKERS=N (default 1) runs N processes per target that share its
# corpus (libFuzzer reloads it, so each sees what the others found) and
# split its CPU_SECONDS between them: an hour of one target in an eighth of
# the time on eight cores.
#   tools/fuzz-long.sh FUZZ_BUILD_DIR CPU_SECONDS [TARGET...]
# Corpora grow in FUZZ_BUILD_DIR/corpus/TARGET, crashes land in
# FUZZ_BUILD_DIR/findings, logs and a summary in FUZZ_BUILD_DIR/long-run.
# Fails when any target finds a fault.
set -euo pipefail
build=$1 budget=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do
    name=${t##*/fuzz_}
    [ "$name" = write_seeds ] || targets+=("$name")
  done
fi
runs=$build/long-run seeds=$build/long-run/seeds
mkdir -p "$seeds" "$build/findings"
"$build/fuzz/fuzz_write_seeds" "$seeds" >/dev/null
tick=$(getconf CLK_TCK)

workers=${FUZZ_WORKERS:-1}
[[ "$workers" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz-long: FUZZ_WORKERS must be a positive number" >&2; exit 1; }
share=$(( (budget + workers - 1) / workers ))

declare -A pid
for t in "${targets[@]}"; do
  bin=$build/fuzz/fuzz_$t
  [ -x "$bin" ] || { echo "fuzz-long: $bin is not built (make fuzz)" >&2; exit 1; }
  mkdir -p "$build/corpus/$t"
  rm -f "$runs/$t".*log "$build/findings/$t-"*
  for ((w = 1; w <= workers; w++)); do
    # The wall-clock limits only stop a run the machine never lets work: at
    # the lowest priority on a busy machine an input that takes a second
    # alone can take ten.
    nice -n 19 "$bin" "$build/corpus/$t" "$seeds/$t" -max_total_time=$((share * 50)) -timeout=60 \
      -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t-" >"$runs/$t.$w.log" 2>&1 &
    pid[$t.$w]=$!
  done
done

cpu_seconds() {  # utime + stime of a live process, in seconds; -1 once it is gone
  awk -v tick="$tick" '{ sub(/.*\) /, ""); print int(($12 + $13) / tick) }' "/proc/$1/stat" 2>/dev/null || echo -1
}

declare -A used
running=1
while [ "$running" -gt 0 ]; do
  sleep 10
  running=0
  for key in "${!pid[@]}"; do
    p=${pid[$key]}
    [ -n "$p" ] || continue
    s=$(cpu_seconds "$p")
    s=${s:--1}
    if [ "$s" -lt 0 ]; then pid[$key]=""; continue; fi
    used[$key]=$s
    if [ "$s" -ge "$share" ]; then kill -INT "$p" 2>/dev/null || true; fi
    running=$((running + 1))
  done
done
wait 2>/dev/null || true

failed=0
summary=$runs/summary.txt
: >"$summary"
for t in "${targets[@]}"; do
  cpu=0 execs=0 cov="cov: ?" best=-1 verdict="no finding"
  for ((w = 1; w <= workers; w++)); do
    log=$runs/$t.$w.log
    cpu=$((cpu + ${used[$t.$w]:-0}))
    n=$(grep -o "stat::number_of_executed_units: [0-9]*" "$log" | tail -1 | grep -o "[0-9]*$" || echo 0)
    execs=$((execs + n))
    # Coverage is the corpus's, shared by the workers: the highest any reached.
    c=$(grep -oE "cov: [0-9]+ ft: [0-9]+" "$log" | tail -1 || true)
    if [ -n "$c" ]; then
      v=$(echo "$c" | awk '{ print $2 }')
      if [ "$v" -gt "$best" ]; then best=$v cov=$c; fi
    fi
    # Slow units are only reported (findings/<target>-slow-unit-*); a crash,
    # a leak, a timeout or running out of memory is a finding.
    if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|==[0-9]+== ERROR" "$log"; then
      verdict="FINDING (see $log)"
    fi
  done
  if ls "$build/findings/$t-"* 2>/dev/null | grep -qv -- "-slow-unit-"; then verdict="FINDING (see $build/findings)"; fi
  [ "$verdict" = "no finding" ] || failed=1
  corpus=$(ls "$build/corpus/$t" | wc -l)
  printf '%-10s cpu %6s s  executions %12s  %-22s corpus %6s  %s\n' "$t" "$cpu" "$execs" "$cov" "$corpus" \
    "$verdict" | tee -a "$summary"
done
exit $failed
