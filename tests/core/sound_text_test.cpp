// What the player hears of effects and tracks, and which texts he reads.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "catalog/sounds.h"
#include "catalog/sprites/core.h"
#include "core/effects/effect.h"
#include "core/globals.h"
#include "core/localization.h"
#include "core/settings/volumes.h"
#include "core/sound.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

using SoundAndText = FlowTest;

// Full volume within 80 pixels of the hero, then 80 / distance, always at priority 100; a loud effect keeps
// its full volume at any distance.
TEST_F(SoundAndText, AnEffectFallsOffBeyondEightyPixels) {
  enter_hall();
  save_volume(game(), &Volumes::master, 0.5);
  save_volume(game(), &Volumes::sfx, 0.8);
  for (const auto& [distance, share] :
       {std::pair{0.0, 1.0}, {40.0, 1.0}, {80.0, 1.0}, {100.0, 0.8}, {160.0, 0.5}, {400.0, 0.2}}) {
    const Instance& source = world().spawn(type::objPlayerSpawnPoint, hero().x + distance, hero().y);
    scr_play_sfx(source, sndChest);
    const auto* played = machine().mixer.last("sndChest");
    ASSERT_TRUE(played);
    EXPECT_NEAR(played->gain, 0.4 * share, 1e-9) << distance;
    EXPECT_EQ(played->playback.priority, 100);
    EXPECT_FALSE(played->playback.loop);
  }
  scr_play_sfx_loud(game(), sndChest);
  EXPECT_NEAR(machine().mixer.last("sndChest")->gain, 0.4, 1e-9);
}

TEST_F(SoundAndText, ATrackPlaysAtTheMusicsVolumeAndLoopsWhenAsked) {
  enter_hall();
  save_volume(game(), &Volumes::master, 0.5);
  save_volume(game(), &Volumes::music, 0.6);
  for (const bool loop : {true, false}) {
    scr_play_music(game(), sndSongTown, loop);
    const auto* played = machine().mixer.last("sndSongTown");
    ASSERT_TRUE(played);
    EXPECT_NEAR(played->gain, 0.3, 1e-9);
    EXPECT_EQ(played->playback.priority, 100);
    EXPECT_EQ(played->playback.loop, loop);
  }
}

// A save folder on the disk of its own, which the test edits by hand as the game runs.
class SoundFromDisk : public FlowTest {
 protected:
  SoundFromDisk() : FlowTest(HeadlessOptions{.save_folder = root().string()}) {}
  ~SoundFromDisk() override { std::filesystem::remove_all(root()); }

  static std::filesystem::path root() {
    return std::filesystem::path(testing::TempDir()) / ("corvaleth-sound-" + std::to_string(getpid()));
  }
  double effect_gain() {
    scr_play_sfx_loud(game(), sndChest);
    return machine().mixer.last("sndChest")->gain;
  }
};

// The volumes are read at every sound, so a change made to "music.ini" by hand is heard at the next one:
// written in place, or as a new file in its place, as editors do.
TEST_F(SoundFromDisk, AVolumeChangedByHandIsHeardAtTheNextSound) {
  enter_hall();
  save_volume(game(), &Volumes::sfx, 0.5);
  EXPECT_NEAR(effect_gain(), 0.5, 1e-9);

  std::ofstream(root() / "music.ini") << "[save1]\nsfx volume=0.25\n";
  EXPECT_NEAR(effect_gain(), 0.25, 1e-9);
  EXPECT_NEAR(effect_gain(), 0.25, 1e-9);

  std::ofstream(root() / "edited") << "[save1]\nsfx volume=0.75\nmaster volume=0.5\n";
  std::filesystem::rename(root() / "edited", root() / "music.ini");
  EXPECT_NEAR(effect_gain(), 0.375, 1e-9);

  std::filesystem::remove(root() / "music.ini");
  EXPECT_NEAR(effect_gain(), 1, 1e-9);
  save_volume(game(), &Volumes::master, 0.5);
  EXPECT_NEAR(effect_gain(), 0.5, 1e-9);
}

// A boss's hidden death burst, as it shows: a fire burst's sound and pace in the fire wisp's arena and the
// last one, a gust of wind in the wind wisp's, and nothing of its own elsewhere.
TEST_F(SoundAndText, ABurstIsHeardByItsArena) {
  const struct {
    RoomId room;
    int alarm;
    const char* sound;
    double pace;
  } bursts[] = {{rm_boss_firewisp, objEffect::kBurstAlarm, "sndBossCast", 0.8},
                {rm_boss_windwisp, objEffect::kBurstAlarm, "sndGust", 1.2},
                {rm_boss_elaniof, objEffect::kBurstAlarm, "sndBossCast", 0.8},
                {rm_boss_elaniof, objEffect::kWindBurstAlarm, "sndGust", 1.2},
                {rm_boss_windwisp, objEffect::kWindBurstAlarm, nullptr, 0},
                {rm_level2, objEffect::kBurstAlarm, nullptr, 0}};
  for (const auto& each : bursts) {
    enter_hall(each.room);
    const int casts = machine().mixer.count("sndBossCast"), gusts = machine().mixer.count("sndGust");
    objEffect& burst = create_effect(hero(), hero().x, hero().y - 40, sprExplosion1, 0);
    burst.visible = false;
    burst.set_alarm(each.alarm, 1);
    step();
    EXPECT_TRUE(burst.visible);
    const int heard_casts = machine().mixer.count("sndBossCast") - casts;
    const int heard_gusts = machine().mixer.count("sndGust") - gusts;
    const std::string heard = heard_casts ? "sndBossCast" : heard_gusts ? "sndGust" : "";
    EXPECT_EQ(heard, each.sound ? each.sound : "")
        << each.alarm << " in room " << static_cast<int>(each.room);
    EXPECT_EQ(heard_casts + heard_gusts, each.sound ? 1 : 0);
    EXPECT_NEAR(burst.image_speed, each.pace, 1e-9);
  }
}

// The hero's death leaves one corpse that faces as he did, and is heard by the defeat sting and his cry.
TEST_F(SoundAndText, TheHerosDeathLeavesHisCorpseAndIsHeard) {
  enter_hall();
  hero().facing = -1;
  hero().hurt(10000, nullptr);
  step();
  ASSERT_EQ(count(type::objPlayer), 0);
  ASSERT_EQ(count(type::objDead), 1);
  EXPECT_EQ(the(type::objDead).as<objEntity>()->facing, -1);
  EXPECT_EQ(machine().mixer.count("sndDefeat"), 1);
  EXPECT_EQ(machine().mixer.count("sndHeroDeath"), 1);
  EXPECT_EQ(count(type::objWeapon), 0);
}

// Only the five languages have sections of their own; any other number reads English.
TEST_F(SoundAndText, ALanguageBeyondTheFiveReadsEnglish) {
  boot();
  global(game()).language = Language::english;
  const std::string english = scr_localization(game(), 809);
  for (const int language : {5, 6, 7}) {
    global(game()).language = static_cast<Language>(language);
    EXPECT_EQ(scr_localization(game(), 809), english) << language;
  }
  global(game()).language = Language::french;
  EXPECT_NE(scr_localization(game(), 809), english);
}

}  // namespace
}  // namespace corvaleth
