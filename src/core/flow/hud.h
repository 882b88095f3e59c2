#pragma once

#include <optional>
#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The hero's health, gold and kills, and the name and health of the foe being fought.
class objHUD final : public Instance {
 public:
  void create() override;
  void end_step() override;
  void draw(Canvas& canvas) override;

  // ---- The foe bar. `fraction` is the share of its health that the foe has left.

  // A type without a name leaves the last name standing.
  void scr_get_enemy_name(TypeId foe);
  // Names the foe and flashes its bar, or lets the bar fade when nothing is left.
  void show_hurt_foe(TypeId foe, double fraction);
  // Empties the bar and lets it fade, if it shows that type.
  void show_dead_foe(TypeId foe);
  // Shows a bar under any name, as a boss does at the start of its fight.
  void show_foe(std::string name, double fraction = 1);

  Ref<objPlayer> target;

  std::optional<std::string> enemy_target;  // the name; without one no bar shows
  TypeId enemy_object = TypeId::none;
  double enemyhp_scale = 1;
  bool enemy_hp_dissapear = false;
  int enemy_hp_flash = 0;
  double alpha4 = 1;  // the foe bar's

  // A number on a panel that swells and flashes when it grows.
  struct Counter {
    int value = 0;
    int flash = 0;
    double scale = 1;
    double alpha = 1;

    void follow(int now, double swell_per_point);
  };

  double hp = 0, max_hp = 0;
  int hp_flash = 0;
  double alpha = 1;  // the health bar's
  Counter gold, kills;

 private:
  void drain_foe_bar();
  void follow_hero();
  void fade_panels();
  double faded_for_creatures(double opacity, Rectangle area) const;

  void draw_health(Canvas& canvas) const;
  void draw_foe_bar(Canvas& canvas) const;
  void draw_counter(Canvas& canvas, const Counter& counter, SpriteId panel, double offset) const;
  void draw_test_lines(Canvas& canvas) const;

  int fps_round = 0;
  int fps_timer = 0;
};

}  // namespace corvaleth
