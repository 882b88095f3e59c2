#pragma once

#include "core/sound.h"
#include "foes/bosses/necromancer/summons.h"

namespace corvaleth {

void wrap_in_souls(const Instance& phantom);
// Leaves dust and loot, frees the souls, and calls the necromancer back.
void fade_away(const objEnemy& phantom);

// A fight as one of the necromancer's summons: tinted, wrapped in souls and held at one phase.
template <class TheFight>
class Phantom : public TheFight {
 public:
  using TheFight::TheFight;

  void create() override {
    TheFight::create();
    const Summon& own = summon();
    this->phase = own.phase;
    this->set_health(own.scaled ? this->scaled_by_difficulty(own.hp) : own.hp);
    this->image_blend = own.tint;
    this->image_alpha = own.alpha;
    this->depth = kPhantomDepth;
    if (own.towers) this->set_alarm(kTowerAlarm, 1);
    wrap_in_souls(*this);
    this->show_full_bar();
    scr_play_sfx_loud(this->game(), own.cry);
  }

  void alarm(int slot) override {
    TheFight::alarm(slot);
    if (slot == kTowerAlarm) this->put_heroes_at_depth(kPhantomDepth - 1);
  }

  void on_destroy() override {
    fade_away(*this);
    this->burst_apart();
    this->end_minions(summon().minions);
    if (summon().towers) this->put_heroes_at_depth(0);
  }

 private:
  // Brings the heroes in front of a towering one, a step after it comes.
  static constexpr int kTowerAlarm = 11;

  const Summon& summon() const { return *find_summon(this->type()); }
};

}  // namespace corvaleth
