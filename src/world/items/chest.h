#pragma once

#include "world/items/item.h"

namespace corvaleth {

struct ChestKind {
  bool big;         // it leaves an opened chest, and never holds a bomb
  int mimic_steps;  // until it is settled whether it is a mimic; 0 for the once-only kinds, which never are
};

inline constexpr ChestKind kChest{.big = false, .mimic_steps = 2};
inline constexpr ChestKind kBigChest{.big = true, .mimic_steps = 1};
inline constexpr ChestKind kOnceChest{.big = false, .mimic_steps = 0};
inline constexpr ChestKind kOnceBigChest{.big = true, .mimic_steps = 0};

// A shut chest. Broken open, it gives coins, now and then a bomb, or turns out to be a mimic.
class Chest : public objItem {
 public:
  explicit Chest(const ChestKind& kind) : kind(kind) {}

  void create() override;
  // Takes `mimic`: 1 makes it one for certain.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  void on_destroy() override;

  bool mimic = false;

 private:
  bool is_once_kind() const { return kind.mimic_steps == 0; }
  void give_treasure();
  void drop_bomb();
  void leave_open_chest();

  ChestKind kind;
};

// An opened big chest, which spouts coins for a while. A slain mimic leaves one too.
class objBigChestOpen final : public objItem {
 public:
  void create() override;
  void on_destroy() override;
  void end_step() override;

 private:
  static constexpr int kSpoutSteps = 11;

  void spout();
  void glitter();

  int death_timer = 500;
  int proc_timer = kSpoutSteps;
};

}  // namespace corvaleth
