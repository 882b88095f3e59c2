#pragma once

#include <string>
#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"

// The cards that a joiner brings to a battle for two. No screen of the game has such a battle.

namespace corvaleth {

// Three byte strings. The deck's bytes are names, each ended by a zero.
struct CardData {
  std::string deck;
  std::string starters;
  std::string chosen;
};

// Holds what one joiner has sent to the host.
class obj_connection_handler_p2_deck_receiver final : public Instance {
 public:
  static constexpr int kMostReceivers = 8;

  CardData received;
};

// A hero has no cards, so all three texts are empty.
inline CardData scr_Connection_Handler_p2_export_string() { return {}; }
// On a joiner.
void scr_Connection_Handler_p2_send_data(Game& game);
// On the host.
void scr_Connection_Handler_p2_receive_string(Game& game, CardData cards);
// The names in the first deck that arrived; none if it is damaged.
std::vector<std::string> scr_Connection_Handler_p2_import_string(Game& game);

}  // namespace corvaleth
