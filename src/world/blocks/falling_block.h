#pragma once

#include "world/blocks/moving.h"

namespace corvaleth {

struct FallingKind {
  int max_hp = 30;  // steps of standing on it, without a break, before it falls
  double grav = 0.5;
  TypeId trigger = type::objPlayer;  // whose weight counts, besides the other players'
  bool mountain = false;             // it is rock, not masonry
};

inline constexpr FallingKind kFallingBlock{};
inline constexpr FallingKind kAnyWeightFallingBlock{.trigger = type::objEntity};
inline constexpr FallingKind kMountainFallingBlock{.max_hp = 1, .grav = 0.2, .mountain = true};

// Shakes while it is stood on, then drops, and shatters where it lands.
class FallingBlock final : public objSolidMoving {
 public:
  explicit FallingBlock(const FallingKind& kind) : kind(kind), hp(kind.max_hp) {}

  void create() override;
  void on_destroy() override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void scr_Multiplayer_STOP_Control_Receiver() override;

 private:
  bool is_stood_on() const;
  void fall();

  FallingKind kind;
  int hp;
  bool falling = false;
  bool replayed = false;  // in this step it follows another peer
  Point shake;
};

}  // namespace corvaleth
