#!/bin/sh
# Screen matching and screen drawing timings (not a test: it prints medians and ratios
# measured side by side in one run).
#   bench/layout/run.sh [rounds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
exec npx tsx bench/layout/layout_bench.ts "${1:-2000}"
