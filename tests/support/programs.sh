# Shared by the scripts that test the built programs. Each runs in a scratch folder of its own.
# shellcheck shell=bash
set -euo pipefail

build=$(realpath "$1")
tests=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
cd "$scratch"

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$scratch/home

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# eventually WHAT COMMAND...: waits for the command to succeed.
eventually() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited in vain for $what"
    sleep 0.1
  done
}

# Starts an X server without a screen. Its picture is in the file $screen.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -fbdir "$scratch" -nolisten tcp -noreset 3>display 2>xvfb.log &
  eventually "the X server" test -s display
  export DISPLAY=":$(<display)"
  screen=$scratch/Xvfb_screen0
  # The X libraries and graphics drivers keep memory to the end, and are not ours to mend.
  export ASAN_OPTIONS=detect_leaks=0
}

game_window() { xdotool search --onlyvisible --name '^Corvaleth$'; }
