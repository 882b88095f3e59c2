/*
 * Two particle effects that cling to another instance, their target. Each step begins with follow,
 * which copies the target's position or destroys the ghost, and then moves the old particles and
 * emits new ones. The second effect looks its host up in kSummons to learn which points of the
 * body glow.
 */
#include "foes/bosses/necromancer/soul_ghost.h"

#include <span>

#include "catalog/sprites/core.h"
#include "foes/bosses/necromancer/summons.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr int kStepsPerWisp = 3;

constexpr std::array<Point, 1> kCore{{{0, 0}}};
constexpr std::array<Point, 2> kTall{{{0, 10}, {0, -5}}};
constexpr std::array<Point, 3> kTowering{{{0, 25}, {0, -15}, {0, 0}}};
constexpr std::array<Point, 2> kWide{{{15, 3}, {-15, 3}}};
// In the order of Summon::Glow.
constexpr std::array<std::span<const Point>, 4> kGlows{kCore, kTall, kTowering, kWide};

// Moves the ghost to its target and answers that; without one the ghost ends.
const Instance* follow(Haunt& ghost) {
  const Instance* host = ghost.target.get(ghost.world());
  if (host) {
    ghost.x = host->x;
    ghost.y = host->y;
  } else {
    ghost.destroy();
  }
  return host;
}

}  // namespace

void objSoulGhost::create() {
  kindle(sprSoulParticle, {0.5, 0.75}, kBlack, kPurple);
  particles.type.speed_growth = 0.01;
  particles.type.direction = {75, 105};
  particles.type.direction_wiggle = 0.5;
  particles.type.life = {30, 60};
}

void objSoulGhost::step() {
  const Instance* host = follow(*this);
  if (!host) return;

  // One deeper than the host, so the wisps are drawn just behind it.
  depth = host->depth + 1;
  particles.step(random());
  if (random().integer(1, kStepsPerWisp) == 1) particles.emit(random(), x, y);
}

void objSoulGhostStatic::create() {
  kindle(sprSoulParticle, {0.7, 0.95}, kBlack, kPurple);
  // Clear at birth and at death, so each particle fades in towards its middle and out again.
  particles.type.first_alpha = particles.type.last_alpha = 0;
  particles.type.middle_alpha = 0.7;
  depth = kPhantomDepth;
}

void objSoulGhostStatic::step() {
  const Instance* host = follow(*this);
  // A host without a row in kSummons gets no glow. A towering one gets three particles a step, at
  // y + 25, y - 15 and y.
  const Summon* summon = host ? find_summon(host->type()) : nullptr;
  if (!summon) return;

  particles.step(random());
  for (const Point point : kGlows.at(number_of(summon->glow)))
    particles.emit(random(), x + point.x, y + point.y);
}

}  // namespace corvaleth
