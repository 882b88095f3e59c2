#pragma once

#include "core/effects/shake.h"
#include "core/physics/entity.h"

namespace corvaleth {

// The numbers of one kind of blast.
struct BlastKind {
  TypeId target = type::objPlayer;  // a family of creatures
  double radius = 0;
  double max_damage = 0, min_damage = 0;
  double max_knockback = 0, min_knockback = 0;
  bool breaks_blocks = true;
  SpriteId burst = SpriteId::none;
  double burst_speed = 0.8, burst_scale = 1;
  SoundId sound = SoundId::none;
  bool loud = false;  // heard at full volume from anywhere
  Shake shake;
};

// A circle that acts once, in its second End Step: it breaks blocks, pushes the creatures in range and
// hurts them by their distance. Its creator may change the numbers until then.
class Blast : public Instance, public BlastKind {
 public:
  explicit Blast(const BlastKind& kind) : BlastKind(kind) {}

  void create() override;
  void end_step() override;

  Ref<> parent;  // is credited, if set, even once gone; and spared

 protected:
  virtual bool hurts(const objEntity& victim) const { return victim.can_damage; }
  virtual void shake_screen();

 private:
  void strike(objEntity& victim) const;
  void scatter_dust() const;

  int timer = 1;
};

}  // namespace corvaleth
