#!/bin/bash
# A save that the player may not read is no damaged one: the game says so, plays on, and leaves it as it was.
source "$(dirname "$0")/../support/programs.sh"

printf '%s\n' 'save "first game" 0' "save gold 4321" | "$build/corvaleth-drive" - --save-dir saves
printf '[save1]\nmaster volume="0.75"\n' >saves/music.ini

# Root may read anything, so the game then runs as nobody.
as_player=()
if ((EUID == 0)); then
  chmod 755 "$scratch"
  chown -R 65534:65534 saves
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as_player[@]}" test -x "$build/corvaleth-drive" -a -r "$build/data" 2>/dev/null || exit 77
fi

chmod a-r saves/gamedata.ini
before=$(cksum <saves/gamedata.ini)
status=0
printf '%s\n' "room rm_town" "save gold 5" "hold right" "wait 60" "release right" "restart" "wait 30" |
  "${as_player[@]}" "$build/corvaleth-drive" - --save-dir saves >/dev/null 2>log || status=$?
chmod u+r saves/gamedata.ini

((status == 0)) || fail "play stopped: $(<log)"
grep -q "^warning: Cannot open saves/gamedata.ini: Permission denied. The game leaves it as it is" log ||
  fail "no warning that names the save: $(<log)"
[[ $(cksum <saves/gamedata.ini) == "$before" ]] || fail "the save has changed"
[[ ! -e saves/gamedata.ini.damaged ]] || fail "the save was set aside as damaged"
grep -q 'master volume="0.75"' saves/music.ini || fail "the settings were lost"

# Readable again, it holds the progress that it held.
printf '%s\n' "room rm_town" "wait 5" letters | "$build/corvaleth-drive" - --save-dir saves >letters
[[ $(<letters) == *4321* ]] || fail "the gold is gone: $(<letters)"
