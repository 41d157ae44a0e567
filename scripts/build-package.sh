#!/usr/bin/env bash
# Builds the station's Debian package from the release configuration: the host
# (src-deskhost/cmake/release.cmake) embedding the shell's production web build
# (make web-release), then CPack. Prints the package's path on its last line.
# Usage: scripts/build-package.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-src-deskhost/build-release}

if [[ ! -f apps/shells/shell-deskhost/dist-release/index.html ]]; then
  echo "build-package: the release web build is missing; run make web-release first" >&2
  exit 1
fi
for tool in dpkg-shlibdeps rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "build-package: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# A fresh cache, so the package follows the release configuration as it is now
# (the objects stay, so a rebuild is cheap).
rm -f "$build/CMakeCache.txt"
cmake -S src-deskhost -B "$build" -G Ninja -C src-deskhost/cmake/release.cmake >/dev/null
cmake --build "$build" -j2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
shopt -s nullglob
debs=("$build"/package/*.deb)
if ((${#debs[@]} != 1)); then
  echo "build-package: expected one package in $build/package, found ${#debs[@]}" >&2
  exit 1
fi
echo "${debs[0]}"
