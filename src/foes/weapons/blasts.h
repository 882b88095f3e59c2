#pragma once

#include "core/combat/blast.h"

namespace corvaleth {

struct FoeBlastKind {
  BlastKind blast;
  Shake shake_without_hero;
  bool hurts_the_guarded = false;  // also those whose `can_damage` is off
};

// A foe's blast. Only a hero who is near it feels the ground shake.
class FoeBlast final : public Blast {
 public:
  explicit FoeBlast(const FoeBlastKind& kind) : Blast(kind.blast), kind(kind) {}

 private:
  bool hurts(const objEntity& victim) const override { return kind.hurts_the_guarded || victim.can_damage; }
  void shake_screen() override;

  FoeBlastKind kind;
};

extern const FoeBlastKind kSmallBlast, kBigBlast, kHugeBlast, kRockGolemBlast;

// `blast` is any type of blast. Its numbers may be changed until it acts.
Blast& set_off(const Instance& source, TypeId blast);

}  // namespace corvaleth
