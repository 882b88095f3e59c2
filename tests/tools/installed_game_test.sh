#!/bin/bash
# An installed copy runs from any folder, also with no sound device and nowhere to save.
source "$(dirname "$0")/../support/programs.sh"

cmake --install "$build" --prefix "$scratch/first place" >/dev/null
mv "first place" moved
game=$scratch/moved/bin/corvaleth
[[ -z $(find moved/lib -type l) ]] || fail "the copy links back to the source"
[[ $("$game" --version) == Corvaleth\ [0-9]* ]] || fail "--version"

for display in "" :4095; do
  status=0
  DISPLAY=$display "$game" 2>errors || status=$?
  [[ $status == 1 && $(<errors) == "corvaleth: there is no display to open a window on" ]] ||
    fail "without a display: exit $status, $(<errors)"
done

start_display
touch not-a-folder
SDL_AUDIODRIVER=no-such-driver "$game" --save-dir not-a-folder/saves 2>errors &
playing=$!
eventually "the window" game_window
xdotool windowfocus --sync "$(game_window)"

# Q takes the next window size and saves it.
resized_to() {
  xdotool key q
  sleep 0.2
  xdotool getwindowgeometry "$(game_window)" | grep -q "Geometry: $1"
}
eventually "the largest window" resized_to 1056x594
eventually "the smallest window" resized_to 352x198

kill -TERM $playing
wait $playing || fail "the game ended with $?: $(<errors)"
[[ $(grep -c "warning: no sound" errors) == 1 ]] || fail "no word of the missing sound: $(<errors)"
[[ $(grep -c "warning: .*not-a-folder" errors) == 1 ]] || fail "not one warning about the saves: $(<errors)"
