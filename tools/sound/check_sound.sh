#!/usr/bin/env bash
# Measures what the build rendered: check_sound.sh music|effects SOURCE_DATA_DIR RENDERED_DATA_DIR
source "$(dirname "$0")/common.sh"

readonly sources=$2 rendered=$3
readonly CLIP_DB=-0.5
readonly QUIETEST_TRACK_DB=-28
readonly TRACK_SPREAD_DB=3
# Every track's average lies under this line, and every effect's loudest moment over it.
readonly DIVIDE_DB=-22
readonly LEAST_PLACE_SECONDS=60
readonly PLACES=" Town Palace Serenade Mountain Forest TreeOfLife Cave Oriental MistyWoods FallenEmpire "
readonly SOUND=$work/sound.wav
# A landing starts its sound four times at once.
declare -rA STACKED_DB=([sndLand]=12)

faults=0
name=''

# expect CONDITION FAULT
expect() {
  holds "$1" && return
  echo "$name $2 (expected $1)"
  faults=$((faults + 1))
}

level() { measure "$SOUND" "RMS lev dB" "$@"; }
peak() { measure "$SOUND" "Pk lev dB" "$@"; }

load() {
  name=$(basename "$1" .ogg)
  sox "$1" "$SOUND"
  expect "$(soxi -r "$SOUND") == $RATE" "has the wrong rate"
  expect "$(peak) < $CLIP_DB" "clips"
}

# A click is a step across the seam far larger than any step in the 5 ms on either side of it.
check_seam() {
  local side=220 steps
  sox "$SOUND" "$work/end.wav" trim "-${side}s"
  steps=$(sox "$work/end.wav" "$SOUND" -t dat - trim 0 "$((2 * side))s" remix - | awk -v side=$side '
    /^;/ { next }
    { step = $2 > last ? $2 - last : last - $2; last = $2; count++ }
    count == side + 1 { seam = step; next }
    count > 1 && step > most { most = step }
    END { printf "%f <= 2 * %f", seam, most }')
  expect "$steps" "clicks at its seam"
}

check_loop() {
  local score=$1 average=$2
  compile_score "$score" "$work/score.mid"
  expect "$(soxi -s "$SOUND") == $(score_samples "$work/score.mid")" "is not as long as its bars"
  expect "$(level trim -1) > $average - 10" "fades out"
  expect "$(level trim -0.02) > $average - 20 && $(level trim 0 0.02) > $average - 20" "has a gap at its seam"
  check_seam
  if [[ $PLACES == *" ${name#sndSong} "* ]]; then
    expect "$(soxi -D "$SOUND") >= $LEAST_PLACE_SECONDS" "loops too soon"
  fi
}

check_music() {
  local score average averages=()
  for score in "$sources"/music/*.abc; do
    load "$rendered/music/$(basename "$score" .abc).ogg"
    # The silence after a short piece has rung out is no part of its level.
    average=$(level reverse silence 1 0.01 -40d)
    averages+=("$average")
    expect "$average > $QUIETEST_TRACK_DB" "is too quiet"
    expect "$average < $DIVIDE_DB" "would drown the effects"
    if [[ $(setting "$score" play) == loop ]]; then
      check_loop "$score" "$average"
    else
      expect "$(peak trim -0.005) < -60" "ends in a click"
    fi
  done
  name="The music"
  mapfile -t averages < <(printf '%s\n' "${averages[@]}" | sort -n)
  expect "${averages[-1]} - (${averages[0]}) <= $TRACK_SPREAD_DB" "is uneven"
}

check_effects() {
  local effect top
  for effect in $(awk '$1 == "sound" { print $2 }' "$sources"/sounds/*.sfx); do
    load "$rendered/sounds/$effect.ogg"
    top=$(peak)
    expect "$(loudest "$SOUND") + ${STACKED_DB[$name]:-0} > $DIVIDE_DB" "would be lost under the music"
    expect "$(peak trim 0 0.015) > $top - 30" "starts late"
    expect "$(peak trim -16s) < -42" "ends in a click"
  done
}

"check_$1"
((faults == 0))
