#!/usr/bin/env bash
# Runs every benchmark under bench/ (each folder's run.sh), one after the other,
# each printing its own report. Benchmarks report missed targets, they do not
# fail on them; a benchmark that cannot run at all is reported and the others
# still run. Arguments are not forwarded (each run.sh has its own); add a line
# below for a benchmark that needs more than its run.sh.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=()
run_bench() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    failed+=("$name")
  fi
  echo
}

for script in bench/*/run.sh; do
  [[ -f $script ]] || continue
  if [[ -x $script ]]; then
    run_bench "$(basename "$(dirname "$script")")" "$script"
  else
    run_bench "$(basename "$(dirname "$script")")" bash "$script"
  fi
done

if ((${#failed[@]} > 0)); then
  echo "benchmarks that could not run: ${failed[*]}"
  exit 1
fi
