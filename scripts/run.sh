#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it. Extra arguments go to the app
# (for example: --headless, or --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target larkspur larkspur_assets
exec build/release/larkspur "$@"
