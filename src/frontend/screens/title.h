#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

// The title's logo: two layers drop in as the view comes down from the sky, and a sword slides between them.

namespace corvaleth {

// A part of the logo. Once the sword has landed, it pulses.
class LogoPart : public Instance {
 public:
  void end_step() override;

  bool start = false;

 protected:
  double logo_y() const;
  bool shrinking() const { return start && !grow; }

 private:
  bool grow = true;
};

// The emblem at the back.
class objTitle2 : public LogoPart {
 public:
  void create() override;
  void end_step() override;
};

// The word in front. It also moves the backdrop with the view, and steadies the view after the sword's blow.
class objTitle final : public objTitle2 {
 public:
  void create() override;
  void end_step() override;
};

class objTitleSword final : public LogoPart {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;

 private:
  void land();

  bool move = false;
};

// Drifts behind the logo, with a look of its own.
class objCloud final : public Instance {
 public:
  void create() override;
};

}  // namespace corvaleth
