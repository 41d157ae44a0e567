#!/bin/sh
# Builds and runs the services benchmark (not a test: it prints rates and
# ratios measured side by side in one run).
#   bench/services/run.sh [sql rounds] [http rounds] [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="${3:-$here/../../src-deskhost/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here/../../src-deskhost" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target services_bench
"$build/tests/services_bench" "${1:-7}" "${2:-9}"
