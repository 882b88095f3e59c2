#!/bin/bash
# A pipe, a link to a device or a file that the player may not open, in place of a file that the game keeps: the
# game names it in one line at once, plays on without it, and leaves it where it is.
source "$(dirname "$0")/../support/programs.sh"

# Each file, and the lines of play that bring the game to it.
declare -A comes_to=(
  [gamedata.ini]="room rm_town"
  [music.ini]="room rm_town|wait 30"
  [controls.ini]="room rm_town|hold right|wait 10"
  [network.ini]="coop host 123456|wait 60"
  [Worlds.txt]="coop host 123456|wait 120"
  [recording.json]="room rm_town|spawn objRecorder 0 0|tap y|wait 10|tap y|tap u|wait 5"
)

# Each kind of bad file, how it is made and what the warning says of it.
declare -A reasons=(
  [pipe]="it is a pipe, not a plain file"
  [device]="it is a device, not a plain file"
  [forbidden]="Permission denied"
)
make_bad() {
  case $1 in
    pipe) mkfifo "$2" ;;
    device) ln -s /dev/zero "$2" ;;
    forbidden) echo "what the player wants back" >"$2" && chmod 000 "$2" ;;
  esac
}

# Root may open anything, so the game then runs as nobody.
as_player=()
if ((EUID == 0)); then
  chmod 755 "$scratch"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as_player[@]}" test -x "$build/corvaleth-drive" -a -r "$build/data" 2>/dev/null || exit 77
fi

for file in "${!comes_to[@]}"; do
  for kind in "${!reasons[@]}"; do
    case=" ($kind as $file)"
    rm -rf saves && mkdir saves
    make_bad "$kind" "saves/$file"
    ((EUID != 0)) || chown -R -h 65534:65534 saves
    before=$(stat -c '%F %a %s' "saves/$file")

    status=0
    tr '|' '\n' <<<"${comes_to[$file]}" |
      timeout 20 "${as_player[@]}" "$build/corvaleth-drive" - --save-dir saves >/dev/null 2>log || status=$?
    ((status != 124)) || fail "the game hung$case"
    ((status == 0)) || fail "play stopped$case: $(<log)"
    warnings=$(grep -c "^warning: Cannot open saves/$file: ${reasons[$kind]}\. The game leaves it as it is" log) || true
    ((warnings == 1)) || fail "not one warning that names it$case: $(grep '^warning:' log)"
    [[ $(stat -c '%F %a %s' "saves/$file") == "$before" ]] || fail "it was changed$case"
    if [[ $kind == forbidden ]]; then
      chmod 644 "saves/$file"
      [[ $(<"saves/$file") == "what the player wants back" ]] || fail "it was written over$case"
    fi
  done
done
