#!/usr/bin/env bash
# Starts the development back end and the station window against it.
set -euo pipefail
cd "$(dirname "$0")/.."
host_bin=${1:-src-deskhost/build/shell-deskhost}

npx tsx tools/dev-backend/src/cli.ts &
backend=$!
trap 'kill "$backend" 2>/dev/null || true' EXIT
sleep 2

launcher=()
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  # The single-instance guard and deep links travel over the session bus.
  launcher+=(dbus-run-session --)
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display found: starting the station under a virtual display (Xvfb); nothing will be visible."
  launcher=(xvfb-run -a -s "-screen 0 1600x1000x24" "${launcher[@]}")
fi
echo "Starting the station: $host_bin"
"${launcher[@]}" "$host_bin" "${@:2}"
