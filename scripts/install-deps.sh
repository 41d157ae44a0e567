#!/usr/bin/env bash
# Installs what the station needs to build, run and test on Debian 12:
# the Debian packages (only those missing) and the npm workspaces (npm ci).
# Safe to run again; it does nothing that is already done.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # host build
  build-essential cmake ninja-build pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libicu-dev libsodium-dev libargon2-dev
  libsqlite3-dev libbrotli-dev nlohmann-json3-dev libexpected-dev libgtest-dev libgmock-dev
  # running and testing the real window
  webkit2gtk-driver xvfb xauth dbus dbus-x11 x11-utils
  # test peers, certificates, fuzzing and lint
  argon2 openssl sqlite3 clang clang-format clang-tidy
  # the Debian package: icons drawn from the SVG, its checks
  dpkg-dev librsvg2-bin desktop-file-utils lintian file
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null || ! node -e 'process.exit(+process.versions.node.split(".")[0] >= 20 ? 0 : 1)'; then
  echo "Node.js 20 or later is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.install-stamp
if [[ ! -f $stamp || package-lock.json -nt $stamp ]]; then
  npm ci --no-audit --no-fund
  touch "$stamp"
fi
