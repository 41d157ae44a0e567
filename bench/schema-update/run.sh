#!/bin/sh
# One data source's update on a 500-node schema screen against a full re-mount of the screen, with
# the count of node renders it caused (not a test: it prints counts, medians and their ratio
# measured side by side in one run, and PASS or FAIL for "only its subtree re-renders").
#   bench/schema-update/run.sh [rounds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# React's production renderer, as stations run it.
NODE_ENV=production exec npx tsx bench/schema-update/schema_update_bench.ts "${1:-60}"
