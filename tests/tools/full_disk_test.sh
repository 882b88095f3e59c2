#!/bin/bash
# On a real file system that is full: the game names each file that it cannot write, leaves a damaged
# "music.ini" where it is with what could be read of it standing, and plays on with what the player sets.
source "$(dirname "$0")/../support/programs.sh"

# The file system is the test's own, in a namespace of its own, which an ordinary user may make where the
# system allows it.
as_mounter=(unshare --map-root-user --mount)
((EUID != 0)) || as_mounter=(unshare --mount)
mkdir probe
"${as_mounter[@]}" mount -t tmpfs -o size=64k tmpfs probe 2>/dev/null || {
  echo "skipped: this user may not mount a file system of its own" >&2
  exit 77
}

printf '%s\n' 'save "first game" 0' "save dialogue 1000" | "$build/corvaleth-drive" - --save-dir prepared
printf '[save1]\nmaster volume="0.25"\nsfx vol' >prepared/music.ini
mkdir saves

# The audio page as it opens, then with the master volume at 0.
printf '%s\n' "room rm_town" "wait 60" "tap p" "wait 30" "tap down" "tap down" "tap down" "tap enter" "tap enter" \
  letters "tap enter" "hold left" "wait 40" "release left" "tap backspace" "tap backspace" "tap backspace" \
  "tap backspace" "wait 40" sounds >script
status=0
"${as_mounter[@]}" bash -c '
  set -euo pipefail
  mount -t tmpfs -o size=64k tmpfs saves
  cp prepared/* saves/
  cksum saves/* >before
  head -c 1M /dev/zero >saves/filler 2>/dev/null || true
  "$0" - --save-dir saves <script >out 2>log
  cksum saves/gamedata.ini saves/music.ini >after || true
  ls saves >kept' "$build/corvaleth-drive" || status=$?

((status == 0)) || fail "play stopped ($status): $(cat log)"
for file in gamedata.ini music.ini music.ini.damaged Worlds.txt; do
  [[ $(grep -c "^warning: Cannot write saves/$file: No space left on device" log) == 1 ]] ||
    fail "not one warning that names $file: $(grep '^warning:' log)"
done
grep -q '^warning: Line 3 of saves/music.ini cannot be read, and no copy of the file can be kept' log ||
  fail "nothing says what becomes of music.ini: $(grep '^warning:' log)"
grep -q 'Mastervolume25%' out || fail "the page does not show what music.ini holds: $(grep -v '^{' out)"
grep -qx '{"sound":"sndSongTown","gain":0}' out || fail "the town's track plays on: $(grep sound out)"
grep -q "$(grep music.ini before)" after && grep -q "$(grep gamedata.ini before)" after ||
  fail "a file has changed: $(diff before after)"
[[ $(<kept) == $'filler\ngamedata.ini\nmusic.ini' ]] || fail "the folder holds $(<kept)"
