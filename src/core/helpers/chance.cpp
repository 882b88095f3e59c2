/*
 * Rounds numbers by chance and lists a family's instances in shuffled order.
 */
#include "core/helpers/chance.h"

#include "runtime/game.h"

namespace corvaleth {

int round_chance(Random& random, double value) {
  const int below = floor_int(value);
  // A whole value stays as it is on either outcome, since its ceiling equals its floor.
  return percent_chance(random, (value - below) * 100) ? ceil_int(value) : below;
}

std::vector<Instance*> instance_list_random(Game& game, TypeId family) {
  std::vector<Instance*> instances = game.world().all(family);
  game.random().shuffle(instances);
  return instances;
}

}  // namespace corvaleth
