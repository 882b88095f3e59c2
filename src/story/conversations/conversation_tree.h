#pragma once

#include "core/flow/conversation.h"

namespace corvaleth {

class Game;

// Picks the conversation by the room and, in the town, by who is talking.
class ConversationTree final : public Conversation {
 public:
  explicit ConversationTree(Game&) {}

  void run_step(objLevel& level) override;
};

}  // namespace corvaleth
