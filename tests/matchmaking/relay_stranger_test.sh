#!/bin/bash
# A stranger on the same machine as two real games that play through the real relay names every token of their
# place, and so the right one among them: the relay hears none of it, and the games play on.
source "$(dirname "$0")/../support/programs.sh"
source "$tests/support/players.sh"

port=$((30000 + $$ % 270 * 10))
master=$((port + 1)) relay=$((port + 2))
"$build/corvaleth-server" --loopback --master-port $master --relay-port $relay --punch-port 0 2>server.log &
eventually "the servers" grep -q . server.log
grep -q Serving server.log || fail "$(<server.log)"

settings="NxonMasterServer_IPs=localhost\nNxonMasterServer_Ports=$master\nNxreRelayServer_IPs=localhost"
settings+="\nNxreRelayServer_Ports=$relay\nGamePort=$((port + 3))"
cut_off=("$build/corvaleth-drive" --loopback --udp-only-to "$master,$relay")
# They stand still for a while once together, so that the stranger has his go before they walk.
play host "$settings" "coop host 555555\nwait-until players 2 3600\nplayers\nwait 600" "${cut_off[@]}"
play guest "$settings" "coop join 555555\nwait-until connected 3600\nwait 600" "${cut_off[@]}"
eventually "the guest to come through the relay" grep -q '"number":2,.*"address":"relay' host.out

# The host is the relay's first and only place, spot 0. A ping with the right token would move the guest's
# place to the stranger's socket, which the relay answers and then sends the host's datagrams to.
exec {stranger}<>"/dev/udp/127.0.0.1/$relay"
bytes=()
for value in {0..255}; do printf -v 'bytes[value]' '\\x%02x' "$value"; done
for ((token = 0; token < 65536; ++token)); do
  printf "${bytes[token & 255]}${bytes[token >> 8]}\\x00\\x00\\x09" >&"$stranger"
  # Paced, so that the relay takes each one in.
  if ((token % 256 == 255)) && read -r -t 0.01 -N 1 -u "$stranger" _; then
    fail "the relay answered the stranger at token $token"
  fi
done
! read -r -t 1 -N 1 -u "$stranger" _ || fail "the relay answered the stranger"

[[ $(play_together host guest) == relay* ]] || fail "the guest has left the relay"
