#!/bin/bash
# Fails if a file of src/ includes one of a folder that is built on its own (docs/architecture.md),
# or if SDL or Asio is included outside the platform.
set -euo pipefail
cd "$(dirname "$0")/../src"

folders=(platform runtime catalog core world foes story frontend net/engine net/matchmaking net/coop app)
status=0

# forbid PATTERN FOLDER REASON
forbid() {
  if [[ -d $2 ]] && grep -rnE "^#include $1" "$2"; then
    echo "src/$2 $3" >&2
    status=1
  fi
}

for index in "${!folders[@]}"; do
  folder=${folders[index]}
  for later in "${folders[@]:index+1}"; do
    forbid "\"$later/" "$folder" "may not include src/$later"
  done
  forbid '"\.\./' "$folder" "must name its includes from src/"
  [[ $folder == platform ]] || forbid '<(SDL|asio)' "$folder" "must leave SDL and Asio to src/platform"
done
exit $status
