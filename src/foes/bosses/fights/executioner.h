#pragma once

#include "foes/bosses/fights/smasher.h"

namespace corvaleth {

// The executioner: a smasher with a slow axe, open only until he has pulled it free. All the while flying
// eyes come to his aid, from the left and the right in turn.
class ExecutionerFight : public Smasher {
 public:
  ExecutionerFight();
  void create() override;
  void alarm(int slot) override;
  void animation_end() override;

 private:
  void choose_attack() override;
  void swing() override;
  void call_eye(double at_x) const;
};

}  // namespace corvaleth
