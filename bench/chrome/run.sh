#!/bin/sh
# The back-office chrome (header, account badge, a menu of 50 entries) drawn through the schema
# slot against the same elements written directly with the primitives (not a test: it prints
# medians and their ratios measured side by side in one run, in CPU time — the target's figure —
# and by the clock: see bench/sideBySide.ts).
#   bench/chrome/run.sh [string batches] [mount rounds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# React's production renderer, as stations run it.
NODE_ENV=production exec npx tsx bench/chrome/chrome_bench.ts "${1:-60}" "${2:-20}"
