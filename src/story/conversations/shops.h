#pragma once

#include "core/flow/level.h"

namespace corvaleth {

// The steps of a shopkeeper's conversation.
namespace shop_step {

inline constexpr int greeting = 0;
inline constexpr int potion_owned = 1;
inline constexpr int offer = 11;      // an upgrade shop has one for each level, from here on
inline constexpr int question = 100;  // "Are you sure?"
inline constexpr int deal = 101;
inline constexpr int no_deal = 102;  // the purse is short, or the collector has nothing to pay for

}  // namespace shop_step

// Makes `step` the one that follows when the open box closes.
inline void go_on_with(objLevel& level, int step) { level.dialogue = step - 1; }

// Runs step `level.dialogue` of the shopkeeper `level.character`.
void run_shop_step(objLevel& level);

}  // namespace corvaleth
