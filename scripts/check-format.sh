#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the repository's .clang-format writes, and
# names each such file; `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "Not formatted with .clang-format (run clang-format -i on each):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
