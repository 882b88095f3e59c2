#!/bin/bash
# A game that is killed while it saves, or whose disk is full, leaves a save and co-op worlds that load.
source "$(dirname "$0")/../support/programs.sh"

drive() { "$build/corvaleth-drive" - --save-dir saves "$@"; }

expect_save() {
  echo "room rm_town" | drive --verbose 2>log
  grep -q 'READ DECODED: save1:kills=77$' log || fail "the save is lost $1"
}

# kill_while_saving FILE SCRIPT CHECK: kills the game at moments after it begins to write the file.
kill_while_saving() {
  local pause before game
  for pause in 0.01 0.02 0.03 0.05 0.07 0.11 0.13 0.17; do
    before=$(cksum <"saves/$1")
    "$build/corvaleth-drive" "$2" --save-dir saves &
    game=$!
    for _ in {1..600}; do
      [[ $(cksum <"saves/$1") == "$before" ]] || break
      sleep 0.05
    done
    sleep "$pause"
    kill -KILL "$game" || fail "the game ended before it was killed"
    wait "$game" 2>/dev/null || true
    "$3" "to a kill after $pause s"
  done
}

# With no room for a single byte, every write fails as on a full disk.
on_full_disk() {
  local warnings
  warnings=$(trap '' XFSZ && ulimit -f 0 && drive 2>&1)
  [[ $warnings == warning:* ]] || fail "a full disk gave no warning"
}

# What the killed games were writing is cleared by the next game that writes the file.
expect_no_leftovers() {
  local leftovers
  leftovers=$(find saves -name "$1.*.tmp")
  [[ -z $leftovers ]] || fail "killed games left $leftovers"
}

echo "save kills 77" | drive
seq -f 'save gold %g' 1 100000 >busy.script
kill_while_saving gamedata.ini busy.script expect_save
printf '%s\n' "save kills 1" "room rm_town" "wait 5" | on_full_disk
expect_save "to a full disk"
expect_no_leftovers gamedata.ini

# The co-op worlds by way of the menus: to the list of worlds, a new world, and the new world deleted again.
to_worlds=(
  'save "first game" 0' "save dialogue 1000" "wait-until room rm_menu 60" "wait 300"
  "tap m" "wait-until room rm_coop 120" "wait 2" "tap enter"
)
new_world=("tap down" "tap enter" "tap down" "tap down" "tap right" "tap right" "tap enter")
delete_world=("tap down" "tap right" "tap enter" "tap enter")

# The file is as the game wrote it, and its world loads: the big chest of rm_level10 has been opened there, and
# its loot left lying.
expect_world() {
  if ! cmp -s saves/Worlds.txt one_world.txt && ! cmp -s saves/Worlds.txt two_worlds.txt; then
    fail "the worlds are damaged $1"
  fi
  printf '%s\n' "${to_worlds[@]}" letters "tap right" "tap enter" \
    "wait-until count obj_Multiplayer_Enviroment 1 600" "room rm_level10" "wait 60" \
    "expect count objBigChest_Once 0" "expect count objBigChestOpen 1" | drive >letters 2>log ||
    fail "the world is lost $1: $(<log)"
  grep -q 'HOMEPrev' letters || fail "the world is no longer listed $1"
  [[ ! -s log ]] || fail "the world is damaged $1: $(<log)"
  cp one_world.txt saves/Worlds.txt
}

# The file as the game writes it: with that world, and with a second one beside it.
cp "$tests/tools/looted_world.txt" saves/Worlds.txt
printf '%s\n' "${to_worlds[@]}" "${new_world[@]}" | drive
cp saves/Worlds.txt two_worlds.txt
cp "$tests/tools/looted_world.txt" saves/Worlds.txt
printf '%s\n' "${to_worlds[@]}" "${new_world[@]}" "${delete_world[@]}" | drive
cp saves/Worlds.txt one_world.txt
expect_world "to the game itself"

{
  printf '%s\n' "${to_worlds[@]}"
  for _ in {1..5000}; do printf '%s\n' "${new_world[@]}" "${delete_world[@]}"; done
} >worlds.script
kill_while_saving Worlds.txt worlds.script expect_world
printf '%s\n' "${to_worlds[@]}" "${new_world[@]}" | on_full_disk
expect_world "to a full disk"
expect_no_leftovers Worlds.txt
