/*
 * Keeps the members in step: when one driver steps by itself, its callback steps the others, then
 * the shared clock and internet advance once.
 */
#include "support/party.h"

#include <fmt/core.h>

namespace corvaleth {

Driver& Party::add(HeadlessOptions options) {
  // Party seed 2 gives its members 201, 202 and so on, apart from seed 1's up to 100 members.
  constexpr std::uint64_t kSeedsPerParty = 100;
  const std::size_t number = members.size() + 1;
  options.seed = seed * kSeedsPerParty + number;
  options.internet = &internet;
  options.address = fmt::format("10.0.0.{}", number);

  // A deque leaves its elements in place as it grows, so references to earlier drivers stay valid.
  Driver& driver = members.emplace_back(options, catalog).driver;
  driver.after_step = [this, &driver] {
    // The others' own steps come here too; the flag keeps them from starting another round.
    if (!stepping) step_all_but(&driver);
  };
  return driver;
}

void Party::step_all_but(const Driver* stepped) {
  stepping = true;
  for (Member& member : members) {
    if (&member.driver != stepped && !member.frozen) member.driver.step();
  }
  if (after_step) after_step();
  stepping = false;

  const std::int64_t before = clock.microseconds();
  clock.advance_step();
  internet.advance(clock.microseconds() - before);
}

void Party::step(int count) {
  for (; count > 0; --count) step_all_but(nullptr);
}

bool Party::step_until(const std::function<bool()>& condition, int most_steps) {
  for (; !condition(); --most_steps) {
    if (most_steps <= 0) return false;
    step();
  }
  return true;
}

void Party::freeze(const Driver& driver) {
  for (Member& member : members) member.frozen |= &member.driver == &driver;
}

}  // namespace corvaleth
