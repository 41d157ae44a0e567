#!/usr/bin/env bash
# Offline cache benchmark: a cold start without the back end, the till's products served from the
# offline HTTP cache, against the online start (target: no slower). The paired start-up benchmark
# measures both phases; this run gives it the paired start-up probe aimed at the sample feature's
# product rows instead of the feature alone. See README.md.
#   bench/offline-cache/run.sh [--runs N] [--settle-ms MS] [--timeout-ms MS] [--pair-timeout-ms MS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

probe=$(mktemp --suffix=.js)
trap 'rm -f "$probe"' EXIT
rows="[data-paired-station] main[data-layout-section] [data-testid=\"sample-feature\"] li"
sed "s|^  const FEATURE = .*|  const FEATURE = '$rows';|" "$root/bench/paired-start/probe.js" >"$probe"
if ! grep -qF "$rows" "$probe"; then
  echo "bench/offline-cache: the paired start-up probe no longer names its target as FEATURE" >&2
  exit 1
fi

"$root/bench/paired-start/run.sh" --probe "$probe" --json "$root/bench/results/offline-cache.json" \
  --subject 'the sample feature with its product rows' "$@"
