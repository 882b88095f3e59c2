#!/usr/bin/env bash
# Renders every effect of one recipe file: render_effects.sh BANK RECIPES.sfx OUT_DIR
# docs/sound.md describes the format.
source "$(dirname "$0")/common.sh"

readonly bank=$1 recipes=$2 out_dir=$3
synth=$(dirname "$0")/synth.awk
readonly synth
readonly CEILING_DB=-2.5
readonly QUALITY=5
# Layers are mixed this far down, so that their sum cannot clip.
readonly MIX_DB=-18
readonly END_FADE=(reverse silence 1 1s -54d fade h 0.008 reverse)

name='' level=''
finish=() layers=()

# bank_layer SECONDS PROGRAM NOTE...: ABC notes, a unit lasting 50 ms, on an instrument of the bank.
bank_layer() {
  local seconds=$1 instrument="program $2"
  if [[ $2 == drums ]]; then instrument="channel 10"; fi
  printf 'X:1\nM:none\nL:1/16\nQ:1/4=300\nK:C\n%%%%MIDI %s\n%%%%MIDI chordattack 0\n%%%%MIDI nobeataccents\n%s\n' \
    "$instrument" "${*:3}" >"$work/notes.abc"
  compile_score "$work/notes.abc" "$work/notes.mid"
  perform "$bank" "$work/notes.mid" "$work/notes.wav" -R 0
  sox "$work/notes.wav" -p remix - fade q 0 "$seconds" "$(calc "$seconds / 2")" norm -3 silence 1 1s -50d
}

# add_layer "START GAIN SOURCE SECONDS SETTING..." "SOX EFFECT..."
add_layer() {
  local start gain source rest settings effects type=dat file=$work/layer${#layers[@]}.wav
  read -r start gain source rest <<<"$1"
  read -ra settings <<<"$rest"
  read -ra effects <<<"$2"
  if [[ $source == bank ]]; then
    type=sox
    bank_layer "${settings[@]}"
  else
    awk -v rate="$RATE" -v seed="$name${#layers[@]}" -f "$synth" "$source" "${settings[@]}"
  fi >"$work/source"
  sox -t "$type" "$work/source" "${FLOAT[@]}" "$file" \
    norm -6 "${effects[@]}" norm $((MIX_DB + gain)) pad "$start"
  layers+=(-v 1 "$file")
}

# Mixes the layers gathered so far and brings the loudest moment to the recipe's level, as far as the peak allows.
finish_effect() {
  [[ $name ]] || return 0
  ((${#layers[@]})) || fail "$recipes: $name has no layers"
  local mix=() gain
  if ((${#layers[@]} > 3)); then mix=(-m); fi
  sox "${mix[@]}" "${layers[@]}" "$work/mix.wav" highpass 30 "${finish[@]}" norm "$CEILING_DB" "${END_FADE[@]}"
  gain=$(calc "$level - ($(loudest "$work/mix.wav"))")
  if [[ $gain != -* ]]; then gain=0; fi
  encode "$work/mix.wav" "$out_dir/$name.ogg" "$gain" "$QUALITY"
}

line_number=0
set -E
trap 'echo "$recipes:$line_number: cannot render $name" >&2' ERR
while IFS='|' read -r -u 3 head effects; do
  line_number=$((line_number + 1))
  if [[ $head =~ ^\ *(#|$) ]]; then
    continue
  elif [[ $head =~ ^sound\ +([A-Za-z0-9]+)\ +(-[0-9]+)\ *$ ]]; then
    heading=("${BASH_REMATCH[@]}")
    finish_effect
    name=${heading[1]} level=${heading[2]} layers=()
    read -ra finish <<<"$effects"
  elif [[ $name && $head =~ ^\ +[0-9.]+\ +-?[0-9]+\ +[a-z]+\ +[0-9.]+ ]]; then
    add_layer "$head" "$effects"
  else
    fail "$recipes:$line_number: neither a sound nor a layer"
  fi
done 3<"$recipes"
finish_effect
