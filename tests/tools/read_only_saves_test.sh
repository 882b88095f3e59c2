#!/bin/bash
# A save folder that the game may not write: it warns once of each file that it cannot write, plays on, and leaves
# every file as it was.
source "$(dirname "$0")/../support/programs.sh"

printf '%s\n' 'save "first game" 0' "save dialogue 1000" "save kills 77" |
  "$build/corvaleth-drive" - --save-dir saves
cp "$tests/tools/looted_world.txt" saves/Worlds.txt
printf '[save1]\nmaster volume="0.75"\n' >saves/music.ini
printf '[save1]\nup="87"\n' >saves/controls.ini
files() { ls -l --time-style=+%s.%N saves && cksum saves/*; }

# Root may write anywhere, so the game then runs as nobody.
as_player=()
if ((EUID == 0)); then
  chmod 755 "$scratch"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as_player[@]}" test -x "$build/corvaleth-drive" -a -r "$build/data" 2>/dev/null || exit 77
fi

# It saves gold, turns the master volume down, comes back and creates a world.
chmod a-w saves saves/*
files >before
status=0
printf '%s\n' "room rm_town" "save gold 5" "hold right" "wait 60" "release right" "wait 60" \
  "tap p" "wait 30" "tap down" "tap down" "tap down" "tap enter" "tap enter" "tap enter" \
  "hold left" "wait 50" "release left" "tap backspace" "wait 30" letters \
  "restart" "wait-until room rm_menu 60" "wait 300" "tap m" "wait-until room rm_coop 120" "wait 2" \
  "tap enter" "tap down" "tap enter" "tap down" "tap down" "tap right" "tap right" "tap enter" letters |
  "${as_player[@]}" "$build/corvaleth-drive" - --save-dir saves --verbose >letters 2>log || status=$?
files >after
chmod u+w saves saves/*

((status == 0)) || fail "play stopped: $(grep -v 'VAL\|INI' log)"
[[ $(grep -c '^warning:' log) == 3 ]] || fail "not one warning for each file: $(grep '^warning:' log)"
for file in gamedata.ini music.ini Worlds.txt; do
  [[ $(grep -c "^warning: Cannot write saves/$file: Permission denied" log) == 1 ]] ||
    fail "not one warning that names $file: $(grep '^warning:' log)"
done
[[ $(<letters) == *Mastervolume25%*NoNamePrev* ]] || fail "play went wrong: $(<letters)"
cmp -s before after || fail "the saves have changed: $(diff before after)"
