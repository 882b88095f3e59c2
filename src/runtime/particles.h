#pragma once

#include <optional>
#include <vector>

#include "platform/frame.h"
#include "runtime/ids.h"

namespace corvaleth {

class Canvas;
class Random;

struct Range {
  double low = 0;
  double high = 0;
};

// Each particle draws its own size, speed, direction and life from the ranges. A wiggle is the most
// by which a value strays in one step.
struct ParticleType {
  SpriteId sprite = SpriteId::none;
  Range size{1, 1};
  double size_growth = 0;
  double size_wiggle = 0;
  double scale = 1;
  Colour first_colour = kWhite;
  Colour last_colour = kWhite;
  double first_alpha = 1;
  std::optional<double> middle_alpha;
  double last_alpha = 1;
  Range speed;
  double speed_growth = 0;
  double speed_wiggle = 0;
  Range direction{0, 359};
  double direction_wiggle = 0;
  bool along_motion = true;
  Blend blend = Blend::additive;
  Range life{10, 20};  // steps
};

// Particles of one type. Their owner steps and draws them, so they pause and end with it.
class ParticleSystem {
 public:
  ParticleType type;

  void emit(Random& random, double x, double y, int count = 1);
  void step(Random& random);
  void draw(Canvas& canvas) const;

  int count() const { return static_cast<int>(particles.size()); }

 private:
  struct Particle {
    double x, y, size, speed, direction;
    double size_stray;
    int age, life;
  };

  double alpha_at(double progress) const;

  std::vector<Particle> particles;
};

}  // namespace corvaleth
