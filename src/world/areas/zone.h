#pragma once

#include "world/areas/factors.h"

namespace corvaleth {

struct ZoneKind {
  Factors factors;
  Colour colour = kWhite;
};

inline constexpr ZoneKind kSlowmoZone{{.move_factor = 0.5, .acc_factor = 0.5, .frict_factor = 0.5},
                                      {171, 114, 210}};
inline constexpr ZoneKind kFastZone{{.move_factor = 2, .acc_factor = 2, .frict_factor = 2}, {252, 212, 92}};
inline constexpr ZoneKind kSuperJumpZone{{.jump_factor = 3}, {146, 223, 198}};

// An enchanted area that changes how creatures move. Its scale is its size in cells.
class objZone final : public Instance {
 public:
  explicit objZone(const ZoneKind& kind = {}) : kind(kind) {}

  void create() override;
  void end_step() override;
  void draw(Canvas& canvas) override;

 private:
  ZoneKind kind;
};

}  // namespace corvaleth
