#!/usr/bin/env bash
# Builds the station's Debian package (scripts/build-package.sh) and checks it
# as an installation would see it, without installing it: unpacked into a
# scratch root with dpkg-deb, its files and metadata checked, lintian run on
# it (errors fail, warnings are listed), and the unpacked release binary
# started under Xvfb on its own session bus, where a second launch with a
# "brisko://" link must hand the link over and exit 0.
# Usage: scripts/check-package.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
build=${1:-src-deskhost/build-release}
identifier=com.brisko.shop.pdv
product="TORVANIS PDV"

failures=0
fail() {
  echo "package check FAILED: $*" >&2
  failures=$((failures + 1))
}

deb=$(scripts/build-package.sh "$build" | tail -n 1)
echo "package: $deb"
version=$(dpkg-deb -f "$deb" Version)

scratch=$(mktemp -d)
station_pid=
cleanup() {
  [[ -n $station_pid ]] && kill "$station_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
unpacked=$scratch/root
dpkg-deb -x "$deb" "$unpacked"

echo "contents and metadata"
lib=$unpacked/usr/lib/shell-deskhost
for file in "$lib/shell-deskhost" "$lib/distribution.json" "$unpacked/usr/share/applications/$identifier.desktop" \
  "$unpacked/usr/share/icons/hicolor/scalable/apps/$identifier.svg" "$unpacked/usr/share/man/man1/shell-deskhost.1.gz" \
  "$unpacked/usr/share/doc/shell-deskhost/copyright"; do
  [[ -f $file ]] || fail "the package has no ${file#"$unpacked"}"
done
for size in 16 24 32 48 64 128 256; do
  icon=$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$identifier.png
  if [[ ! -f $icon ]]; then
    fail "the package has no ${size}x${size} icon"
  elif ! file "$icon" | grep -q "$size x $size"; then
    fail "the ${size}x${size} icon is $(file -b "$icon")"
  fi
done
[[ $(readlink "$unpacked/usr/bin/shell-deskhost") == ../lib/shell-deskhost/shell-deskhost ]] ||
  fail "/usr/bin/shell-deskhost does not link to the executable"
# Dependencies come from the executable (dpkg-shlibdeps), not from a hand list.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libwebkit2gtk-4.1-0 libgtk-3-0 libcurl4 libsodium23 libsqlite3-0 ca-certificates; do
  [[ $depends == *"$library"* ]] || fail "Depends does not name $library: $depends"
done
if dpkg-deb -I "$deb" | grep -qE '^ +(preinst|postinst|prerm|postrm)'; then
  fail "the package has maintainer scripts; removing or upgrading it must never touch users' data"
fi
grep -q '"host": "https://' "$lib/distribution.json" && ! grep -q 'localhost' "$lib/distribution.json" ||
  fail "the packaged distribution.json is not the production one"
desktop-file-validate "$unpacked/usr/share/applications/$identifier.desktop" || fail "the desktop entry does not validate"
grep -qx 'MimeType=x-scheme-handler/brisko;' "$unpacked/usr/share/applications/$identifier.desktop" ||
  fail "the desktop entry does not handle brisko:// links"

echo "the executable"
binary=$lib/shell-deskhost
[[ $("$binary" --version) == "shell-deskhost $version ($product)" ]] || fail "--version printed: $("$binary" --version)"
set +e
refusal=$("$binary" --automation 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 2 && $refusal == *"--automation is refused"* ]] || fail "--automation was not refused (status $status: $refusal)"
if nm -D --undefined-only "$binary" | grep -q 'webkit_web_context_set_automation_allowed'; then
  fail "the packaged executable can switch WebDriver automation on"
fi
if grep -qaF ".certs/ca.pem" "$binary"; then
  fail "the packaged executable names the development CA"
fi

echo "lintian"
lintian_out=$scratch/lintian.txt
lintian --no-tag-display-limit "$deb" >"$lintian_out" 2>&1 || true
if grep -q '^E: ' "$lintian_out"; then
  fail "lintian reports errors:"
  grep '^E: ' "$lintian_out" >&2
fi
if grep -q '^W: ' "$lintian_out"; then
  echo "lintian warnings:"
  grep '^W: ' "$lintian_out"
fi

echo "the unpacked station under Xvfb"
home=$scratch/home
mkdir -p "$home/run"
chmod 700 "$home/run"
cat >"$scratch/run.sh" <<'INNER'
#!/usr/bin/env bash
# Runs inside the private display and session bus; arguments: binary, home, log.
set -euo pipefail
binary=$1 home=$2 log=$3 link=$4
"$binary" >"$log" 2>&1 &
station=$!
echo "$station" >"$home/station.pid"
wait_for() {
  local what=$1 seconds=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    if "$@"; then return 0; fi
    if ! kill -0 "$station" 2>/dev/null; then echo "the station exited while waiting for $what" >&2; return 1; fi
    sleep 0.1
  done
  echo "timed out waiting for $what" >&2
  return 1
}
window_shown() { xwininfo -root -tree 2>/dev/null | grep -qF '"TORVANIS PDV"'; }
wait_for "the station window" 60 window_shown
# The page asks for the starting links after it listens for new ones, so a
# link handed over before it listens is still seen (as the current link).
"$binary" "$link"
link_seen() { grep -qE '\[deeplink\] (onOpenUrl|getCurrent \(cold start\)):.*brisko://pair\?\[oculto\]' "$log"; }
wait_for "the link in the page" 60 link_seen
kill "$station"
wait "$station" || true
INNER
chmod +x "$scratch/run.sh"
log=$scratch/station.log
link="brisko://pair?qr=$(printf '{"v":2,"o":"https://api.brisko.com.br","d":"dev_package","t":"tok"}' | base64 -w0)"
# The package's applications and icons are the system's here, as after installing it.
if ! env -i PATH="$unpacked/usr/bin:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" \
  XDG_DATA_DIRS="$unpacked/usr/share:/usr/share" NO_AT_BRIDGE=1 LANG=C.UTF-8 \
  dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$scratch/run.sh" "$binary" "$home" "$log" "$link"; then
  fail "the unpacked station did not start and take a link"
  sed 's/^/  station: /' "$log" >&2 || true
fi
kept_log=$home/state/$identifier/logs/host.log
if [[ ! -f $kept_log ]] || ! grep -qF '[deeplink]' "$kept_log"; then
  fail "the station's log was not kept in $kept_log"
fi
# Installed system-wide, the station registers no entry of its own, yet is the
# user's handler of brisko:// links.
[[ ! -e $home/data/applications/$identifier.desktop ]] || fail "the station wrote a second desktop entry beside the package's"
grep -qx "x-scheme-handler/brisko=$identifier.desktop" "$home/config/mimeapps.list" 2>/dev/null ||
  fail "the station is not the user's brisko:// handler: $(cat "$home/config/mimeapps.list" 2>/dev/null)"

if ((failures > 0)); then
  echo "package check: $failures problem(s)" >&2
  exit 1
fi
echo "package check passed: $deb"
