#include "world/ways/passage.h"

#include "catalog/rooms.h"
#include "catalog/sprites/hero.h"
#include "core/combat/weapon.h"
#include "core/flow/transitions.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "core/localization.h"

namespace corvaleth {

void Passage::create() {
  image_speed = 0;
  prompt.read_key(game());
  collide_with(type::objPlayer);
}

void Passage::step() {
  prompt.ease();
  if (hides_during_talk() && exists(type::obj_textbox)) prompt.hide();
}

void Passage::collision(Instance& other) {
  objPlayer& hero = *other.as<objPlayer>();
  prompt.hold_open();
  if (!is_open()) return;

  if (prompt.interaction_pressed(hero) || prompt.clicked(*this)) {
    key_press = true;
    prompt.dip();
    sound_press();
    hero.facing = hero.x > x ? -1 : 1;
  }
  if (!key_press) return;
  if (const auto to = destination()) draw_in(hero, *to);
}

// The text is looked up as it is shown, so it follows both the lock and the language.
void Passage::draw_end(Canvas& canvas) {
  if (prompt.scale_message <= 0) return;
  prompt.text = scr_localization(game(), prompt_text());
  draw_prompt(canvas);
}

void Passage::draw_in(objPlayer& hero, Destination to) {
  constexpr double kPull = 0.1;
  constexpr double kLift = 15;
  constexpr double kFade = 0.02;

  if (room().id != rm_level8) {
    hero.interrupt_weapons();
  } else if (hero.melee_weapon) {
    hero.melee_weapon->interrupt();  // at the fire wisp's door a shot is played to its end
  }
  hero.state = State::frozen;
  hero.sprite_index = sprAdventurerJump;
  hero.x = smooth_approach(hero.x, x, kPull);
  hero.y = smooth_approach(hero.y, y - kLift, kPull);
  hero.image_alpha -= kFade;
  if (at_most(hero.image_alpha, 0)) travel_to(game(), to.room, to.marker);
}

}  // namespace corvaleth
