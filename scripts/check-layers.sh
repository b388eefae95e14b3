#!/usr/bin/env bash
# Fails on an include that crosses the layers: engine/ includes only engine/ and the standard
# library; app/ only engine/ and app/; platform/ only engine/ and platform/, except the
# composition root platform/main.cpp, which wires the app to the backends. The build already
# fails on such an include in a .cpp (each library's include path shows only what it links);
# this also catches one in a header that no file of its own layer happens to include.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# report HEADING FOUND: prints the offending lines under their heading and fails the check.
report() {
  if [ -n "$2" ]; then
    echo "$1" >&2
    echo "$2" >&2
    status=1
  fi
}

# check FOLDER ALLOWED-PREFIX-REGEX [EXCLUDED-FILE]
check() {
  local folder=$1 allowed=$2 excluded=${3:-}
  report "Includes across the layers ($folder may include only: ${allowed//|/, }):" \
    "$(git ls-files "$folder" | grep -E '\.(h|cpp)$' | grep -vxF "${excluded:-/}" |
      xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
      grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed)/" || true)"
}

check engine 'engine'
# engine/ is our runtime on the standard library alone: no system or library header (those end
# in .h or sit in a folder), only the C++ ABI's, which names exception types for the log.
report "engine/ includes only the standard library:" \
  "$(git ls-files engine | grep -E '\.(h|cpp)$' |
    xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]*[./][^>]*>' |
    grep -vE '<cxxabi\.h>' || true)"
check app 'engine|app'
check platform 'engine|platform' platform/main.cpp
exit $status
