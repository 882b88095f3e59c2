#pragma once

#include <vector>

#include "runtime/random.h"
#include "runtime/world.h"

namespace corvaleth {

inline bool percent_chance(Random& random, double percent) { return random.real(0, 100) <= percent; }

template <class T>
T set_chance(Random& random, double percent, T lucky, T otherwise) {
  return percent_chance(random, percent) ? lucky : otherwise;
}

// Rounds up as often as the fraction says: 2.3 gives 3 three times in ten.
int round_chance(Random& random, double value);

std::vector<Instance*> instance_list_random(Game& game, TypeId family);

}  // namespace corvaleth
