#pragma once

#include <deque>
#include <functional>

#include "drive/driver.h"

namespace corvaleth {

// Several games on one simulated internet, each on a machine of its own: 10.0.0.1, 10.0.0.2 and so on.
//
//   Party party;
//   Driver& host = party.add();
//   Driver& guest = party.add();
//   party.internet.conditions = {.loss = 0.1, .delay_milliseconds = 100};
//   party.step(60);
//
// Whatever steps one Driver, such as tap() or enter(), steps the others too, so nobody times out meanwhile.
class Party {
 public:
  explicit Party(std::uint64_t seed = 1, const Catalog& catalog = game_catalog())
      : internet(seed), seed(seed), catalog(catalog) {}

  SimulatedInternet internet;
  // After each step of all: the place to run a server, say.
  std::function<void()> after_step;

  // Fills in the seed, the internet and the address.
  Driver& add(HeadlessOptions options = {});
  Driver& operator[](std::size_t index) { return members.at(index).driver; }

  void step(int count = 1);
  // Answers whether the condition came to hold; it is asked before each step.
  bool step_until(const std::function<bool()>& condition, int most_steps);
  // That game takes no more steps and says no goodbye, as if its machine had lost power.
  void freeze(const Driver& driver);

 private:
  struct Member {
    Member(const HeadlessOptions& options, const Catalog& catalog) : driver(options, catalog) {}

    Driver driver;
    bool frozen = false;
  };

  void step_all_but(const Driver* stepped);

  std::uint64_t seed;
  const Catalog& catalog;
  std::deque<Member> members;
  ManualClock clock;
  bool stepping = false;
};

}  // namespace corvaleth
