#!/usr/bin/env bash
# Runs one of the drivers in e2e/perf/ against the product's host as `make host samples` built it,
# in a virtual display: the benchmarks that need the real web view share this launcher.
#   bench/host_perf.sh <benchmark name> <driver under e2e/perf/>
set -euo pipefail
name=$1
driver=$2
root=$(cd "$(dirname "$0")/.." && pwd)
host=${BUILD_DIR:-$root/src-deskhost/build}/shell-deskhost
if [[ ! -x $host ]]; then
  echo "bench/$name: no host at $host: build it first (make host samples)" >&2
  exit 1
fi
cd "$root/e2e"
DESKHOST_BINARY=$host xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1600x1000x24" node --import tsx "perf/$driver"
