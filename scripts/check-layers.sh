#!/usr/bin/env bash
# Fails on an include that crosses the layers: engine/ includes only engine/ and the standard
# library; app/ only engine/ and app/; platform/ only engine/ and platform/, except the
# composition root platform/main.cpp, which wires the app to the backends. The build already
# fails on such an include in a .cpp (each library's include path shows only what it links);
# this also catches one in a header that no file of its own layer happens to include.
# Inside engine/ and app/ it holds every include to the floors of docs/architecture.md.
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

# includes FOLDER [EXCLUDED-FILE]: every quoted include of the folder's sources, as
# "file:line:#include ...".
includes() {
  git ls-files "$1" | grep -E '\.(h|cpp)$' | grep -vxF "${2:-/}" |
    xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true
}

# check FOLDER ALLOWED-PREFIX-REGEX [EXCLUDED-FILE]
check() {
  local folder=$1 allowed=$2 excluded=${3:-}
  report "Includes across the layers ($folder may include only: ${allowed//|/, }):" \
    "$(includes "$folder" "$excluded" |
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

# floors LAYER: an include inside the layer from a folder to one on its own floor or above it
# (the table "Floors inside a layer" of docs/architecture.md), or from or to a folder the
# table does not place. "*" stands for the files at the top of the layer. A layer is a top
# folder (engine, app) or a folder inside one (app/ui, app/mods), whose own folders stand on
# floors.
floors() {
  local layer=$1
  report "Includes against the floors of $layer/ (docs/architecture.md, \"Floors inside a layer\"):" \
    "$(includes "$layer" | awk -v layer="$layer" '
      # The folder right below the layer, or "*" for a file at its top.
      function placeOf(path,   part) {
        split(substr(path, length(layer) + 2), part, "/")
        return (part[2] == "") ? "*" : part[1]
      }
      FNR == NR {
        # A row of the table: | layer | floor | `a`, `b` | what stands there |
        n = split($0, cell, "|")
        gsub(/[[:space:]]/, "", cell[2]); gsub(/[[:space:]]/, "", cell[3])
        if (n >= 5 && cell[2] == layer && cell[3] ~ /^[0-9]+$/) {
          gsub(/[`[:space:]]/, "", cell[4])
          k = split(cell[4], folder, ",")
          for (i = 1; i <= k; i++) floor[folder[i]] = cell[3] + 0
        }
        next
      }
      {
        file = substr($0, 1, index($0, ":") - 1)
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
        if (index(included, layer "/") != 1) next
        from = placeOf(file); to = placeOf(included)
        if (!(from in floor)) { print $0 "  (" from " stands on no floor)"; next }
        if (!(to in floor)) { print $0 "  (" to " stands on no floor)"; next }
        if (from != to && floor[to] >= floor[from])
          print $0 "  (" from " on floor " floor[from] ", " to " on floor " floor[to] ")"
      }' docs/architecture.md - || true)"
}

floors engine
floors app
floors app/ui
floors app/ui/screens
floors app/mods
exit $status
