#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite. Arguments go to
# the configure step (CI passes -DLARKSPUR_WARNINGS_AS_ERRORS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release "$@" >/dev/null
cmake --build --preset release
ctest --preset release
