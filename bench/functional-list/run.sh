#!/bin/sh
# Loading a 1,000-record list through the functional runtime (configuration, service builder,
# controller, the form kit's "functional-list") against drawing the same rows directly with the
# primitives, both from the development back end over HTTPS into a happy-dom document (not a test:
# it prints medians measured side by side in one run and their ratio).
#   bench/functional-list/run.sh [rounds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
# React's production renderer, as stations run it.
NODE_ENV=production exec npx tsx --tsconfig bench/functional-list/tsconfig.json bench/functional-list/functional_list_bench.tsx "${1:-12}"
