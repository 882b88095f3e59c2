#!/bin/bash
# In a real window the hero is seen to move, and real key presses make him run.
source "$(dirname "$0")/../support/programs.sh"
start_display

tell() { printf '%s\n' "$@" >&"${driver[1]}"; }

# Lets the game run a little, then sets $x, $hsp and $sprite to the hero's.
look() {
  local line
  tell "wait 6" "show objAdventurer"
  read -r -t 60 line <&"${driver[0]}" || fail "the driver shows no hero"
  [[ $line =~ \"x\":(-?[0-9]+).*\"sprite\":\"([^\"]*)\".*\"hsp\":([^,]*) ]] || fail "cannot read $line"
  x=${BASH_REMATCH[1]} sprite=${BASH_REMATCH[2]} hsp=${BASH_REMATCH[3]}
}
picture_changed() { look && ! cmp -s "$screen" before; }
runs_right() { look && ((x > start + 16)) && [[ $sprite == *Run* ]]; }
stands() { look && [[ $hsp == 0 && $sprite == *Idle* ]]; }

# Without a graphics card the game draws in memory, and has no use for OpenGL.
draws_as_it_should() {
  local devices=(/dev/dri/* /dev/nvidia0)
  [[ -n $1 || -e ${devices[0]} || -e ${devices[-1]} ]] && return
  ! grep -q 'libGL' "/proc/$driver_PID/maps" || fail "OpenGL was loaded, though there is no graphics card"
}

# play [RENDERER]: plays in a window drawn as the game chooses, or by the SDL renderer named.
play() {
  coproc driver { exec env ${1:+SDL_RENDER_DRIVER=$1} "$build/corvaleth-drive" - --window --realtime; }
  tell "room-file rm_level4 $tests/tools/yard.room" "room rm_level4" "wait 300"
  eventually "the hero to stand" stands
  draws_as_it_should "$1"
  start=$x
  cp "$screen" before
  eventually "the picture to be animated" picture_changed
  ((x == start)) || fail "the hero moved by himself"

  xdotool windowfocus --sync "$(game_window)"
  look
  xdotool keydown Right
  eventually "the hero to run right" runs_right
  xdotool keyup Right
  eventually "the hero to stop" stands
  ((x < 300)) || fail "only the wall stopped the hero: the key's release was lost"

  input=${driver[1]} process=$driver_PID
  exec {input}>&-
  wait "$process" || fail "the driver ended with $?"
}

# As the game chooses, and by OpenGL, which is the choice wherever there is a graphics card.
play ""
play opengl
