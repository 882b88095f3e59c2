/*
 * Opens a shopkeeper's label while a hero touches him and turns a press into a conversation.
 * collision() holds the bubble open and sets an alarm, and the alarm hands the character and the
 * opening step to the level.
 */
#include "core/town/shopkeeper.h"

#include "core/flow/level.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

constexpr double kIdleSpeed = 0.1;
constexpr int kTalkDelay = 2;
constexpr int kGreetingStep = 0;
constexpr int kPotionOwnedStep = 1;

}  // namespace

void objTownCharacterParent::create() {
  image_speed = kIdleSpeed;
  bubble.read_key(game());
  collide_with(type::objPlayer);
}

void objTownCharacterParent::alarm(int slot) {
  if (slot == kTalkAlarm) start_talk();
}

void objTownCharacterParent::step() {
  bubble.ease();
  if (shop.character == Character::alchemist) turn_toward_hero();
}

void objTownCharacterParent::collision(Instance& other) {
  // Looked up here, so that the label follows a change of language in the pause menu.
  bubble.text = scr_localization(game(), shop.label_text);
  bubble.text_offset.y = global(game()).korean() ? shop.korean_label_drop : shop.label_drop;
  bubble.hold_open();
  // While a text box is open the label stays up, but a press cannot start another talk.
  if (exists(type::obj_textbox)) return;

  const objPlayer& hero = *other.as<objPlayer>();
  // With the keeper at 200 and the hero at 180, facing 1 gives 20 and passes, and facing -1 fails.
  // Equal positions pass either way.
  const bool faces_me = (x - hero.x) * hero.facing >= 0;
  if (bubble.clicked(*this) || (faces_me && bubble.interaction_pressed(hero))) {
    set_alarm(kTalkAlarm, kTalkDelay);
    bubble.dip();
  }
}

void objTownCharacterParent::start_talk() {
  objLevel* level = first<objLevel>();
  if (!level) return;
  const bool sold_out = shop.character == Character::alchemist && Save(game()).get(save_key::potion);
  level->character = shop.character;
  level->start_conversation_at(sold_out ? kPotionOwnedStep : kGreetingStep);
}

void objTownCharacterParent::turn_toward_hero() {
  const Instance* hero = world().first(type::objPlayer);
  if (!hero || any_in(Line{x, y, hero->x, hero->y}, type::objBlock)) return;
  // Only the sign changes, so the size set for the keeper is kept.
  image_xscale = std::abs(image_xscale) * (x > hero->x ? -1 : 1);
}

}  // namespace corvaleth
