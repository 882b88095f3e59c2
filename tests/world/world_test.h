/*
 * Builds a small room from text, puts the hero in it and runs the game until something happens or
 * a step limit is reached. A test enters a hall first, as the other helpers act on the current
 * room. The hero is then set down at once or walked there with a held key.
 */
#pragma once

#include <string>

#include "core/hero/player.h"
#include "core/save/save.h"
#include "support/game_test.h"

namespace corvaleth {

// A room of 640 x 224 with its floor's top at y 192, in which the hero stands at x 40.
// `things` are further lines of the room.
inline std::string hall(const std::string& things = "") {
  // Forty cells of 16 px span the 640. The grid starts at row 11, so the floor begins at 12 * 16 =
  // 192.
  const std::string floor(40, '#');
  return "include legend.inc\nsize 640 224\nlayer Text depth=-100\nput objLevel 40 160\n" + things +
         "\ngrid 0 11\n..1.2\n" + floor + "\n" + floor + "\nend\n";
}

class WorldTest : public GameTest {
 protected:
  static constexpr double kFloor = 192;

  WorldTest() {
    constexpr int kStoryTold = 1000;
    Save(game()).set(save_key::dialogue, kStoryTold);
  }

  void enter_hall(const std::string& things = "", RoomId room = rm_level2, int marker = 1) {
    enter_text(hall(things), room, marker);
    step(2);
  }

  objPlayer& hero() { return the<objPlayer>(); }
  bool hero_is_dead() { return count(type::objPlayer) == 0; }
  void put_hero(double x, double y) {
    hero().x = x;
    hero().y = y;
  }
  void walk_to(double x) {
    const Key key = x > hero().x ? Key::right : Key::left;
    hold(key);
    // The hero's death also ends the walk and passes this check, so a test that needs him alive
    // must ask separately.
    EXPECT_TRUE(step_until([&] { return hero_is_dead() || std::abs(hero().x - x) < 4; }, 600));
    release(key);
  }
  int played(std::string_view sound) { return machine().mixer.count(sound); }
  // Of that type itself, leaving out its descendants.
  int count_exactly(TypeId kind) { return std::ranges::count(world().everything(), kind, &Instance::type); }
  // The room must hold such an instance, as the search result is dereferenced directly.
  Instance& the_exactly(TypeId kind) {
    const auto all = world().everything();
    return **std::ranges::find(all, kind, &Instance::type);
  }
  bool wait_for(TypeId family, int most_steps) {
    return step_until([&] { return count(family) > 0; }, most_steps);
  }
  bool wait_until_gone(TypeId family, int most_steps) {
    return step_until([&] { return count(family) == 0; }, most_steps);
  }
};

}  // namespace corvaleth
