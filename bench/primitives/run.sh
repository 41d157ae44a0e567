#!/usr/bin/env bash
# The primitives' cost in the real web view: mounting 1,000 primitives against the same 1,000
# elements written by hand in React (ratio, target <= 1.15), in the start-up benchmark's bare
# WebKitGTK window; then the package's size, minified and compressed, beside the shell's web
# build. A benchmark, not a test: it prints numbers, and a missed target never fails it.
#   bench/primitives/run.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=${DESKHOST_WEB_DIST_SOURCE:-$root/apps/shells/shell-deskhost/dist}
build=$here/build
cd "$root"

npx tsx bench/primitives/build_page.ts "$build/page"
cmake -S bench/startup -B "$build/bare" -G Ninja >/dev/null
cmake --build "$build/bare" | grep -v '^\[' || true

# The window stays open after the page reports: stop it at the "done" line (or after 120 s).
log=$build/mount.log
: >"$log"
# A process group of its own, so that stopping it stops the window, the display and the bus.
setsid dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bare/bare_webview" "$build/page" >"$log" 2>&1 &
runner=$!
waited=0
while ! grep -q 'primitives-mount done' "$log" && [ "$waited" -lt 120 ]; do
  sleep 1
  waited=$((waited + 1))
done
kill -TERM -"$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
grep 'primitives-mount ' "$log" | grep -v 'done$' || echo "mount benchmark: no result (see $log)"
echo
npx tsx bench/primitives/package_size.ts "$dist" "$build/size"
