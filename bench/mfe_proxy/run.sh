#!/bin/sh
# Builds and runs the mfeproxy benchmark (not a test: it prints timings and
# ratios measured side by side in one run).
#   bench/mfe_proxy/run.sh [rounds] [build folder]
set -eu
rounds="${1:-30}"
here=$(cd "$(dirname "$0")" && pwd)
build="${2:-$here/../../src-deskhost/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here/../../src-deskhost" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target mfe_proxy_bench
"$build/tests/mfe_proxy_bench" "$rounds"
