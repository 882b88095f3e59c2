#!/bin/bash
# Two types or inline constants of one name link without complaint, and one then stands in for the other.
set -euo pipefail
cd "$(dirname "$0")/.."

find src tools/drive tools/server tools/bench tests \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 awk '
  FNR == 1 { depth = 0 }
  /^namespace / && $2 != "corvaleth" { ++depth }
  /^}  \/\/ namespace/ && $4 != "corvaleth" { --depth }
  function define(name) {
    if (name in home) { print name " is defined in " home[name] " and in " FILENAME; clash = 1 }
    home[name] = FILENAME
  }
  depth == 0 && /^(class|struct|enum class) [A-Za-z_0-9]+( final)?( :.*| \{.*)$/ { define($1 == "enum" ? $3 : $2) }
  depth == 0 && /^inline const/ && match($0, / k[A-Za-z_0-9]+(\[\])?( =|\{)/) {
    constant = substr($0, RSTART + 1, RLENGTH - 1)
    sub(/[^A-Za-z_0-9].*/, "", constant)
    define(constant)
  }
  END { exit clash }'
