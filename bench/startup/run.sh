#!/usr/bin/env bash
# Start-up benchmark: builds the bench page, a host that embeds it and the bare
# WebKitGTK window, then starts both alternately under Xvfb and a private
# session bus and prints time to first paint, peak memory, their ratios and the
# host's size. A benchmark, not a test: missed targets are printed, not failed.
#   bench/startup/run.sh [--runs N] [--mode cold|warm|both] [--settle-ms MS] [--timeout-ms MS]
# BENCH_RUNS and BENCH_MODE set the same defaults from the environment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$here/build
dist=${DESKHOST_WEB_DIST_SOURCE:-$root/apps/shells/shell-deskhost/dist}
product=${BUILD_DIR:-$root/src-deskhost/build}/shell-deskhost
cd "$root"

npx tsx "$here/prepare_page.ts" "$dist" "$here/page/bench.js" "$build/page"

# The host as the product builds it (same build type), but embedding the bench
# page, in its own folder: the product's build is left alone.
# Build output is shown only when a build fails.
quietly() {
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "bench/startup: failed: $*" >&2
    exit 1
  fi
  rm -f "$log"
}
quietly cmake -S src-deskhost -B "$build/host" -G Ninja -DDESKHOST_WEB_DIST="$build/page" -DDESKHOST_BUILD_TESTS=OFF
quietly cmake --build "$build/host" --target shell-deskhost
quietly cmake -S "$here" -B "$build/bare" -G Ninja
quietly cmake --build "$build/bare"

size_args=()
[[ -x $product ]] && size_args=(--size "$product")
mkdir -p "$root/bench/results"
# The bus's notes about starting the accessibility services on demand are not
# part of the report.
quiet='^(dbus-daemon\[[0-9]+\]: .*(Activating service|Successfully activated|Failed to set fd limit)|SpiRegistry daemon is running)'
# -a picks a free display; starting the search away from xvfb-run's usual 99
# keeps clear of other suites starting their own displays at the same time.
dbus-run-session -- xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1600x1000x24" \
  npx tsx "$here/startup_bench.ts" --host "$build/host/shell-deskhost" --bare "$build/bare/bare_webview" \
  --page "$build/page" --json "$root/bench/results/startup.json" "${size_args[@]}" "$@" \
  2> >(grep -Ev "$quiet" >&2) | { grep -Ev "$quiet" || true; }
