# What the sound scripts share. Sourced, never run.

set -euo pipefail
export LC_ALL=C
# Repeatable output, no dither, and no chatter.
export SOX_OPTS="-R -D -V1"

readonly RATE=44100
# Intermediate files are floating point, so that nothing is lost between steps.
readonly FLOAT=(-e floating-point -b 32)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# calc EXPRESSION
calc() { awk "BEGIN { printf \"%.6f\", ($1) }"; }

# holds CONDITION
holds() { awk "BEGIN { exit !($1) }"; }

# measure FILE ROW [EFFECT...]: one row of sox's statistics, such as "Pk lev dB", over all channels.
measure() {
  local file=$1 row=$2
  shift 2
  sox "$file" -n "$@" stats 2>&1 |
    awk -v row="$row" 'index($0, row) == 1 { $0 = substr($0, length(row) + 1); print ($1 == "-inf" ? -200 : $1) }'
}

# loudest FILE [EFFECT...]: the level of its loudest moment in dB. The padding lets the meter settle on a short sound.
loudest() { measure "$1" "RMS Pk dB" "${@:2}" pad 0.3 0.3; }

# setting SCORE NAME: the value of a score's "% NAME: value" line.
setting() { sed -n "s/^% $2: *//p" "$1"; }

# compile_score SCORE MIDI. abc2midi exits with 0 whatever it finds, and calls a wrong bar a mere warning.
compile_score() {
  local report
  report=$(abc2midi "$1" -o "$2" 2>&1) || fail "$1: $report"
  if grep -qiE 'error|warning' <<<"$report"; then fail "$1: $report"; fi
}

# score_samples MIDI: the length of its bars. A MIDI track ends a little after its last bar line, hence the rounding.
score_samples() {
  midi2abc -f "$1" -mftext | awk -v rate="$RATE" '
    /Metatext tempo/ { bpm = $5 }
    /end of track/ && $1 > beats { beats = $1 }
    END { printf "%.0f", int(beats * 2 + 0.5) / 2 * 60 / bpm * rate }'
}

# perform BANK MIDI WAV [FLUIDSYNTH OPTION...]. The empty command file keeps the user's own settings out.
perform() {
  fluidsynth -niq -f /dev/null -r "$RATE" -g 0.3 -C 0 -O float -T wav -o synth.dynamic-sample-loading=1 \
    -o synth.lock-memory=0 -o synth.polyphony=64 "${@:4}" -F "$3" "$1" "$2" >/dev/null
}

# encode WAV OGG GAIN QUALITY. The file appears whole or not at all.
encode() {
  sox "$1" -C "$4" --comment "" -t ogg "$2.part" gain "$3"
  mv "$2.part" "$2"
}
