#!/bin/bash
# A minute of play, taken from SDL's disk driver, holds the room's track and the hero's effects, each under
# its own volume.
source "$(dirname "$0")/../support/programs.sh"
track=$build/data/music/sndSongPalace.ogg
[[ -f $track ]] || exit 77

{
  echo "room-file rm_level4 $tests/tools/yard.room"
  echo "room rm_level4"
  # The hero stands still for the first ten seconds.
  echo "wait 600"
  for _ in {1..25}; do
    printf '%s\n' "hold right" "wait 28" "tap space" "release right" "wait 28" "tap z"
    printf '%s\n' "hold left" "wait 28" "tap space" "release left" "wait 28" "tap z"
  done
} >minute.script

# capture NAME MASTER MUSIC EFFECTS
capture() {
  mkdir "$1"
  printf '[save1]\nmaster volume=%s\nmusic volume=%s\nsfx volume=%s\n' "${@:2}" >"$1/music.ini"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$1.raw "$build/corvaleth-drive" minute.script --realtime --sound \
    --save-dir "$1" 2>"$1.log" || fail "$(<"$1.log")"
}
capture music 1 1 0 &
capture effects 1 0 1 &
capture muted 0 1 1 &
for job in $(jobs -p); do wait "$job"; done

raw=(-t f32 -r 44100 -c 2)
# measure STATISTIC SOX_ARGUMENTS...: in thousandths of full scale
measure() { sox "${@:2}" stat 2>&1 | awk -v name="$1" '$1 == name && /amplitude/ { print int($3 * 1000) }'; }

(($(stat -c %s muted.raw) > 30 * 44100 * 8)) || fail "the capture is far too short"
(($(tr -d '\0' <muted.raw | wc -c) == 0)) || fail "volume 0 is not silent"

(($(measure Maximum "${raw[@]}" effects.raw -n trim 4 2) == 0)) || fail "something sounds while the hero rests"
(($(measure Maximum "${raw[@]}" effects.raw -n trim -10) > 50)) || fail "the hero is not heard"

# Laid against the track itself from its first sound on, and as loud, the capture must cancel it.
from_first_sound=(silence 1 1s 0 trim 5 20 norm -6)
sox "${raw[@]}" music.raw heard.wav "${from_first_sound[@]}"
sox "$track" written.wav "${from_first_sound[@]}"
(($(measure RMS "${raw[@]}" music.raw -n trim 5) > 5)) || fail "there is no music"
(($(measure RMS -m -v 1 heard.wav -v -1 written.wav -n) * 10 < $(measure RMS written.wav -n))) ||
  fail "the music is not the room's track"
