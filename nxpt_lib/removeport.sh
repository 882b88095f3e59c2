#!/bin/sh
# removeport.sh PORT: has the router stop forwarding that UDP port.
# It needs upnpc (Debian's miniupnpc), and does nothing without it.
case $1 in '' | *[!0-9]*) exit 2 ;; esac
command -v upnpc >/dev/null || exit 0

# The game waits for neither script, so they take turns: a removal must not overtake the next mapping.
exec flock "$(dirname "$0")" upnpc -d "$1" udp
