#!/bin/bash
# Two copies of the game on real sockets, worked by keys alone: one creates a world and hosts it, the other
# joins with the code that the first shows, and each sees the other's hero walk through the town.
source "$(dirname "$0")/../support/programs.sh"

port=$((20000 + $$ % 5000 * 2))
declare -A input output

start() {
  local to from
  mkdir "$1"
  echo "GamePort=$port" >"$1/network.ini"
  mkfifo "$1.in" "$1.out"
  "$build/corvaleth-drive" - --realtime --loopback --save-dir "$1" <"$1.in" >"$1.out" &
  exec {to}>"$1.in" {from}<"$1.out"
  input[$1]=$to output[$1]=$from
  tell "$1" 'save "first game" 0' "save dialogue 1000" "wait-until room rm_menu 60" "wait 300" \
    "tap m" "wait-until room rm_coop 120" "wait 2"
}
tell() { printf '%s\n' "${@:2}" >&"${input[$1]}"; }
tap() { for key in "${@:2}"; do tell "$1" "tap $key"; done; }

# A driven game stands still between lines, so both are kept going. Sets $seen to what one of them printed.
look() {
  local peer line
  for peer in host guest; do tell $peer "wait 10"; done
  tell "$1" "$2" "wait 1" letters "show obj_engine_settings"
  seen=
  while read -r -t 60 line <&"${output[$1]}" || fail "the $1 has stopped"; do
    [[ $line == *obj_engine_settings* ]] && return
    seen+=$line$'\n'
  done
}
shows() { look "$1" "wait 1" && [[ $seen =~ $2 ]]; }
both_show() { shows host "$1" && shows guest "$1"; }
# Sets $x to the place of the other's hero. A player's own avatar has no sprite.
sees_friend() {
  look "$1" "show obj_MultiplayerPlayer" && [[ $(grep sprAdventurer <<<"$seen") =~ \"x\":([0-9]+) ]] &&
    x=${BASH_REMATCH[1]}
}
sees_friend_beyond() { sees_friend "$1" && ((x > $2)); }

start host
start guest

tap host enter down enter enter down down right right enter # HOST, New, the letter A, CREATE
eventually "the new world" shows host 'one\.APrev'
tap host right enter
eventually "the friend code" shows host 'canjoin([0-9]{6})Click'
code=${BASH_REMATCH[1]}

tap guest down enter
at=0
go_to_button() { for (( ; at != $1; at = (at + 1) % 12)); do tap guest right; done; }
for digit in $(fold -w1 <<<"$code"); do
  go_to_button $(((digit + 9) % 10))
  tap guest enter
done
go_to_button 10
tap guest enter
eventually "both to offer OK" both_show OKBACK

for peer in host guest; do tell $peer "tap enter" "wait-until room rm_town 120"; done
for pair in "host guest" "guest host"; do
  read -r viewer walker <<<"$pair"
  eventually "the $viewer to see his friend" sees_friend "$viewer"
  tell "$walker" "hold right"
  eventually "the $viewer to see him walk" sees_friend_beyond "$viewer" $((x + 30))
  tell "$walker" "release right"
done
