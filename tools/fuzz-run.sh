#!/usr/bin/env bash
# Runs one fuzz target for a while from its generated seed corpus.
#   tools/fuzz-run.sh FUZZ_BUILD_DIR TARGET SECONDS
# New inputs collect in FUZZ_BUILD_DIR/corpus/TARGET, crashes in
# FUZZ_BUILD_DIR/findings. Fails when the target finds a fault.
set -euo pipefail
build=$1 target=$2 seconds=$3
bin=$build/fuzz/fuzz_$target
[ -x "$bin" ] || { echo "fuzz-run: $bin is not built (make fuzz)" >&2; exit 1; }
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$build/fuzz/fuzz_write_seeds" "$seeds" >/dev/null
mkdir -p "$build/corpus/$target" "$build/findings"
log=$seeds/log
if ! "$bin" "$build/corpus/$target" "$seeds/$target" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
     -artifact_prefix="$build/findings/$target-" 2>"$log"; then
  tail -50 "$log"
  exit 1
fi
echo "fuzz $target: $seconds s without a finding"
grep -E "stat::number_of_executed_units|stat::new_units_added" "$log" || true
