#pragma once

#include "catalog/objects.h"
#include "core/flow/conversation.h"
#include "core/town/speech_bubble.h"
#include "runtime/instance.h"

namespace corvaleth {

struct Shop {
  Character character;
  int label_text;
  int label_drop;         // pixels below a label's usual place
  int korean_label_drop;  // the same, where no plate stands behind it
};

inline constexpr Shop kAlchemist{Character::alchemist, 802, 0, 15};
inline constexpr Shop kCollectionist{Character::collectionist, 803, -1, 14};
inline constexpr Shop kMeleeStore{Character::melee, 804, 0, 15};
inline constexpr Shop kRangedStore{Character::ranged, 805, 0, 15};
inline constexpr Shop kSpecialStore{Character::special, 806, 0, 10};
inline constexpr Shop kArmorStore{Character::armor, 807, 0, 10};

// A keeper of one of the town's shops. He only starts the talk: the level's conversation does the selling.
class objTownCharacterParent : public Instance {
 public:
  explicit objTownCharacterParent(const Shop& shop = kAlchemist) : shop(shop) {}

  void create() override;
  void alarm(int slot) override;
  void step() override;
  void collision(Instance& other) override;
  void draw_end(Canvas& canvas) override { bubble.draw(canvas, *this); }

 private:
  static constexpr int kTalkAlarm = 0;

  void start_talk();
  void turn_toward_hero();

  Shop shop;
  SpeechBubble bubble;
};

}  // namespace corvaleth
