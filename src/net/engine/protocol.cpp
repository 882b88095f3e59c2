/*
 * Gives a message code its readable name, trying the message codes first and the signed commands
 * second, with the bare number as a fallback.
 */
#include "net/engine/protocol.h"

#include <fmt/core.h>

namespace corvaleth {

std::string message_name(MessageCode code) {
  using enum MessageCode;
  switch (code) {
    case PING: return "PING";
    case CLIENT_REQUESTCONNECT: return "CLIENT_REQUESTCONNECT";
    case SERVER_CONREQACCEPT: return "SERVER_CONREQACCEPT";
    case SERVER_GREETINGS: return "SERVER_GREETINGS";
    case SERVER_PLAYERCONNECTED: return "SERVER_PLAYERCONNECTED";
    case INSTANCE_VARGROUP: return "INSTANCE_VARGROUP";
    case CLIENT_INSTANCEREMOVED: return "CLIENT_INSTANCEREMOVED";
    case SERVER_INSTANCEREMOVED: return "SERVER_INSTANCEREMOVED";
    case CLIENT_ROOMCHANGE: return "CLIENT_ROOMCHANGE";
    case SERVER_PLAYERDISCONNECTED: return "SERVER_PLAYERDISCONNECTED";
    case GLOBALSYNC: return "GLOBALSYNC";
    case SERVER_KICKREQ: return "SERVER_KICKREQ";
    case CLIENT_BYE: return "CLIENT_BYE";
    case SERVER_BROADCAST: return "SERVER_BROADCAST";
    case CHAT_API: return "CHAT_API";
    case CLIENT_GREETINGS: return "CLIENT_GREETINGS";
    case SERVER_PLEASE_RESYNC: return "SERVER_PLEASE_RESYNC";
    case SIGNEDPACKET_NEW_CMD: return "SIGNEDPACKET_NEW_CMD";
    case SIGNEDPACKET_NEW: return "SIGNEDPACKET_NEW";
    case SIGNEDPACKET: return "SIGNEDPACKET";
    case SIGNEDPACKET_ACCEPTED: return "SIGNEDPACKET_ACCEPTED";
    default: break;
  }
  // The same number is tried as a SignedCommand only after the first switch found no name, so a
  // value present in both enumerations would get its MessageCode name.
  switch (static_cast<SignedCommand>(code)) {
    case SignedCommand::SIGNEDPACKET_NEW_CMD_REQ: return "SIGNEDPACKET_NEW_CMD_REQ";
    case SignedCommand::SIGNEDPACKET_NEW_CMD_MISS: return "SIGNEDPACKET_NEW_CMD_MISS";
  }
  // The overlay casts the code from a byte of a stored packet, so it need not match an enumerator;
  // an unnamed one is reported by its number and is not an error.
  return fmt::format("UNKNOWN ({})", static_cast<int>(code));
}

}  // namespace corvaleth
