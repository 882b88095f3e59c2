#!/bin/bash
# The driver as its users call it: the same seed gives the same bytes, and a failure gives exit code 1.
source "$(dirname "$0")/../support/programs.sh"

play() {
  printf '%s\n' "room rm_town" "hold right" "wait 40" "tap space" "tap z" "spawn objExplosion 100 100" "wait 10" \
    "shot $1.png" "show objAdventurer" | "$build/corvaleth-drive" - "${@:2}" >"$1.json"
}
play first --seed 7
play again --seed 7
play square --seed 7 --display 1024x768
cmp first.png again.png && cmp first.json again.json || fail "two runs differ"
cmp -s first.png square.png && fail "--display changes nothing"
grep -q '^{"type":"objAdventurer",.*"hp":.*}$' first.json || fail "show printed $(<first.json)"
[[ ! -e home ]] || fail "the driver touched the player's saves"

printf 'room rm_town\n\nexpect room rm_menu\n' >wrong.script
for expected in "wrong.script:3: expected room rm_menu, but the room is rm_town" "cannot read missing.script"; do
  status=0
  "$build/corvaleth-drive" "$(grep -o '[a-z]*\.script' <<<"$expected")" >output 2>errors || status=$?
  [[ $status == 1 && $(<errors) == "$expected" && ! -s output ]] || fail "exit $status, $(<errors)"
done
