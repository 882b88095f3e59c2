#pragma once

#include "core/terrain/block.h"

namespace corvaleth {

struct PushKind {
  double vsp_max;
  double pow;   // its distance from home is divided by this to give the pull
  double push;  // how much of a mover's momentum it takes
};

inline constexpr PushKind kPushBlock{.vsp_max = 4, .pow = 20, .push = 3};
inline constexpr PushKind kOncePushBlock{.vsp_max = 2, .pow = 10, .push = 1};

// Gives way under whatever lands on it or butts it, and springs back home.
class PushBlock : public objSolid {
 public:
  explicit PushBlock(const PushKind& kind) : kind(kind) {}

  void create() override;
  void end_step() override;
  void on_bumped() override;
  bool is_recorded() const override { return false; }  // every peer moves its own

 private:
  PushKind kind;
};

}  // namespace corvaleth
