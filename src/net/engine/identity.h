#pragma once

#include <string>
#include <string_view>

#include "platform/network.h"

// How players and synced instances are named.
//
// A hash is eight random characters. An instance hash is just that; a player hash has "-" and the player's
// number behind it, the host being 1. A peer key is the "address:port" under which a host knows a player.

namespace corvaleth {

class Game;

inline constexpr int kHostNumber = 1;
// The host's own peer key, which is no address.
inline constexpr std::string_view kHostKey = "0:0";

// Differs from run to run and from peer to peer, whatever the game's seed.
std::string nexo_hash(Game& game);
// Whether a text from the wire can serve as a hash of either kind.
bool is_usable_hash(std::string_view text);

// 0 for a text without a number.
int nexo_getPlayerNumber(std::string_view player_hash);

std::string peer_key(const Endpoint& address);
std::string nexo_playerMapIP(std::string_view key);
int nexo_playerMapPort(std::string_view key);

// Field `n`, from 0, of the text cut at the separator. Beyond the last field it is the last field.
std::string_view nexo_string_explode(std::string_view text, std::string_view separator, int n);

// A text from the wire with its control characters escaped, so that it cannot forge a line of the log.
std::string printable(std::string_view text);

}  // namespace corvaleth
