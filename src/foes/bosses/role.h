#pragma once

#include "catalog/sounds.h"
#include "core/save/save_keys.h"
#include "foes/bosses/fight.h"

namespace corvaleth {

class objAdventurer;

// A boss's part in the story of its world: how it is met, what it says when, and what its death brings.
struct Role {
  struct Music {
    SoundId theme;
    SoundId intro = SoundId::none;
    int intro_steps = 0;  // not counting those of the cut-in, through which it plays on
  };
  struct Corpse {
    SpriteId sprite;
    double mask_scale, scale;
    int min_gold, max_gold;
    bool boss = false;  // the three flags are objDead's
    bool flying_enemy = false;
    bool drawsprite = true;
  };
  struct Reward {
    const SaveKey<bool>* key = nullptr;
    void (*grant)(objAdventurer& hero) = nullptr;  // so that it works before the next room
  };

  int world;
  double hp;  // on the third of the four difficulties
  // The shares of its health below which phases 2 and 3 begin.
  std::array<double, 2> thresholds{};
  // The steps of the room's conversation at which the blocks after the opening begin.
  std::array<int, 3> blocks;
  SpriteId cut_in;
  Music music;
  SoundId roar = sndBossRoar;
  Corpse corpse;
  Reward reward{};
  Minions minions = kNoMinions;
  bool death_cry = false;
  // A towering golem: the hero is drawn in front of it, its bar shows before any wound, and its death
  // counts only while a hero lives.
  bool towers = false;
};

// `world` is 1 to 9.
const Role& role_of(int world);

// Lets the cut-in lead into the opening conversation, or, if that was heard before, straight into the fight.
void choose_opening(const Instance& boss, const Role& role);
// `block` counts from 1, the first after the opening.
void start_conversation(const Instance& boss, const Role& role, int block);
void leave_corpse(const objEnemy& boss, const Role& role);
// Saves the victory, rewards the heroes and opens the gate.
void complete_world(const Instance& boss, const Role& role);

}  // namespace corvaleth
