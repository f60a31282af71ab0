#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 5) on its
# corpus: first every input of fuzz/corpus/NAME (the seeds and every
# reproducer ever found), then new inputs. New inputs worth keeping go to
# build-fuzz/corpus/NAME; a failing input is saved in build-fuzz/artifacts.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORB_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

failed=()
total=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  total=$((total + 1))
  mkdir -p "$build/corpus/$name" "$build/artifacts" "fuzz/corpus/$name"
  log="$build/$name.log"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "fuzz/corpus/$name" \
      >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 || true)
    echo "fuzz $name: ${runs:-no runs} in ${seconds}s, no failure"
  else
    echo "fuzz $name: FAILED (log: $log)"
    tail -40 "$log"
    failed+=("$name")
  fi
done
echo "fuzz: $((total - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}"
  exit 1
fi
