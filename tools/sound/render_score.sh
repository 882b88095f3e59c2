#!/usr/bin/env bash
# Renders one score: render_score.sh BANK SCORE.abc OUT.ogg
source "$(dirname "$0")/common.sh"

readonly bank=$1 score=$2 out=$3
readonly LEVEL_DB=-24
readonly QUALITY=3
# Rumble out, and a little air for the bank's dull samples.
readonly TONE=(highpass 30 treble 2 7000)
# Levels are compared as the ear does, which makes little of the bass.
readonly EAR=(highpass -1 70)
readonly RING_OUT_SECONDS=1.5

play=$(setting "$score" play)
room=$(setting "$score" room)
[[ $room ]] || fail "$score: no \"% room:\" line"

compile_score "$score" "$work/score.mid"
samples=$(score_samples "$work/score.mid")
perform "$bank" "$work/score.mid" "$work/played.wav" -R 1 -o synth.reverb.room-size="$room" \
  -o synth.reverb.damp=0.35 -o synth.reverb.width=1 -o synth.reverb.level=0.8

case $play in
  loop)
    # What rings on after the last bar is laid over the first, as it would be in a second time through.
    sox "$work/played.wav" "$work/toned.wav" "${TONE[@]}"
    sox "$work/toned.wav" "$work/tail.wav" trim "${samples}s"
    sox -m -v 1 "$work/toned.wav" -v 1 "$work/tail.wav" "$work/cut.wav" trim 0 "${samples}s"
    ;;
  once)
    sox "$work/played.wav" "$work/cut.wav" "${TONE[@]}" \
      fade h 0 "$(calc "$samples / $RATE + $RING_OUT_SECONDS")" "$RING_OUT_SECONDS"
    ;;
  *) fail "$score: \"% play:\" must be loop or once" ;;
esac

level=$(measure "$work/cut.wav" "RMS lev dB" trim 0 "${samples}s" "${EAR[@]}")
encode "$work/cut.wav" "$out" "$(calc "$LEVEL_DB - ($level)")" "$QUALITY"
