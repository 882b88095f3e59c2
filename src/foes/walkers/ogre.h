#pragma once

#include "foes/walkers/walker.h"
#include "world/roll.h"

namespace corvaleth {

struct OgreKind {
  WalkerPictures pictures;
  double hp = 0;
  double move_speed = 0, jump_height = 0;
  double club_damage = 0, wave_damage = 0;
  double club_reach = 0, wave_reach = 0;
  Count gold;
  bool keeps_key = false;  // it guards a door: it attacks only what it faces, and drops the key
};

// A brute that shrugs off every blow. It clubs a hero who is close and sends a wave at one who is not, and
// only the daze after a wave lays it open.
class Ogre final : public Walker {
 public:
  explicit Ogre(const OgreKind& kind) : Walker(kind.pictures), kind(kind) {}

  void create() override;
  void on_destroy() override;
  void animation_end() override;
  void alarm(int slot) override;
  void end_step() override;

 private:
  void chase(const Instance& hero);
  void attack(const Instance& hero);

  OgreKind kind;
};

extern const OgreKind kOgre, kWerewolf, kRedOgre;

}  // namespace corvaleth
