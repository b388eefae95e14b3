#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it. Extra arguments go to the app
# (for example: --headless, or --script FILE). `--online-demo` first starts a local catalogue
# of 200 online mods and runs the app on it (scripts/online-demo.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target larkspur larkspur_assets
if [ "${1:-}" = "--online-demo" ]; then
  shift
  exec scripts/online-demo.sh build/release/larkspur "$@"
fi
exec build/release/larkspur "$@"
