#pragma once

#include <cstdint>
#include <string>

#include "platform/network.h"
#include "runtime/bytes.h"

namespace corvaleth {

// The first byte of every message. The negative codes belong to hole punching and port mapping.
enum class MessageCode : std::int8_t {
  none = 0,
  PING_REPLY = 3,
  SERVER_PINGVALUES = 4,  // pairs of u16 player number and u16 milliseconds
  PING = 100,
  CLIENT_REQUESTCONNECT = 101,
  SERVER_CONREQACCEPT = 102,
  SERVER_GREETINGS = 103,           // the new player's own hash
  SERVER_PLAYERCONNECTED = 104,     // player hash
  INSTANCE_VARGROUP = 105,          // see sync/update.h
  CLIENT_INSTANCEREMOVED = 106,     // instance hash
  SERVER_INSTANCEREMOVED = 107,     // instance hash
  CLIENT_ROOMCHANGE = 108,          // u16 room
  SERVER_PLAYERDISCONNECTED = 109,  // player hash
  GLOBALSYNC = 110,                 // u8 count, then for each: name, u8 value type, value
  SERVER_KICKREQ = 111,
  CLIENT_BYE = 113,
  SERVER_BROADCAST = 114,  // the eight texts of the server data
  CHAT_API = 115,          // channel, recipient, message, data string
  CLIENT_GREETINGS = 116,  // u16 version, game name
  SERVER_PLEASE_RESYNC = 117,
  SIGNEDPACKET_NEW_CMD = 124,  // s8 command, u32 number
  SIGNEDPACKET_NEW = 125,      // u32 number, then a whole message
  SIGNEDPACKET = 126,          // these two are reserved and never sent
  SIGNEDPACKET_ACCEPTED = 127,
};

enum class SignedCommand : std::int8_t { SIGNEDPACKET_NEW_CMD_REQ = 1, SIGNEDPACKET_NEW_CMD_MISS = 2 };

// A client announces the first; a host admits the hundred versions from the second up.
inline constexpr int kProtocolVersion = 1301;
inline constexpr int kMayorVersion = 1300;
inline constexpr int kVersionsPerMayor = 100;

// The code and the number before a reliable message.
inline constexpr std::size_t kSignedHeaderSize = 5;

enum class Delivery : std::uint8_t { plain, reliable };

// One received message: a datagram, or what a reliable one carried.
struct Message {
  const Endpoint& from;
  ByteView bytes;
  Delivery delivery = Delivery::plain;

  MessageCode code() const { return static_cast<MessageCode>(ByteReader(bytes).s8()); }
  ByteReader fields() const { return ByteReader(bytes.subspan(bytes.empty() ? 0 : 1)); }
};

std::string message_name(MessageCode code);

}  // namespace corvaleth
