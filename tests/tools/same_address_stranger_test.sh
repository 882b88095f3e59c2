#!/bin/bash
# Real games on loopback, and a stranger on the host's address but on ports of his own, as anybody behind the same
# router would be. He tells the guest of a player who is not there, makes him a hero, calls him into another room in
# the host's name, kicks him, and answers his pings twice a second; the guest plays on with his host all the same.
source "$(dirname "$0")/../support/programs.sh"

port=$((18100 + $$ % 450 * 4))
catalog=$tests/../src/catalog
number_in() { awk -v name="$2" '$2 == name { print $1 }' "$catalog/$1"; }
town=$(number_in rooms.txt rm_town)
avatar=$(number_in objects.txt obj_MultiplayerPlayer)
((town < 256 && avatar < 256)) || fail "the numbers no longer fit one byte"

# game NAME LINES...: a co-op game that connects over the local network and then plays those lines of script.
game() {
  local name=$1
  mkdir "$name"
  echo "GamePort=$port" >"$name/network.ini"
  printf '%s\n' 'save "first game" 0' "save dialogue 1000" "room rm_coop" "${@:2}" >"$name.txt"
  "$build/corvaleth-drive" --loopback --realtime --save-dir "$name" "$name.txt" >"$name.out" 2>"$name.err" &
}
connect=("wait-until connected 3600" "room rm_town 1" "wait-until count obj_MultiplayerPlayer 2 3600"
  "wait-until players 2 3600" players)
# The host ends as soon as he has lost his guest. The guest looks about him after each of the stranger's tricks.
mapfile -t watch < <(for _ in {1..120}; do printf '%s\n' "wait 30" "wait-until players 2 1"; done)
game host "coop host 555555" "${connect[@]}" "${watch[@]}" "wait 3600"
host=$!
game guest "coop join 555555" "${connect[@]}" "wait 120" players "show objAdventurer" \
  "expect count obj_MultiplayerPlayer 2" "wait 120" "expect room rm_town" "show objAdventurer" \
  "wait 900" "wait-until players 2 1" "expect room rm_town"
guest=$!

# guest_printed COUNT PATTERN: the guest has printed that many such lines, or has ended.
guest_printed() { (($(grep -c "$2" guest.out) >= $1)) || ! kill -0 $guest 2>/dev/null; }
eventually "the guest to list his host" guest_printed 2 '"number"'
eventually "the host to list his guest" grep -q '"number":2' host.out
host_hash=$(grep '"number":1' host.out | grep -oP '"hash":"\K[^"]*')
guest_port=$(grep '"number":2' host.out | grep -oP '"port":\K[0-9]+')

# stranger BYTES: one datagram, from a port of its own. The bytes are written as printf's escapes.
# shellcheck disable=SC2059
stranger() { printf "$1" >"/dev/udp/127.0.0.1/$guest_port"; }
hex16() { printf '\\x%02x\\x00' "$1"; }
stranger '\x68strange1-3\x00'
# A hero in the town who stays in every room.
stranger "\x69strHero1\x00heroOwnr-4\x00$(hex16 "$town")Pos\x00$(hex16 "$avatar")\x01\x00\x00\x00\x00\x66\x00\x01\x00\x00\x96\x44\x01\x00\x00\x7a\x44"
eventually "the guest to look about him" guest_printed 1 objAdventurer
grep -q strange1-3 guest.out && fail "the guest lists a player who is not there"

# JSON writes a backslash of the host's name as printf reads one.
call='{"id":"x1","script":"scr_Connection_Handler_room_goto","room":"rm_town","argument_count":1,"argument0":"rm_level2"}'
stranger "\x73RPC\x00\x00${host_hash}\x1f${call}\x00\x00"
eventually "the guest to look about him again" guest_printed 2 objAdventurer
grep -q "expected 2 of obj_MultiplayerPlayer" guest.err && fail "the guest sees a hero whom nobody plays"
grep -q "expected room" guest.err && fail "the guest is no longer in the town: $(<guest.err)"

stranger '\x6f'
for _ in {1..26}; do
  stranger '\x03'
  sleep 0.5
done
wait $guest || fail "the guest has lost his game: $(<guest.err)"
kill -0 $host || fail "the host has lost his guest: $(<host.err)"
