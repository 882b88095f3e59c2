#pragma once

#include "core/combat/blast.h"

namespace corvaleth {

// The shock wave of the hero's jump attack.
class objSwordExplosion final : public Blast {
 public:
  objSwordExplosion();
  void create() override;

 private:
  bool hurts(const objEntity& victim) const override;
};

// The end of a special arrow, and the one thing that hurts an ice golem.
class objSmallExplosion final : public Blast {
 public:
  objSmallExplosion();
  void create() override;

 private:
  bool hurts(const objEntity& victim) const override;
};

// A bomb's blast, which hurts heroes alone.
class objExplosion final : public Blast {
 public:
  objExplosion();
};

}  // namespace corvaleth
