#pragma once

#include <vector>

#include "core/hero/player.h"
#include "runtime/geometry.h"

namespace corvaleth {

inline constexpr Key kSwordKey{'Z'};
inline constexpr Key kBowKey{'X'};
inline constexpr Key kRopeKey{'C'};

// One stretch of play, from a foothold to the next. Steps are counted from the take-off of a jump, else from
// the start.
struct Manoeuvre {
  enum class Kind : std::uint8_t { wait, walk, jump, drop, climb, swim, ride_lift, strike, shoot, charge };
  struct Hold {
    Key key = Key::none;
    int from = 0;
    int steps = 0;

    Key key_at(int step) const { return step >= from && step < from + steps ? key : Key::none; }
  };

  Kind kind = Kind::wait;
  Point target;   // for the hero's feet
  Ref<> follow;   // the target moves with this
  int steps = 0;  // of a wait or a fight; the most of a walk; the least of a jump

  bool run_up = false;     // to the edge or the wall
  int jump_steps = 0;      // the jump key is held; 0 steps off the edge
  int second_jump = 0;     // 0: none
  int steer_after = 0;     // until then he holds `lean`
  int lean = 0;            // -1 left, 1 right
  bool hug_wall = false;   // he holds `lean` and kicks up the wall until he is as high as the target
  bool overshoot = false;  // he keeps on past the target, as on a rope
  Ref<> by_way_of;         // a spring to bounce on first; the steps count from the bounce
  Hold extra;
};

struct Keys {
  int across = 0;  // -1 left, 1 right
  int down = 0;    // -1 up, 1 down
  bool jump = false;
  Key extra = Key::none;
};

// Plays a manoeuvre: looks at the hero and says which keys to hold in the next step.
class Hands {
 public:
  explicit Hands(const Manoeuvre& manoeuvre);

  Keys next(const objPlayer& hero);
  bool finished(const objPlayer& hero) const;

 private:
  Point target() const;
  int toward(const objPlayer& hero) const;
  int steer(const objPlayer& hero) const { return steer(hero, target().x); }
  static int steer(const objPlayer& hero, double x);
  bool must_take_off(const objPlayer& hero) const;
  bool press_jump(int steps);

  Keys jump(const objPlayer& hero);
  Keys approach_spring(const objPlayer& hero);
  Keys fly(const objPlayer& hero);
  Keys fight(const objPlayer& hero) const;
  Keys choose(const objPlayer& hero);

  const Manoeuvre& plan;
  Point follow_offset;
  int clock = 0;
  int take_off = -1;
  int heading = 0;
  int jump_steps_left = 0;
  bool jump_was_down = false;
  bool was_airborne = false;
  bool bounced = false;
  int still_steps = 0;
};

// He stands, climbs or swims, and can stay so.
bool has_foothold(const objPlayer& hero);

}  // namespace corvaleth
