/*
 * Makes, ages, moves and draws short-lived sprites that share one ParticleType. What emit draws by
 * lot stays with the particle; step alters it and drops the dead, and draw takes colour and alpha
 * from the share of life that has passed. Growth, wiggles and looks are read from the type each
 * time, so a change to them reaches particles already in flight.
 */
#include "runtime/particles.h"

#include "runtime/canvas.h"
#include "runtime/numbers.h"
#include "runtime/random.h"

namespace corvaleth {

void ParticleSystem::emit(Random& random, double x, double y, int count) {
  const auto pick = [&random](Range range) { return random.real(range.low, range.high); };
  for (int made = 0; made < count; ++made) {
    // The life is at least 1, or draw would divide by zero.
    particles.push_back({.x = x,
                         .y = y,
                         .size = pick(type.size),
                         .speed = pick(type.speed),
                         .direction = pick(type.direction),
                         .size_stray = 0,
                         .age = 0,
                         .life = std::max(1, round_int(pick(type.life)))});
  }
}

void ParticleSystem::step(Random& random) {
  // A wiggle of 0 takes no draw from `random`, so it leaves the later draws as they were.
  const auto stray = [&random](double wiggle) { return wiggle == 0 ? 0 : random.real(-wiggle, wiggle); };
  for (Particle& particle : particles) {
    ++particle.age;
    particle.size = std::max(0.0, particle.size + type.size_growth);
    // Strays are drawn anew each step and not added to size, speed or direction, so those don't
    // wander off.
    particle.size_stray = stray(type.size_wiggle);
    particle.speed = std::max(0.0, particle.speed + type.speed_growth);

    const double speed = particle.speed + stray(type.speed_wiggle);
    const double direction = particle.direction + stray(type.direction_wiggle);
    particle.x += lengthdir_x(speed, direction);
    particle.y += lengthdir_y(speed, direction);
  }
  // With a life of 10 the tenth step removes the particle, so after a step draw sees a progress of
  // 0.9 at most.
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

double ParticleSystem::alpha_at(double progress) const {
  if (!type.middle_alpha) return std::lerp(type.first_alpha, type.last_alpha, progress);
  // With alphas 0, 1 and 0, progress 0.75 falls in the second half: 0.75 * 2 - 1 = 0.5, so alpha
  // 0.5.
  return progress < 0.5 ? std::lerp(type.first_alpha, *type.middle_alpha, progress * 2)
                        : std::lerp(*type.middle_alpha, type.last_alpha, progress * 2 - 1);
}

void ParticleSystem::draw(Canvas& canvas) const {
  for (const Particle& particle : particles) {
    const double progress = particle.age / static_cast<double>(particle.life);
    const double scale = std::max(0.0, particle.size + particle.size_stray) * type.scale;
    canvas.sprite(type.sprite, 0, particle.x, particle.y,
                  {.xscale = scale,
                   .yscale = scale,
                   .angle = type.along_motion ? particle.direction : 0,
                   .colour = mix(type.first_colour, type.last_colour, progress),
                   .alpha = alpha_at(progress),
                   .blend = type.blend});
  }
}

}  // namespace corvaleth
