#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each one for a set
# time, two at a time, from the seeds in fuzz/corpus/<target>. Prints execs and findings per
# target; fails when any target found something (its input is in build-fuzz/findings/).
#   fuzz/run.sh [seconds per target, default 300] [targets at once, default 2] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
parallel="${2:-2}"
shift $(( $# > 2 ? 2 : $# ))
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${JOBS:-4}"

# Through the compiler cache when there is one, as every other build (a clean clone in CI then
# rebuilds nothing that did not change).
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DNEONHOCKEY_FUZZ=ON -DNEONHOCKEY_TESTS=OFF \
  -DNEONHOCKEY_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$build" --target fuzz_targets -j"$jobs" > /dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  IFS=";" read -r -a targets < "$build/fuzz/targets.txt" || true  # no newline at its end
fi

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# The targets that write files (phrase tables, the store) run several times faster in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$build/findings" "$build/logs"
mkdir -p "$build/findings" "$build/logs"
run() {
  local name="$1" work="$build/corpus/$1"
  mkdir -p "$work" "fuzz/corpus/$name"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/findings/$name-" "$work" "fuzz/corpus/$name" \
    > "$build/logs/$name.log" 2>&1
}

start=$(date +%s)
pids=()
names=()
status=0
for name in "${targets[@]}"; do
  run "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-12s %12s %10s %8s %9s\n' target execs exec/s corpus findings
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  corpus=$(find "$build/corpus/$name" "fuzz/corpus/$name" -type f | wc -l)
  found=$(find "$build/findings" -name "$name-*" -type f | wc -l)
  printf '%-12s %12s %10s %8s %9s\n' "$name" "${execs:-0}" "${rate:-0}" "$corpus" "$found"
  if [ "$found" -gt 0 ]; then
    status=1
    grep -m3 -E 'ERROR|fuzz check failed|SUMMARY' "$log" || true
  fi
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $parallel at once, $(( $(date +%s) - start )) s wall"
exit $status
