#pragma once

#include "world/items/item.h"

namespace corvaleth {

class objPlayer;

// Loot that a hero takes by touching it. It cannot be taken at first, and blinks before it vanishes.
class objPickup : public objItem {
 public:
  void create() override;
  void collision(Instance& other) override;
  void end_step() override;

  Ref<objPlayer> picker;
  bool can_pickup = false;
  bool picked_up = false;  // taken, or asked of the host; later touches do nothing

 protected:
  virtual void give_to(objPlayer& /*hero*/) {}

 private:
  void on_taken() final;
  void blink();
  void expire();
  void fly_to_hero();

  int pickup_timer = 30;
  int destroy_timer = 600;
  bool fading_in = false;
  bool magnet = false;  // the hero had the magnet when it appeared
};

struct CoinKind {
  int gold_value = 1;             // a tenth of the gold that it gives
  SoundId sound = SoundId::none;  // when it appears
};

// A coin or a gem.
class objGold : public objPickup {
 public:
  explicit objGold(const CoinKind& kind = {}) : kind(kind) {}

  void create() override;
  void on_destroy() override;

 private:
  void give_to(objPlayer& hero) override;

  CoinKind kind;
};

// Raises the hero's health and its limit.
class objExtraHeart : public objPickup {
 public:
  void create() override;
  void on_destroy() override;

 private:
  void give_to(objPlayer& hero) override;
};

// Heals the hero.
class objHealthPotion : public objPickup {
 public:
  void on_destroy() override;

 private:
  void give_to(objPlayer& hero) override;
};

}  // namespace corvaleth
