#!/bin/bash
# two_routers.sh BUILD master|punch|relay
#
# Run by hand. Puts a host and a guest behind two masquerading routers, with the servers between them, and has them
# play. For "relay" the routers pick their ports at random, which no punch gets through. It needs iproute2, nftables
# and user namespaces. Its networks have no way out, and end with it after three minutes at most.
#
#   host 192.168.1.2 - router 198.51.100.2 - servers 198.51.100.1 - router 198.51.100.3 - guest 192.168.2.2
if [[ $$ != 1 ]]; then
  exec timeout --signal=KILL 180 unshare --map-root-user --net --mount --pid --kill-child "$0" "$@"
fi
source "$(dirname "$0")/../support/programs.sh"
source "$tests/support/players.sh"

servers=198.51.100.1
masquerade=masquerade
settings="NxonMasterServer_IPs=$servers\nNxreRelayServer_IPs=$servers"
case ${2-} in
  master) ;;
  punch) settings="GameMasterServer=$servers" ;;
  relay) masquerade="masquerade fully-random" ;;
  *) fail "usage: two_routers.sh BUILD master|punch|relay" ;;
esac

# home NAME LAN PUBLIC: a machine behind a router of its own.
home() {
  local machine=$1 router=$1_router lan=$2 public=$3
  ip netns add "$machine"
  ip netns add "$router"
  ip link add "$machine" type veth peer name wan netns "$router"
  ip -n "$router" link add lan type veth peer name eth netns "$machine"

  ip address add $servers peer "$public" dev "$machine"
  ip link set "$machine" up
  ip -n "$router" -batch - <<<"address add $public peer $servers dev wan
    address add $lan.1/24 dev lan
    link set wan up
    link set lan up
    route add default via $servers"
  ip -n "$machine" -batch - <<<"address add $lan.2/24 dev eth
    link set eth up
    route add default via $lan.1"

  ip netns exec "$router" sh -c 'echo 1 >/proc/sys/net/ipv4/ip_forward'
  ip netns exec "$router" nft -f - <<<"table ip home {
    chain out { type nat hook postrouting priority srcnat; oifname wan $masquerade; }
    chain own { type filter hook input priority filter; iifname wan drop; }
    chain in { type filter hook forward priority filter; iifname wan ct state new drop; }
  }"
}

mount -t tmpfs tmpfs /run
echo 1 >/proc/sys/net/ipv4/ip_forward
ip link set lo up
home host 192.168.1 198.51.100.2
home guest 192.168.2 198.51.100.3

"$build/corvaleth-server" &
play host "$settings" "wait 30\ncoop host 123456" ip netns exec host "$build/corvaleth-drive"
play guest "$settings" "coop join 123456" ip netns exec guest "$build/corvaleth-drive"

address=$(play_together host guest)
echo "After $SECONDS seconds each has seen the other walk. The host knows its guest as $address."
if [[ $2 == relay ]]; then [[ $address == relay* ]]; else [[ $address == 198.51.100.3 ]]; fi
