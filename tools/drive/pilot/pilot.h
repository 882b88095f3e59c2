#pragma once

#include <functional>
#include <map>
#include <optional>

#include "drive/pilot/chart.h"
#include "drive/pilot/manoeuvre.h"
#include "runtime/random.h"

namespace corvaleth {

class Driver;

// What the pilot has been through in this game.
struct Logbook {
  bool top_up = false;  // the hero's health is made good after every step
  int steps = 0;
  double damage = 0;
};

// Plays the hero by keys alone. At each foothold it tries manoeuvres out on a copy of the game, then plays
// the first that gets on unhurt, or else the least bad. It pages through any conversation on the way. Each
// errand throws a ScriptError if the hero dies or gets no further.
class Pilot {
 public:
  explicit Pilot(Driver& driver);

  void go_to(Cell cell);
  // Until the hero touches it, it is gone, or the room fades out.
  void go_to(Instance& thing);
  // Until it is gone.
  void fight(Instance& foe);
  void crash_down();  // with the jump attack, through the breakable floor that he stands on
  // With the fire arrow, from where he stands, until there is room for him in that cell.
  void shoot_open(Cell plug);
  // Opens the chests near him, kills what jumps out, and picks up what he can in the time that it lies there.
  void loot();
  // Until no dialogue box is open.
  void listen();
  // One step with those keys held.
  void step(const Keys& keys);

 private:
  struct Errand {
    std::function<Cell()> place;
    std::function<bool()> done;
    Ref<objEntity> quarry;
    std::optional<Manoeuvre> special;  // tried before any other way on
  };
  struct Outcome {
    bool survived = false;
    bool done = false;
    Cell cell;
    double damage = 0;
    double dealt = 0;  // to foes
    int steps = 0;
  };

  objPlayer* hero() const;
  objPlayer& living_hero() const;
  double foes_health() const;

  void gather(const Rectangle& floor);
  void run(const Errand& errand);
  bool play(const Manoeuvre& manoeuvre, const Errand& errand);
  Outcome try_out(const Manoeuvre& manoeuvre, const Errand& errand);
  double remaining(const Chart& chart, const Errand& errand, Cell cell) const;
  std::vector<Manoeuvre> options(const Chart& chart, const Errand& errand);
  Manoeuvre decide(const Chart& chart, const Errand& errand);

  Driver& driver;
  Logbook& logbook;
  Random random;
  int stalled_steps = 0;
  std::map<Cell, int> visits;  // since he last got further
};

}  // namespace corvaleth
