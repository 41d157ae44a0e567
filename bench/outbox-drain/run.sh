#!/usr/bin/env bash
# Outbox drain benchmark: the product's host (as `make host samples` built it) paired with the
# development back end drains N queued writes, against the same N writes sent directly from the
# page one after the other (ratio; target ≤ 1.5×). A benchmark, not a test: a missed target is
# printed, never failed. The measuring script drives the station with the end-to-end support.
#   OUTBOX_DRAIN_WRITES=N bench/outbox-drain/run.sh   (default 1000)
exec "$(dirname "$0")/../host_perf.sh" outbox-drain outboxDrain.ts
