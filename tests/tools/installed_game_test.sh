#!/bin/bash
# An installed copy runs from any folder, also with no sound device and nowhere to save.
source "$(dirname "$0")/../support/programs.sh"

cmake --install "$build" --prefix "$scratch/first place" >/dev/null
mv "first place" moved
game=$scratch/moved/bin/corvaleth
[[ -z $(find moved/lib -type l) ]] || fail "the copy links back to the source"
[[ $("$game" --version) == Corvaleth\ [0-9]* ]] || fail "--version"

# Looking for a display wakes the D-Bus library, which keeps a buffer for good.
for display in "" :4095; do
  status=0
  ASAN_OPTIONS=detect_leaks=0 DISPLAY=$display "$game" 2>errors || status=$?
  [[ $status == 1 && $(<errors) == "corvaleth: there is no display to open a window on" ]] ||
    fail "without a display: exit $status, $(<errors)"
done

start_display
touch not-a-folder
SDL_AUDIODRIVER=no-such-driver "$game" --save-dir not-a-folder/saves 2>errors &
playing=$!

# Only a game that has found its rooms and booted gives the window this size.
laid_out() { xdotool getwindowgeometry "$(game_window)" 2>&1 | grep -q "Geometry: 704x396"; }
eventually "the window" laid_out
sleep 2

kill -TERM $playing
wait $playing || fail "the game ended with $?: $(<errors)"
[[ $(grep -c "warning: no sound" errors) == 1 ]] || fail "no word of the missing sound: $(<errors)"
