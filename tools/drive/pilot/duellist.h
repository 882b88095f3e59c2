#pragma once

#include <vector>

#include "drive/pilot/pilot.h"

namespace corvaleth {

// Wins a boss's arena by keys alone, as a careful player would. Every few steps he tries a handful of moves
// out on copies of the game, each followed by his weapon for as long as a wind-up takes to land, weighs the
// harm that each would do him against the harm that it does, and plays the best for a while. Each boss
// calls for its weapon; that is what he presses on with.
class Duellist {
 public:
  explicit Duellist(Driver& driver) : driver(driver), pilot(driver) {}

  // From the fade-in, through the cut-in and every conversation, until the boss's corpse has crumbled and the
  // hero may move again. Throws a ScriptError if he dies, or if no foe is hurt for minutes.
  void win();

 private:
  // What he opens with, before he presses on with his weapon.
  enum class Move : std::uint8_t {
    press_on,
    stand,
    back_off,
    close_in,
    hop,
    hop_back,
    hop_in,
    leap_back,
    leap_in,
    dash_back,
    dash_in,
    swing,
    shoot_level,
    shoot_up,
    shoot_fire,
    plunge,
  };
  struct Tactic {
    Move move = Move::press_on;
    int step = 0;  // into the move
  };
  // What a tactic came to in a copy of the game, by the end of the look-ahead.
  struct Forecast {
    bool alive = false;
    bool won = false;
    int steps = 0;        // that he lived through
    double taken = 0;     // share of the health that he had
    double dealt = 0;     // share of the opponent's health
    bool opened = false;  // an opponent that could not be hurt now can
  };

  Ref<objEntity> find_boss() const;
  objEntity* opponent() const;
  bool may_act() const;
  bool is_dead() const;

  std::vector<Tactic> tactics() const;
  Tactic choose();
  Forecast foresee(const Tactic& tried);
  double worth(const Forecast& forecast) const;
  Keys next_keys();
  // The keys of the opening move, at the tactic's step.
  Keys opening(const objPlayer& hero, const objEntity& foe) const;
  void step(const Keys& keys);

  Keys attack(const objPlayer& hero, const objEntity& foe);
  Keys keep_away(const objPlayer& hero, const objEntity& foe);
  Keys slash(const objPlayer& hero, const objEntity& foe) const;
  Keys shoot(const objPlayer& hero, const objEntity& foe) const;
  Keys shoot_fire(const objPlayer& hero, const objEntity& foe) const;
  Keys plunge(const objPlayer& hero, const objEntity& foe) const;

  Driver& driver;
  Pilot pilot;
  Ref<objEntity> boss;
  Tactic tactic;
  int clock = 0;
  int flight_way = 0, flight_steps = 0;  // out of a corner
  int drawn = 0;                         // steps for which the bow has been held
};

}  // namespace corvaleth
