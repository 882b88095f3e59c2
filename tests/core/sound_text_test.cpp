// What the player hears of effects and tracks, and which texts he reads.

#include "catalog/sounds.h"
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
