#!/usr/bin/env bash
# Outbox drain benchmark: the product's host (as `make host samples` built it) paired with the
# development back end drains N queued writes, against the same N writes sent directly from the
# page one after the other (ratio; target ≤ 1.5×). A benchmark, not a test: a missed target is
# printed, never failed. The measuring script drives the station with the end-to-end support.
#   OUTBOX_DRAIN_WRITES=N bench/outbox-drain/run.sh   (default 1000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
host=${BUILD_DIR:-$root/src-deskhost/build}/shell-deskhost
if [[ ! -x $host ]]; then
  echo "bench/outbox-drain: no host at $host: build it first (make host samples)" >&2
  exit 1
fi
cd "$root/e2e"
DESKHOST_BINARY=$host xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1600x1000x24" node --import tsx perf/outboxDrain.ts
