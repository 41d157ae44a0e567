#!/usr/bin/env bash
# Page fetch benchmark: the product's host (as `make host samples` built it) reads 1 MiB and
# 16 MiB bodies through the page's fetch over the host's HTTP service, against the same bodies
# fetched by the web view itself from the same loopback HTTPS server (ratio; target ≤ 1.5×), and
# the largest rise of the host's and the web process's resident memory while one body streams.
# A benchmark, not a test: a missed target is printed, never failed.
#   PAGE_FETCH_SIZES=1,16 PAGE_FETCH_ROUNDS=9 bench/page-fetch/run.sh
exec "$(dirname "$0")/../host_perf.sh" page-fetch pageFetch.ts
