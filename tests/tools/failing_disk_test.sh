#!/bin/bash
# Under a limit on the size of files, as a shell's "ulimit -f" sets, no save can be written: the game plays on as
# on a full disk, tells of each file that it is not kept, and what the player sets on the pages holds until it ends.
source "$(dirname "$0")/../support/programs.sh"

printf '%s\n' 'save "first game" 0' "save dialogue 1000" | "$build/corvaleth-drive" - --save-dir saves
files() { ls -l --time-style=+%s.%N saves && cksum saves/*; }
files >before

# The master volume to 0 on the audio page, then the move to the right on D on the controls page.
to_settings=("tap p" "wait 30" "tap down" "tap down" "tap down" "tap enter")
back_to_play=("tap backspace" "tap backspace" "tap backspace" "tap backspace" "wait 40")
script=("room rm_town" "wait 60" "show objControl" sounds
  "${to_settings[@]}" "tap enter" "tap enter" "hold left" "wait 120" "release left" "${back_to_play[@]}"
  "show objControl" sounds "tap z" "wait 5" sounds
  "${to_settings[@]}" "tap down" "tap down" "tap enter" "tap enter" "tap down" "tap down" "tap enter" "tap d"
  "tap enter" "${back_to_play[@]}"
  "show objAdventurer" "hold d" "wait 60" "release d" "show objAdventurer")

# The limit is the game's alone: what it prints goes out through pipes, which no limit holds.
status=0
{ printf '%s\n' "${script[@]}" | (ulimit -f 0 && exec "$build/corvaleth-drive" - --save-dir saves) 2>&1 >&3 3>&- |
  cat >log; } 3>&1 | cat >out || status=$?
files >after

((status == 0)) || fail "play stopped ($status): $(<log)"
not_kept="The game goes on, but what it would hold is not kept once the game ends."
for file in gamedata.ini music.ini controls.ini; do
  grep -qx "warning: Cannot write saves/$file: File too large. $not_kept" log ||
    fail "nothing says that $file is not kept: $(<log)"
done
# What sounds before the change and after it, each after a line that shows objControl.
sounds() { awk -v part="$1" '/"objControl"/ { ++seen } /"sound"/ && seen == part' out; }
sounds 1 | grep -qx '{"sound":"sndSongTown","gain":1}' || fail "the town is not heard at first: $(sounds 1)"
sounds 2 | grep -qx '{"sound":"sndSongTown","gain":0}' || fail "the town's track plays on: $(sounds 2)"
! sounds 2 | grep -v '"gain":0}' || fail "something is heard at a master volume of 0"
mapfile -t heroes < <(grep objAdventurer out | grep -o '"x":[-0-9.]*' | cut -d: -f2)
((${#heroes[@]} == 2)) && awk -v from="${heroes[0]}" -v to="${heroes[1]}" 'BEGIN { exit !(to > from + 50) }' ||
  fail "the hero does not go right on D: ${heroes[*]}"
cmp -s before after || fail "the saves have changed: $(diff before after)"
