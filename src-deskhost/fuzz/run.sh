#!/bin/sh
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) in their own build folder, then runs each for SECONDS.
#   src-deskhost/fuzz/run.sh 20      # the short run of the test suite
#   src-deskhost/fuzz/run.sh 3600    # a longer session on demand
# New inputs are kept in the build folder; crashes land there as crash-*.
set -eu
seconds="${1:-20}"
here=$(cd "$(dirname "$0")" && pwd)
build="${DESKHOST_FUZZ_BUILD_DIR:-$here/../build/fuzz}"

# Not being able to fuzz is a failure, never a quiet skip.
for tool in clang clang++ cmake ninja; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fuzz: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

cmake -S "$here/.." -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer" \
  -DDESKHOST_FUZZ=ON -DDESKHOST_BUILD_TESTS=OFF >/dev/null
targets="mfe_proxy_request invoke_message"
for target in $targets; do
  cmake --build "$build" --target "${target}_fuzzer"
done

for target in $targets; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  cd "$build"
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$here/$target.dict" "$work" "$here/corpus/$target"
done
