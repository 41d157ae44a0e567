#!/usr/bin/env bash
# Shell boot benchmark: cold start to the first distribution screen painted, host against the
# bare WebKitGTK window of the start-up benchmark (whose runner, page preparation and bare
# window it reuses), then the gzip size of the shell's scripts (before its first screen, and all
# of them) beside their floor. A benchmark, not a test: numbers are printed, missed targets never
# fail it.
#   bench/shell-boot/run.sh [--runs N] [--settle-ms MS] [--timeout-ms MS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
startup=$root/bench/startup
build=$here/build
dist=${DESKHOST_WEB_DIST_SOURCE:-$root/apps/shells/shell-deskhost/dist}
cd "$root"

# The shell's page with this benchmark's probe, which times the distribution screen itself.
npx tsx "$startup/prepare_page.ts" "$dist" "$here/probe.js" "$build/page"

# A host as the product builds it, embedding that page, in a folder of its own.
cmake -S src-deskhost -B "$build/host" -G Ninja -DDESKHOST_WEB_DIST="$build/page" -DDESKHOST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/host" --target shell-deskhost | grep -v '^\[' || true
cmake -S "$startup" -B "$build/bare" -G Ninja >/dev/null
cmake --build "$build/bare" | grep -v '^\[' || true

mkdir -p "$root/bench/results"
status=0
dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" \
  npx tsx "$startup/startup_bench.ts" --mode cold --host "$build/host/shell-deskhost" --bare "$build/bare/bare_webview" \
  --page "$build/page" --json "$root/bench/results/shell-boot.json" "$@" || status=$?
echo
npx tsx "$here/bundle_size.ts" "$build/size" || status=$?
exit "$status"
