#!/usr/bin/env bash
# Builds the host from the release configuration (what a package is made of)
# and checks that the executable carries none of the development facilities:
# no WebDriver automation, no extra CA, the production domains, and a configure
# that refuses loopback names and development settings.
# Usage: scripts/check-release-build.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-src-deskhost/build-release}
release_config=src-deskhost/cmake/release.cmake
production_domains="brisko.com.br;varnoq.com;brisko-cdn.com.br;quelso.com.br"
dev_ca=tools/dev-backend/.certs/ca.pem

failures=0
fail() {
  echo "release build check FAILED: $*" >&2
  failures=$((failures + 1))
}

if [[ ! -f apps/shells/shell-deskhost/dist-release/index.html ]]; then
  echo "release build check: the release web build is missing; run make web-release first" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A configure that must stop, with a message naming the reason.
expect_configure_refused() {
  local what=$1 reason=$2
  shift 2
  local folder
  folder=$(mktemp -d "$scratch/configure.XXXXXX")
  if cmake -S src-deskhost -B "$folder" -G Ninja -C "$release_config" "$@" >"$folder.log" 2>&1; then
    fail "the release configure accepted $what"
  elif ! grep -q "$reason" "$folder.log"; then
    fail "the release configure with $what failed, but not with \"$reason\":"
    cat "$folder.log" >&2
  fi
}

echo "release configure refuses development settings"
expect_configure_refused "loopback names in the allow-list" "must not allow-list loopback names" \
  "-DDESKHOST_ALLOWED_DOMAINS=brisko.localhost;varnoq.com;brisko-cdn.com.br;quelso.com.br"
expect_configure_refused "DESKHOST_AUTOMATION=ON" "cannot have WebDriver automation" -DDESKHOST_AUTOMATION=ON
expect_configure_refused "an extra CA" "cannot trust an extra CA" "-DDESKHOST_EXTRA_CA_FILE=$PWD/$dev_ca"
expect_configure_refused "a development certificate in the web view" "cannot accept a development certificate" \
  "-DDESKHOST_WEBVIEW_DEV_HOSTS=api.brisko.localhost"

echo "release build in $build"
# A fresh cache, so the build follows the release configuration as it is now
# (the objects stay, so a rebuild is cheap).
rm -f "$build/CMakeCache.txt"
cmake -S src-deskhost -B "$build" -G Ninja -C "$release_config" >/dev/null
cmake --build "$build" --target shell-deskhost -j2

settings=$build/generated/lib/build_settings.hpp
binary=$build/shell-deskhost
[[ -f $settings ]] || fail "no generated settings at $settings"
[[ -x $binary ]] || fail "no executable at $binary"

echo "release settings and executable"
grep -q 'kind = build_kind::release;' "$settings" || fail "$settings does not make a release build"
grep -q 'automation_available = false;' "$settings" || fail "$settings leaves WebDriver automation available"
grep -q 'extra_ca_file = "";' "$settings" || fail "$settings names an extra CA file"
grep -q 'webview_dev_certificate_file = "";' "$settings" || fail "$settings names a development certificate for the web view"
grep -q 'webview_dev_hosts = "";' "$settings" || fail "$settings names hosts for a development certificate"
grep -qF "allowed_domains = \"$production_domains\";" "$settings" ||
  fail "$settings does not allow-list the production domains $production_domains"

# The executable itself: automation compiled out (WebKit's switch for it is
# never called), no CA file name and the production domains built in.
if nm -D --undefined-only "$binary" | grep -q 'webkit_web_context_set_automation_allowed'; then
  fail "$binary can switch WebDriver automation on"
fi
if grep -qaF ".certs/ca.pem" "$binary"; then
  fail "$binary names the development CA"
fi
if ! grep -qaF "$production_domains" "$binary"; then
  fail "$binary does not carry the production domains $production_domains"
fi
if grep -qaE '(brisko|varnoq|brisko-cdn|quelso)\.localhost' "$binary"; then
  fail "$binary carries loopback development domains"
fi

if ((failures > 0)); then
  echo "release build check: $failures problem(s)" >&2
  exit 1
fi
echo "release build check passed"
