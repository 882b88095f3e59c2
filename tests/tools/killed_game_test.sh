#!/bin/bash
# A game that is killed while it saves, or whose disk is full, leaves a save that loads.
source "$(dirname "$0")/../support/programs.sh"

drive() { "$build/corvaleth-drive" - --save-dir saves "$@"; }

expect_save() {
  echo "room rm_town" | drive --verbose 2>log
  grep -q 'READ DECODED: save1:kills=77$' log || fail "the save is lost $1"
}

echo "save kills 77" | drive
seq -f 'save gold %g' 1 100000 >busy.script

for pause in 0.01 0.02 0.03 0.05 0.07 0.11 0.13 0.17; do
  before=$(cksum <saves/gamedata.ini)
  "$build/corvaleth-drive" busy.script --save-dir saves &
  game=$!
  for _ in {1..600}; do
    [[ $(cksum <saves/gamedata.ini) == "$before" ]] || break
    sleep 0.05
  done
  sleep "$pause"
  kill -KILL "$game" || fail "the game ended before it was killed"
  wait "$game" 2>/dev/null || true
  expect_save "to a kill after $pause s"
done

# With no room for a single byte, every write fails as on a full disk.
warnings=$(trap '' XFSZ && ulimit -f 0 && printf '%s\n' "save kills 1" "room rm_town" "wait 5" | drive 2>&1)
[[ $warnings == warning:* ]] || fail "a full disk gave no warning"
expect_save "to a full disk"
