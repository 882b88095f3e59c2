// What each volume of the audio page does at once, as the player hears it: the gain of the track that plays
// and of the effects that start afterwards, whether the volume was set by keys, pad, a drag, a touch or read
// from "music.ini" at the start.

#include <functional>

#include "frontend/pause/menu.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

constexpr const char* kTrack = "sndSongPalace";  // the hall stands in the first world
constexpr double kNone = -1;                     // nothing started

class VolumeEffects : public FlowTest {
 protected:
  // Starts again in the hall, the room's track playing, with these levels in "music.ini".
  void begin(const std::string& music_ini) {
    machine().memory_saves.write("music.ini", music_ini);
    restart();
    enter_hall();
    step(60);
  }
  void open_audio_page() {
    tap(Key{'P'});
    ASSERT_EQ(count(type::menu), 1);
    step(30);
    for (const int row : {3, 0}) {
      for (int tries = 0; tries < 6 && the<menu>().selection() != row; ++tries) tap(the<menu>().keys.down);
      tap(Key::enter);
    }
    ASSERT_EQ(the<menu>().page(), PageId::audio);
  }
  void select(int row) {
    while (the<menu>().selection() != row) tap(the<menu>().keys.down);
  }
  MenuLayout layout() {
    return {game().screen().gui, static_cast<int>(the<menu>().shown_page().rows.size())};
  }
  Point bar(int row, double along) { return {layout().value_x() + along, layout().row_y(row)}; }

  // The gain of the room's track now, or kNone when none sounds.
  double track_gain() {
    const auto* track = machine().mixer.last(kTrack);
    const bool heard = track && std::ranges::count(machine().mixer.playing(), std::string(kTrack)) > 0;
    return heard ? track->gain : kNone;
  }
  // Closes the menu, lets the room wake, and has the hero jump: the gain of the jump's sound, or kNone.
  double next_effect_gain() {
    if (count(type::menu)) tap(Key::enter);  // the resume row is at the top of the main page
    EXPECT_TRUE(step_until([&] { return count(type::menu) == 0; }, 120));
    step(5);
    const int jumps = machine().mixer.count("sndJump");
    // Whoever holds the keyboard, with or without a pad.
    hold(Key::space);
    run_script("pad hold face1");
    step();
    release(Key::space);
    run_script("pad release face1");
    step(2);
    EXPECT_LE(machine().mixer.count("sndJump"), jumps + 1);
    return machine().mixer.count("sndJump") > jumps ? machine().mixer.last("sndJump")->gain : kNone;
  }
  void back_to_main() {
    while (the<menu>().page() != PageId::main) tap(Key::backspace);
    select(0);
  }
};

// Master 0.9, music 0.8, effects 0.6 to begin with.
constexpr const char* kLevels = "[save1]\nmaster volume=0.9\nmusic volume=0.8\nsfx volume=0.6\n";

// The room's track begins at music times master and an effect at effects times master; a missing file or key
// reads 1, and a level of 0 starts nothing of its kind. A track held back stays silent through the level
// controller's later tries.
TEST_F(VolumeEffects, TheLevelsReadAtTheStartSetTheTrackAndEveryEffect) {
  const struct {
    const char* file;
    double track, effect;
  } cases[] = {
      {"", 1, 1},
      {"[save1]\nmaster volume=0.5\n", 0.5, 0.5},
      {kLevels, 0.72, 0.54},
      {"[save1]\nmusic volume=0.25\nsfx volume=0.5\n", 0.25, 0.5},
      {"[save1]\nmaster volume=0.5\nmusic volume=0\n", kNone, 0.5},
      {"[save1]\nmaster volume=0.5\nsfx volume=0\n", 0.5, kNone},
      {"[save1]\nmaster volume=0\n", kNone, kNone},
  };
  for (const auto& [file, track, effect] : cases) {
    begin(file);
    step(61);
    EXPECT_NEAR(track_gain(), track, 1e-9) << file;
    EXPECT_NEAR(next_effect_gain(), effect, 1e-9) << file;
  }
}

// A bar moved by keys or by the pad changes nothing until it is confirmed, by Enter, Space, the pad's first
// button or any back key; then master and music set the playing track to their product at once, over 10 ms,
// and effects only the effects that start afterwards. Start closes the menu and keeps the old levels.
TEST_F(VolumeEffects, ABarMovedByKeysActsOnceConfirmed) {
  struct Case {
    int row;           // 0 master, 1 effects, 2 music
    const char* hold;  // how the bar is moved, a hundredth a step
    int steps;         // left, or right when negative
    std::function<void()> confirm;
    double track, effect;  // what is heard after
    bool closes = false;
  };
  const auto key = [this](Key confirm) { return [this, confirm] { tap(confirm); }; };
  const auto pad = [this](const char* button) {
    return [this, button] { run_script(std::string("pad tap ") + button); };
  };
  const Case cases[] = {
      {0, "key", 40, key(Key::enter), 0.4, 0.3},
      {1, "key", 20, key(Key::space), 0.72, 0.36},
      {2, "key", 30, key(Key::backspace), 0.45, 0.54},
      {0, "key", -20, key(Key{'X'}), 0.8, 0.6},
      {2, "key", 100, key(Key{'Z'}), 0, 0.54},
      {1, "key", 100, key(Key::enter), 0.72, kNone},
      {0, "key", 100, key(Key::enter), 0, kNone},
      {0, "pad", 40, pad("face1"), 0.4, 0.3},
      {2, "pad", 30, pad("face2"), 0.45, 0.54},
      {1, "stick", 20, key(Key::enter), 0.72, 0.36},
      {2, "key and pad", 15, key(Key::enter), 0.45, 0.54},  // each counts a hundredth
      {0, "key", 40, pad("start"), 0.72, 0.54, true},
  };
  for (const Case& each : cases) {
    begin(kLevels);
    run_script("pad connect");
    step(61);
    open_audio_page();
    select(each.row);
    tap(Key::enter);
    const bool left = each.steps > 0;
    const std::string way = left ? "left" : "right";
    const std::string_view hold_with = each.hold;
    if (hold_with.starts_with("key")) hold(left ? Key::left : Key::right);
    if (hold_with.ends_with("pad")) run_script("pad hold " + way);
    if (hold_with == "stick") run_script(std::string("pad axis left-x ") + (left ? "-1" : "1"));
    step(std::abs(each.steps));
    release(Key::left);
    release(Key::right);
    run_script("pad release left\npad release right\npad axis left-x 0");
    step();
    EXPECT_NEAR(track_gain(), 0.72, 1e-9) << "row " << each.row << ": nothing holds before the confirm";

    each.confirm();
    EXPECT_NEAR(track_gain(), each.track, 1e-9) << "row " << each.row << " by " << each.hold;
    if (!equal(each.track, 0.72)) {
      EXPECT_EQ(machine().mixer.last(kTrack)->ramp_milliseconds, 10);
    }
    if (!each.closes) back_to_main();
    EXPECT_NEAR(next_effect_gain(), each.effect, 1e-9) << "row " << each.row << " by " << each.hold;
    EXPECT_NEAR(track_gain(), each.track, 1e-9) << "and the track keeps it";
  }
}

// A finger or the mouse sets a bar where it lets go of it, and only then: a tap on the bar sets it there, a
// drag where it ends, and a tap on a volume's label changes nothing.
TEST_F(VolumeEffects, ABarSetByATouchOrADragActsAsItIsLetGo) {
  const struct {
    int row;
    double from, to;  // along the bar, 0 to 64
    double track, effect;
  } cases[] = {
      {0, 32, 32, 0.4, 0.3}, {1, 64, 0, 0.72, kNone},  {2, 0, 16, 0.225, 0.54},     {0, 8, 100, 0.8, 0.6},
      {2, 40, -20, 0, 0.54}, {1, 48, 48, 0.72, 0.675}, {0, -200, -200, 0.72, 0.54},  // the master's label
  };
  for (const auto& [row, from, to, track, effect] : cases) {
    begin(kLevels);
    open_audio_page();
    const Point down = from == -200 ? Point{layout().label_x() - 20, layout().row_y(row)} : bar(row, from);
    const Point up = from == -200 ? down : bar(row, to);
    pointer_down(down);
    step();
    pointer_move(up);
    step();
    EXPECT_NEAR(track_gain(), 0.72, 1e-9) << "row " << row << ": nothing holds while the finger is down";
    pointer_up(up);
    step();
    EXPECT_NEAR(track_gain(), track, 1e-9) << "row " << row << " from " << from << " to " << to;
    back_to_main();
    EXPECT_NEAR(next_effect_gain(), effect, 1e-9) << "row " << row << " from " << from << " to " << to;
  }
}

// A tap on a volume's label starts no adjustment: the keys held after it move nothing, and the Enter that
// follows only begins one.
TEST_F(VolumeEffects, ATapOnAVolumesLabelLeavesTheKeysIdle) {
  begin(kLevels);
  open_audio_page();
  click({layout().label_x() - 20, layout().row_y(0)});
  hold(Key::left);
  step(20);
  release(Key::left);
  tap(Key::enter);
  EXPECT_NEAR(track_gain(), 0.72, 1e-9);
  hold(Key::left);
  step(20);
  release(Key::left);
  tap(Key::enter);
  EXPECT_NEAR(track_gain(), 0.56, 1e-9) << "the second Enter sets what the keys moved after the first";
}

// A track silenced by the master keeps playing unheard and is heard again when the master comes back up; one
// that the music's level of 0 kept from starting begins within 30 steps of the pause once the level is up.
TEST_F(VolumeEffects, ASilencedTrackComesBackWithItsVolume) {
  begin(kLevels);
  open_audio_page();
  const int tracks = machine().mixer.count(kTrack);
  for (const double along : {0.0, 32.0}) {
    pointer_down(bar(0, along));
    step();
    pointer_up(bar(0, along));
    step();
  }
  EXPECT_NEAR(track_gain(), 0.4, 1e-9);
  EXPECT_EQ(machine().mixer.count(kTrack), tracks) << "the same track, never started again";

  begin("[save1]\nmusic volume=0\n");
  step(61);
  ASSERT_EQ(track_gain(), kNone);
  open_audio_page();
  pointer_down(bar(2, 32));
  step();
  pointer_up(bar(2, 32));
  step();
  EXPECT_EQ(track_gain(), kNone) << "no track played to take the level";
  back_to_main();
  tap(Key::enter);
  ASSERT_TRUE(step_until([&] { return count(type::menu) == 0; }, 40));
  EXPECT_TRUE(step_until([&] { return track_gain() != kNone; }, 30));
  EXPECT_NEAR(track_gain(), 0.5, 1e-9);
}

}  // namespace
}  // namespace corvaleth
