# Real games that connect, walk through the town, and report what they see of each other. Source programs.sh first.
# shellcheck shell=bash

# play NAME SETTINGS LINES COMMAND...: starts a game with that network.ini, which connects by those lines of script.
# COMMAND is the driver with its options. The game ends by itself, and writes to NAME.out.
play() {
  local name=$1
  mkdir "$name"
  echo -e "$2" >"$name/network.ini"
  {
    printf '%s\n' 'save "first game" 0' "save dialogue 1000" "room rm_coop"
    echo -e "$3"
    printf '%s\n' "wait-until connected 3600" "room rm_town 1" "wait 60" players "show objAdventurer" \
      "hold right" "wait 90" "release right"
    for _ in {1..120}; do printf '%s\n' "wait 30" "show obj_MultiplayerPlayer"; done
  } >"$name.txt"
  "${@:4}" --realtime --save-dir "$name" "$name.txt" >"$name.out" &
}

last_x() { grep "$1" "$2.out" | tail -1 | grep -oP '"x":\K[0-9]+'; }

# Both heroes set out from the same spot, and a player's own avatar has no sprite.
sees_friend_walk() {
  local start friend
  start=$(last_x '"objAdventurer"' "$1") && friend=$(last_x 'obj_MultiplayerPlayer.*sprAdventurer' "$1") &&
    ((friend > start + 50))
}

# play_together HOST GUEST: waits until each has seen the other walk, and prints the guest's address as the host has it.
play_together() {
  for name in "$1" "$2"; do eventually "$name to see his friend walk" sees_friend_walk "$name"; done
  grep '"number":2' "$1.out" | grep -oP '"address":"\K[^"]*'
}
