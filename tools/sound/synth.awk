# Synthesises one layer of an effect and prints it in sox's text format.
#   awk -v rate=44100 -v seed=TEXT -f synth.awk SOURCE SECONDS [NAME=VALUE...]
# docs/sound.md describes the sources and their settings.

BEGIN {
  TAU = 8 * atan2(1, 1)
  BLOCK = 32          # samples between updates of pitch, filters and envelope
  HEADROOM = 0.05     # sox clips at 1, and the layer is normalised afterwards
  EDGE = 0.004        # seconds of fade that end every layer
  VOWELS["a"] = "750 1200 2600"
  VOWELS["e"] = "520 1850 2550"
  VOWELS["i"] = "310 2250 3000"
  VOWELS["o"] = "480 850 2500"
  VOWELS["u"] = "320 750 2300"

  source = ARGV[1]
  seconds = ARGV[2] + 0
  if (source !~ /^(sine|saw|square|noise|grit|ring|voice)$/) fail("unknown source " source)
  if (seconds <= 0) fail("a layer needs a length")
  read_settings()
  seed_random(seed)
  render()
  exit
}

function fail(message) {
  print message > "/dev/stderr"
  exit 1
}

function read_settings(  i, pair, defaults) {
  split("pitch=440 shape=hit band= low= q=1 rate=200 partials=1 vowels=a throat=1 rough=0 breath=0 " \
        "vibrato=0:0 flutter=0:0", defaults, " ")
  for (i in defaults) {
    split(defaults[i], pair, "=")
    set[pair[1]] = pair[2]
  }
  for (i = 3; i < ARGC; i++) {
    if (split(ARGV[i], pair, "=") != 2 || !(pair[1] in set)) fail("unknown setting " ARGV[i])
    set[pair[1]] = pair[2]
  }
  split(set["vibrato"], vibrato, ":")
  split(set["flutter"], flutter, ":")
  read_points(set["pitch"], pitches)
  read_points(set["rate"], rates)
  read_points(set["band"] set["low"], cutoffs)
  partial_count = split(set["partials"], partials, ",")
  if (source == "voice") read_vowels()
}

function read_points(text, points,  count) {
  count = split(text, points, ",")
  points["count"] = count
}

function read_vowels(  i, count, vowels, formants) {
  count = split(set["vowels"], vowels, ",")
  first_formants["count"] = second_formants["count"] = third_formants["count"] = count
  for (i = 1; i <= count; i++) {
    if (!(vowels[i] in VOWELS)) fail("unknown vowel " vowels[i])
    split(VOWELS[vowels[i]], formants, " ")
    first_formants[i] = formants[1] / set["throat"]
    second_formants[i] = formants[2] / set["throat"]
    third_formants[i] = formants[3] / set["throat"]
  }
}

# Our own generator, since awk's differs between its versions.
function seed_random(text,  i, letters) {
  letters = "abcdefghijklmnopqrstuvwxyz0123456789"
  state = 1
  for (i = 1; i <= length(text); i++) state = (state * 131 + index(letters, tolower(substr(text, i, 1)))) % 2147483646 + 1
}

# From -1 to 1.
function random() {
  state = state * 16807 % 2147483647
  return state / 1073741823.5 - 1
}

# The value at progress 0..1 along evenly spaced points, gliding by ratio as pitch is heard.
function glide(points, progress,  place, i) {
  place = progress * (points["count"] - 1)
  i = int(place) + 1
  return i < points["count"] ? points[i] * (points[i + 1] / points[i]) ^ (place - i + 1) : points[i]
}

function envelope(progress,  shape) {
  shape = set["shape"]
  if (shape == "hit") return exp(-4 * progress) * (1 - progress)
  if (shape == "fade") return (1 - progress) ^ 1.5
  if (shape == "swell") return progress < 0.35 ? 0.15 + 0.85 * (progress / 0.35) ^ 2 : ((1 - progress) / 0.65) ^ 2
  if (shape == "rise") return progress < 0.9 ? 0.15 + 0.85 * (progress / 0.9) ^ 2 : (1 - progress) / 0.1
  if (shape == "call") return progress < 0.08 ? 0.3 + 0.7 * progress / 0.08 : 1 - ((progress - 0.08) / 0.92) ^ 2
  if (shape == "hold") return 1
  fail("unknown shape " shape)
}

# Each source fills block[1..BLOCK]; `step` is the pitch in cycles a sample.

function fill_sine(step,  i) {
  for (i = 1; i <= BLOCK; i++) block[i] = sin(TAU * (phase += step))
}

# A sawtooth with its edge rounded over two samples, which keeps high notes from aliasing.
function saw(at, step) {
  if (at < step) return 2 * at - 1 + (1 - at / step) ^ 2
  if (at > 1 - step) return 2 * at - 1 - (1 + (at - 1) / step) ^ 2
  return 2 * at - 1
}

# Roughness gives every cycle a length and a strength of its own: a growl, or a rope that sticks and slips.
function fill_saw(step,  i, rough, breath, square) {
  rough = set["rough"] + 0
  breath = set["breath"] + 0
  square = source == "square"
  for (i = 1; i <= BLOCK; i++) {
    phase += step * (1 + 0.25 * rough * hurry)
    if (phase >= 1) {
      phase -= 1
      hurry = random()
      strain = 0.6 * rough * random()
    }
    block[i] = (saw(phase, step) - (square ? saw((phase + 0.5) % 1, step) : 0)) * (1 + strain)
    if (breath) block[i] += breath * random()
  }
}

function fill_noise(  i) {
  for (i = 1; i <= BLOCK; i++) block[i] = random()
}

# Scattered grains, so many a second: rubble, sparks, splinters.
function fill_grit(per_second,  i, threshold) {
  threshold = 1 - 2 * per_second / rate
  for (i = 1; i <= BLOCK; i++) {
    grain = random() > threshold || !struck++ ? 0.6 + 0.4 * random() : grain * 0.985
    block[i] = grain * random()
  }
}

# Struck metal, glass or wood: the higher a partial, the weaker it is and the sooner it dies.
function fill_ring(step, progress,  i, k, strength, turn) {
  for (i = 1; i <= BLOCK; i++) block[i] = 0
  for (k = 1; k <= partial_count; k++) {
    if (step * partials[k] >= 0.45) continue
    strength = exp(-1.5 * (k - 1) * progress) / sqrt(k)
    turn = TAU * partials[k]
    for (i = 1; i <= BLOCK; i++) block[i] += strength * sin(turn * (phase + i * step))
  }
  phase += BLOCK * step
}

# Adds the block, through state-variable filter number `id`, to filtered[]. It stays stable while it sweeps.
function add_filtered(id, hertz, q, band_gain, low_gain,  i, g, scale, s1, s2, band, low) {
  g = sin(TAU / 2 * hertz / rate) / cos(TAU / 2 * hertz / rate)
  scale = 1 / (1 + g * (g + 1 / q))
  s1 = band_state[id]
  s2 = low_state[id]
  for (i = 1; i <= BLOCK; i++) {
    band = (s1 + g * (block[i] - s2)) * scale
    low = s2 + g * band
    s1 = 2 * band - s1
    s2 = 2 * low - s2
    filtered[i] += band_gain * band / q + low_gain * low
  }
  band_state[id] = s1
  low_state[id] = s2
}

function filter_block(progress,  i) {
  if (source != "voice" && !cutoffs["count"]) return
  for (i = 1; i <= BLOCK; i++) filtered[i] = 0
  if (source == "voice") {
    add_filtered(1, glide(first_formants, progress), 6, 1, 0.08)
    add_filtered(2, glide(second_formants, progress), 9, -1, 0)
    add_filtered(3, glide(third_formants, progress), 12, 0.8, 0)
  } else {
    add_filtered(1, glide(cutoffs, progress), set["q"], set["band"] != "", set["low"] != "")
  }
  for (i = 1; i <= BLOCK; i++) block[i] = filtered[i]
}

function render(  at, i, time, progress, step, gain, next_gain, slope) {
  print "; Sample Rate " rate
  for (at = 0; at < seconds * rate; at += BLOCK) {
    time = at / rate
    progress = time / seconds
    step = glide(pitches, progress) * (1 + vibrato[2] * sin(TAU * vibrato[1] * time)) / rate

    if (source == "sine") fill_sine(step)
    else if (source == "noise") fill_noise()
    else if (source == "grit") fill_grit(glide(rates, progress))
    else if (source == "ring") fill_ring(step, progress)
    else fill_saw(step)
    filter_block(progress)

    next_gain = HEADROOM * envelope(progress) * (1 - flutter[2] * sin(TAU / 2 * flutter[1] * time) ^ 2)
    if (seconds - time < EDGE) next_gain *= (seconds - time) / EDGE
    slope = (next_gain - gain) / BLOCK
    # Whole numbers print far faster than fractions.
    for (i = 1; i <= BLOCK; i++) printf "0 %de-7\n", block[i] * (gain += slope) * 1e7
  }
}
