#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/canvas.h"
#include "runtime/instance.h"

namespace corvaleth {

// How a boss is presented.
struct CutIn {
  Colour col1, col2;  // the wash
  int name_text;
  double sprite_scale;
  int boss_index;
  Point boss_offset;
  SoundId cry;
};

// The cut-in that opens a boss fight: the room freezes, two bands slide in, and boss and hero face each
// other on a wash of colour. At its end the boss speaks.
class objBossEffect final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
  void on_destroy() override;
  void room_end() override { world().activate_all(); }  // for those that outlive the room
  void draw(Canvas& canvas) override { canvas.surface(surf); }
  void draw_gui_end(Canvas& canvas) override;

 private:
  enum class Phase { closing, settling, holding, fading };

  void draw_wash(Canvas& canvas) const;
  void draw_band(Canvas& canvas, double y, double height) const;
  void draw_boss(Canvas& canvas) const;

  const CutIn* look = nullptr;  // null when there was no boss to show
  SpriteId boss_sprite = SpriteId::none;
  std::string boss_name;
  Surface surf;

  Phase phase = Phase::closing;
  double y_move = 0;  // how far the bands have come in
  double effect_alpha = 0.9;
  Point view_at_start;
  Point jolt;  // how far the shake has moved the view
};

}  // namespace corvaleth
