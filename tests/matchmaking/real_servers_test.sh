#!/bin/bash
# Real games find each other by way of the real server program, all on loopback and all at once.
source "$(dirname "$0")/../support/programs.sh"
source "$tests/support/players.sh"

port=$((10000 + $$ % 500 * 16))
master=$((port + 10)) relay=$((port + 11)) punch=$((port + 12))
"$build/corvaleth-server" --loopback --master-port $master --relay-port $relay --punch-port $punch 2>server.log &
eventually "the servers" grep -q . server.log
grep -q Serving server.log || fail "$(<server.log)"

near=("$build/corvaleth-drive" --loopback)
far=("${near[@]}" --no-broadcast)
punching=("${far[@]}" --punch-master-port $punch)
cut_off=("${near[@]}" --udp-only-to "$master,$relay")
by_master="NxonMasterServer_IPs=localhost\nNxonMasterServer_Ports=$master"
by_relay="$by_master\nNxreRelayServer_IPs=localhost\nNxreRelayServer_Ports=$relay\nGamePort=$((port + 2))"
by_punch="GameMasterServer=localhost\nGamePort=$((port + 4))"
by_lan="GamePort=$((port + 6))"

# Presses the first row until the host is in it.
browse() {
  echo "room $1"
  for _ in {1..12}; do printf '%s\n' "wait 60" "click 176 48" "$2"; done
}

play master_host "$by_master\nGamePort=$port" "coop host 111111" "${far[@]}"
play master_guest "$by_master" "coop join 111111" "${far[@]}"
play relay_host "$by_relay" "coop host 222222" "${cut_off[@]}"
play relay_guest "$by_relay" "coop join 222222" "${cut_off[@]}"
play punch_host "$by_punch" "coop host 333333" "${punching[@]}"
play punch_guest "$by_punch" "coop join 333333" "${punching[@]}"
play online_browser "$by_punch" "$(browse rm_online_lobby "tap r")" "${punching[@]}"
play lan_host "$by_lan" "coop host 444444" "${near[@]}"
play lan_browser "$by_lan" "$(browse rm_lan_lobby "")" "${near[@]}"

[[ $(play_together lan_host lan_browser) == 127.0.0.1 ]] || fail "the LAN browser"
[[ $(play_together master_host master_guest) == 127.0.0.1 ]] || fail "the master server"
[[ $(play_together punch_host punch_guest) == 127.0.0.1 ]] || fail "the punch"
eventually "the online browser to join" sees_friend_walk online_browser
[[ $(play_together relay_host relay_guest) == relay* ]] || fail "the relay"
