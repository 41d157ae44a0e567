#!/usr/bin/env bash
# Paired start-up benchmark: the product's host (as `make host` built it) from start to the paired
# layout painted with the sample feature, online and offline, against the bare WebKitGTK window of
# bench/startup, alternating under Xvfb and a private session bus. Prints medians and the ratios
# online/bare, offline/bare and offline/online. A benchmark, not a test: a missed target is
# printed, never failed.
#   bench/paired-start/run.sh [--runs N] [--settle-ms MS] [--timeout-ms MS] [--pair-timeout-ms MS]
# BENCH_RUNS sets the default run count from the environment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
startup=$root/bench/startup
build=$here/build
dist=${DESKHOST_WEB_DIST_SOURCE:-$root/apps/shells/shell-deskhost/dist}
host=${BUILD_DIR:-$root/src-deskhost/build}/shell-deskhost
samples=$root/tools/dev-backend/samples/dist
cd "$root"

if [[ ! -x $host ]]; then
  echo "bench/paired-start: no host at $host: build it first (make host)" >&2
  exit 1
fi
if [[ ! -f $samples/sample-feature/remoteEntry.js || ! -f $samples/sample-library/remoteEntry.js ]]; then
  echo "bench/paired-start: the sample micro-frontends are not built: make samples" >&2
  exit 1
fi

# The floor exactly as bench/startup shows it (its page with its probe, its bare window), built
# from its sources into this benchmark's own folder; and the library that adds the probe to the host.
npx tsx "$startup/prepare_page.ts" "$dist" "$startup/page/bench.js" "$build/page"
build_quietly() {
  local log
  log=$(mktemp)
  if ! { cmake -S "$1" -B "$2" -G Ninja && cmake --build "$2"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "bench/paired-start: could not build $1" >&2
    exit 1
  fi
  rm -f "$log"
}
build_quietly "$startup" "$build/bare"
build_quietly "$here" "$build/preload"

mkdir -p "$root/bench/results"
# The bus's notes about starting the accessibility services on demand are not part of the report.
quiet='^(dbus-daemon\[[0-9]+\]: .*(Activating service|Successfully activated|Failed to set fd limit)|SpiRegistry daemon is running)'
dbus-run-session -- xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1600x1000x24" \
  npx tsx "$here/paired_start_bench.ts" --host "$host" --bare "$build/bare/bare_webview" --page "$build/page" \
  --preload "$build/preload/libpaired_start_probe.so" --probe "$here/probe.js" \
  --json "$root/bench/results/paired-start.json" "$@" \
  2> >(grep -Ev "$quiet" >&2) | { grep -Ev "$quiet" || true; }
