#!/bin/sh
# Drawing a 500-node schema document against the same tree written with the primitives directly
# (not a test: it prints medians and their ratios measured side by side in one run, in CPU time —
# the target's figure — and by the clock: see bench/sideBySide.ts).
#   bench/schema/run.sh [batches]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# React's production renderer, as stations run it.
NODE_ENV=production exec npx tsx bench/schema/schema_bench.ts "${1:-60}"
