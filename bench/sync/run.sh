#!/usr/bin/env bash
# Sync stream benchmark: the product's host (as `make host samples` built it) paired with the
# development back end, an operator logged in. Changes per second from the stream into the
# station's SQLite collection, against the same rows inserted directly into SQLite by one
# process (ratio), and the delay from a change pushed by the back end to its row being readable
# (median and 99th percentile). A benchmark, not a test: the figures are printed, never failed.
#   SYNC_BENCH_CHANGES=N SYNC_BENCH_SAMPLES=M bench/sync/run.sh   (defaults 2000 and 200)
exec "$(dirname "$0")/../host_perf.sh" sync syncStream.ts
