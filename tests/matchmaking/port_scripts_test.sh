#!/bin/bash
# The port-mapping scripts hand upnpc a port and nothing else, and are content without it.
source "$(dirname "$0")/../support/programs.sh"

mkdir bin
for script in addport removeport; do
  PATH=$scratch/bin "$build/nxpt_lib/$script.sh" 6510 || fail "$script without upnpc"
done

printf '#!/bin/sh\necho "$*" >>%s/calls\n' "$scratch" >bin/upnpc
chmod +x bin/upnpc
export PATH=$scratch/bin:$PATH
for script in addport removeport; do
  for bad in "" "-d" "1 2" '1;id' $'1\n2'; do
    ! "$build/nxpt_lib/$script.sh" "$bad" || fail "$script took \"$bad\""
  done
  "$build/nxpt_lib/$script.sh" 6510
done
[[ $(<calls) == $'-e Corvaleth -r 6510 udp\n-d 6510 udp' ]] || fail "upnpc was given $(<calls)"
