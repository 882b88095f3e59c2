/*
 * Carries a joiner's cards to the host as byte strings and reads the deck's names back. Each
 * arrival is kept in a receiver object of its own, and import looks at the first of these.
 */
#include "net/matchmaking/card_data.h"

#include "net/matchmaking/byte_string.h"
#include "net/matchmaking/one_shot_calls.h"
#include "runtime/game.h"

namespace corvaleth {

using DeckReceiver = obj_connection_handler_p2_deck_receiver;

void scr_Connection_Handler_p2_send_data(Game& game) {
  game.world().spawn<obj_connection_handler_send_p2_info>(0, 0).cards =
      scr_Connection_Handler_p2_export_string();
}

void scr_Connection_Handler_p2_receive_string(Game& game, CardData cards) {
  // With eight receivers present, further cards are dropped.
  if (game.world().count(type_of<DeckReceiver>) >= DeckReceiver::kMostReceivers) return;
  game.world().spawn<DeckReceiver>(0, 0).received = std::move(cards);
}

std::vector<std::string> scr_Connection_Handler_p2_import_string(Game& game) {
  const auto* receiver = game.world().first<DeckReceiver>();
  if (!receiver) return {};
  // A deck that does not decode becomes empty bytes, and so an empty list.
  const Bytes deck = Network_Recorder_String_To_Buffer(receiver->received.deck).value_or(Bytes{});
  ByteReader reader(deck);
  std::vector<std::string> names;
  while (reader.ok() && !reader.at_end()) names.push_back(reader.text());
  // A failed read discards the names before it too, so no partial deck gets out.
  return reader.ok() ? names : std::vector<std::string>{};
}

}  // namespace corvaleth
