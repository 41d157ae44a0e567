#!/usr/bin/env bash
# clang-format, clang-tidy, ESLint and the TypeScript compiler, over the whole tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-src-deskhost/build}

mapfile -t cpp < <(git ls-files 'src-deskhost/*.cpp' 'src-deskhost/*.hpp' 'bench/*.cpp' 'bench/*.hpp')
echo "clang-format (${#cpp[@]} files)"
clang-format --dry-run --Werror "${cpp[@]}"

if [[ ! -f $build/compile_commands.json ]]; then
  cmake -S src-deskhost -B "$build" -G Ninja >/dev/null
fi
mapfile -t sources < <(git ls-files 'src-deskhost/src/*.cpp')
echo "clang-tidy (${#sources[@]} files)"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-tidy -p "$build" --quiet "${sources[@]}" >"$report" 2>&1; then
  grep -v "warnings generated" "$report"
  echo "clang-tidy found problems (see above)"
  exit 1
fi

echo "eslint"
npx eslint .
echo "tsc --noEmit"
npx tsc -p tsconfig.json --noEmit
echo "lint clean"
