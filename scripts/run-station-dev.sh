#!/usr/bin/env bash
# Starts the shell's web development server on port 3100 and the station on it
# (DESKHOST_DEV_SERVER=1): changes to the shell's sources reload in the window.
# Development builds only; a release build opens its embedded files whatever
# the environment says.
set -euo pipefail
cd "$(dirname "$0")/.."
host_bin=${1:-src-deskhost/build/shell-deskhost}
dev_server_url=http://localhost:3100/

# Its own process group, so that stopping it stops rspack too.
setsid npm run dev -w @varnoq/shell-deskhost &
dev_server=$!
trap 'kill -- "-$dev_server" 2>/dev/null || true' EXIT

echo "Waiting for the web development server at $dev_server_url"
for _ in $(seq 180); do
  if curl -fsS -o /dev/null "$dev_server_url"; then
    break
  fi
  if ! kill -0 "$dev_server" 2>/dev/null; then
    echo "The web development server stopped before answering." >&2
    exit 1
  fi
  sleep 1
done
if ! curl -fsS -o /dev/null "$dev_server_url"; then
  echo "The web development server did not answer at $dev_server_url." >&2
  exit 1
fi

DESKHOST_DEV_SERVER=1 scripts/run-station.sh "$host_bin" "${@:2}"
