#!/bin/bash
# The driver as its users call it: the same seed gives the same bytes, a failure gives exit code 1, and a save
# folder that cannot be written gives one warning for each file.
source "$(dirname "$0")/../support/programs.sh"

play() {
  printf '%s\n' "room-file rm_level4 $tests/tools/yard.room" "room rm_level4" "hold right" "wait 40" "tap space" "tap z" "spawn objExplosion 100 100" "wait 10" \
    "shot $1.png" "show objAdventurer" | "$build/corvaleth-drive" - "${@:2}" >"$1.json"
}
play first --seed 7
play again --seed 7
play square --seed 7 --display 1024x768
cmp first.png again.png && cmp first.json again.json || fail "two runs differ"
cmp -s first.png square.png && fail "--display changes nothing"
grep -q '^{"type":"objAdventurer",.*"hp":.*}$' first.json || fail "show printed $(<first.json)"
[[ ! -e home ]] || fail "the driver touched the player's saves"

printf 'room rm_menu\n\nexpect room rm_town\n' >wrong.script
for expected in "wrong.script:3: expected room rm_town, but the room is rm_menu" "cannot read missing.script"; do
  status=0
  "$build/corvaleth-drive" "$(grep -o '[a-z]*\.script' <<<"$expected")" >output 2>errors || status=$?
  [[ $status == 1 && $(<errors) == "$expected" && ! -s output ]] || fail "exit $status, $(<errors)"
done

touch not-a-folder
printf '%s\n' "save gold 1" "save gold 2" "room rm_menu" "wait 10" "expect room rm_menu" |
  "$build/corvaleth-drive" - --save-dir not-a-folder/saves 2>errors || fail "play stopped: $(<errors)"
[[ $(wc -l <errors) == $(grep -c '^warning: Cannot write not-a-folder/saves/[^ ]*: Not a directory' errors) &&
  -z $(grep -o 'saves/[^:]*' errors | sort | uniq -d) ]] && grep -q 'saves/gamedata.ini' errors ||
  fail "not one warning for each file: $(<errors)"
