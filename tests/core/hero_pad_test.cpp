/*
 * Plays one pseudo-random run of inputs through a pad and again through the keyboard, and demands
 * the same trace of the hero from both; two further groups of checks measure where the stick
 * starts to count and how it aims the bow. The fixture unlocks the abilities, connects pad 0 and
 * marks the game as played by pad. Each fumble rebuilds the yard and reseeds both generators, so
 * its trace does not depend on the run before it.
 */
#include <array>
#include <set>
#include <tuple>

#include "core/globals.h"
#include "playground.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

enum class Device : std::uint8_t { keyboard, pad };

struct Control {
  Key key;
  PadButton button;
  // Upper bounds of a draw made on every step, where a 1 flips the control: with 40, a held key is
  // let go on about one step in 40.
  int down_steps, up_steps;  // how long it stays so, on average
};

// The order counts: fumble takes rows 0 and 1 for the two sides, and kBowFinger is the place of
// the X row, counted from 0.
constexpr std::array<Control, 8> kControls{{
    {Key::left, PadButton::left, 40, 80},
    {Key::right, PadButton::right, 40, 80},
    {Key::up, PadButton::up, 30, 60},
    {Key::down, PadButton::down, 10, 100},
    {Key::space, PadButton::face1, 12, 15},
    {Key{'Z'}, PadButton::face3, 12, 60},
    {Key{'X'}, PadButton::face2, 20, 300},
    {Key{'C'}, PadButton::face4, 20, 200},
}};

class HeroByPad : public Playground {
 protected:
  static constexpr std::size_t kBowFinger = 6;

  struct Play {
    // Compared exactly, doubles included, so a difference in the last bit of a position fails the
    // test.
    std::vector<std::tuple<double, double, State, SpriteId, int>> steps;  // with the arrows in flight
    std::set<State> states;
  };

  HeroByPad() {
    for (const auto& ability :
         {save_key::bow_unlocked, save_key::dash_unlocked, save_key::jump_attack_unlocked,
          save_key::triple_arrow_unlocked, save_key::fire_arrow_unlocked}) {
      unlock(ability);
    }
    build_hall(".@");
    machine.window.connect_pad(0);
    step();
    global(game).gamepad = true;
  }

  void set(Device device, const Control& control, bool down) {
    if (device == Device::pad) return machine.window.pad_button(0, control.button, down);
    down ? hold(control.key) : release(control.key);
  }

  // Always the same five minutes of idle fingers, in a closed yard with something for every move. A side is
  // never pressed while the other is held or the bow is drawn: there the keyboard's arrows turn the archer
  // about and level his bow, and a pad's do not.
  Play fumble(Device device) {
    build({"##############", "#.....r......#", "#............#", "#............#", "#..T....===..#",
           "#..H.#.......#", "#..H.#....#..#", "#@.H.#....#..#", "##############"});
    // Seeded after build, whose own steps could draw from the game's generator. The fingers have a
    // generator apart, so their choices do not shift with the number of draws the game makes.
    game.random().seed(1);
    Random fingers(1);
    std::array<bool, kControls.size()> down{};
    Play play;
    while (std::ssize(play.steps) < 5 * 60 * kStepsPerSecond) {
      for (std::size_t index = 0; index < down.size(); ++index) {
        const Control& control = kControls[index];
        if (fingers.integer(1, down[index] ? control.down_steps : control.up_steps) > 1) continue;
        // For the sides, 1 - index is the other one. This refuses releases as well as presses: a
        // side held when the bow is drawn stays held until a later draw lets it go. A refused flip
        // is dropped, not saved up.
        if (index < 2 && (down[1 - index] || down[kBowFinger])) continue;
        down[index] = !down[index];
        set(device, control, down[index]);
      }
      step();
      play.steps.emplace_back(hero().x, hero().y, hero().state, hero().sprite_index,
                              count(type::objProjectile));
      play.states.insert(hero().state);
    }
    // Leaves nothing pressed for the next run, and the step lets the game see the releases.
    for (const Control& control : kControls) set(device, control, false);
    step();
    return play;
  }
};

TEST_F(HeroByPad, MakesEveryMoveJustAsByKeyboard) {
  const Play by_pad = fumble(Device::pad);
  ASSERT_EQ(hero().player_number, 0);
  // Without this and the sounds below, two runs in which the hero hardly moved would also agree.
  EXPECT_EQ(by_pad.states, (std::set{State::normal, State::wall_slide, State::ladder, State::rope_swing,
                                     State::ledge_hang, State::dash, State::jump_attack}));
  for (const char* sound : {"sndAirJump", "sndSwing3", "sndArrowHit", "sndExplosion"}) {
    EXPECT_GT(machine.mixer.count(sound), 0) << sound;
  }

  machine.window.lose_pad(0);
  EXPECT_TRUE(fumble(Device::keyboard).steps == by_pad.steps);
}

// The stick counts beyond a quarter across and beyond a half up or down, not at them.
TEST_F(HeroByPad, TheSticksDeadZonesEndAtAQuarterAcrossAndAHalfDown) {
  for (const auto& [across, walks] : {std::pair{0.25, false}, {0.26, true}, {-0.25, false}, {-0.26, true}}) {
    build_hall("....@");
    machine.window.connect_pad(0);
    step();
    machine.window.pad_axis(0, PadAxis::left_x, across);
    step(10);
    EXPECT_EQ(hero().x != hero().xstart, walks) << across;
    // The stick belongs to the machine, which outlives the room, so it must be centred before the
    // next build.
    machine.window.pad_axis(0, PadAxis::left_x, 0);
  }
  for (const auto& [down, drops] : {std::pair{0.5, false}, {0.51, true}}) {
    build({".", ".", "..@", "=====", ".", ".", "#####"});
    machine.window.connect_pad(0);
    step();
    machine.window.pad_axis(0, PadAxis::left_y, down);
    step(10);
    EXPECT_EQ(hero().y > hero().ystart, drops) << down;
    machine.window.pad_axis(0, PadAxis::left_y, 0);
  }
}

TEST_F(HeroByPad, TheStickAimsTheBowDownWithoutDroppingHimThroughAPlatform) {
  build({".", ".", "......@", "=========", ".", ".", ".", ".", ".", "#########"});
  machine.window.pad_button(0, PadButton::face2, true);
  machine.window.pad_axis(0, PadAxis::left_x, -0.7);
  machine.window.pad_axis(0, PadAxis::left_y, 0.7);
  step(10);
  machine.window.pad_button(0, PadButton::face2, false);
  step();
  ASSERT_EQ(count(type::objArrow), 3);
  // Left and down in equal parts is 225 degrees, counted anticlockwise from the right. The 0.7
  // downwards is past the half at which he would otherwise drop, hence the check of his height.
  EXPECT_NEAR(world().all(type::objArrow)[1]->image_angle, 225, 2);
  EXPECT_EQ(hero().y, hero().ystart);
}

}  // namespace
}  // namespace corvaleth
