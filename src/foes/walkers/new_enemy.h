#pragma once

#include <span>

#include "foes/remains.h"
#include "foes/walkers/walker.h"

namespace corvaleth {

// The numbers of one kind of melee foe.
struct FighterKind {
  WalkerPictures pictures;
  double hp = 0;  // on difficulty 2
  Range move_speed;
  double jump_height = 0;
  double damage = 0;
  std::span<const SoundId> cries;  // it dies with one of these
};

// The walking melee foe. It patrols its ledge until it sees the hero ahead, alerts its neighbours, chases at
// twice its pace and strikes when it is close. Its blows spare other foes only if its type is bound directly
// under this one.
class objNewEnemy : public Walker {
 public:
  explicit objNewEnemy(const FighterKind& kind) : Walker(kind.pictures), kind(kind) {}

  void create() override;
  // Takes `sight_distance`, `min_gold` and `max_gold`.
  bool set_value(const RoomValue& value) override;
  void on_destroy() override;
  void animation_end() override;
  void alarm(int slot) override;
  void end_step() override;

  double sight_distance = 200;
  Count gold = kPocketMoney;
  bool can_melee = true;

 protected:
  // A restless foe also turns at markers, takes gaps without a target, and strikes in mid-air.
  enum class Temper : std::uint8_t { steady, restless };

  void think(Temper temper);
  // Strikes if the hero is about that close.
  void strike_within(double reach, const Instance& hero);

 private:
  // Refuses for a moment after each change of facing, so that it does not dither.
  bool may_turn();
  void patrol(Temper temper);
  void look_for(const Instance& hero);
  void chase(const Instance& hero, Temper temper);
  void cross_gap();
  void choose_picture(const Instance* hero);

  FighterKind kind;
  bool set_sprites = true;  // neither a flinch nor a weapon holds its picture
};

}  // namespace corvaleth
