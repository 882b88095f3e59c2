/*
 * Plays short made-up recordings through SoftwareMixer and checks the samples it renders, without
 * a sound device. Time passes only when hear() asks for samples, so a test decides exactly how far
 * each voice has come. The last test leaves the mixer aside and compares a file decoded as a whole
 * with the same file streamed.
 */
#include "platform/sound/software_mixer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/desktop/paths.h"
#include "platform/headless/collecting_log.h"
#include "platform/memory_folder.h"

namespace corvaleth {
namespace {

class MixerTest : public testing::Test {
 protected:
  Voice play(const std::vector<float>& mono, const Playback& playback) {
    auto recording = std::make_shared<Recording>();
    // Samples lie interleaved, so each one is stored once for every speaker in turn.
    for (const float sample : mono) recording->samples.insert(recording->samples.end(), kSpeakers, sample);
    return mixer.play(source_of(recording), playback);
  }

  // What the left speaker plays next.
  std::vector<float> hear(int length) {
    // The 9 is louder than anything a test expects, so a sample that render leaves unwritten
    // stands out.
    std::vector<float> both(length * kSpeakers, 9);
    mixer.render(both);
    std::vector<float> left;
    left.reserve(length);
    for (int pair = 0; pair < length; ++pair) left.push_back(both[pair * kSpeakers]);
    return left;
  }

  MemoryFolder data;
  CollectingLog log;
  // Declared last because it is given the folder and the log: members are destroyed in reverse, so
  // both outlive it.
  SoftwareMixer mixer{data, log};
};

TEST_F(MixerTest, ALoopGoesOnWithoutAGapBesideASoundThatEnds) {
  const Voice loop = play({0.125, 0.25, 0.5}, {.loop = true});
  const Voice once = play({0.5, 0.5}, {.gain = 0.5});
  const Voice empty = play({}, {.loop = true});
  // The loop gives 0.125, 0.25, 0.5, 0.125 and the other sound, at half gain, adds 0.25 to the
  // first two. These fractions are exact in binary, so they can be compared for equality.
  EXPECT_EQ(hear(4), (std::vector<float>{0.375, 0.5, 0.5, 0.125}));
  EXPECT_EQ(hear(3), (std::vector<float>{0.25, 0.5, 0.125}));
  EXPECT_TRUE(mixer.is_playing(loop));
  EXPECT_FALSE(mixer.is_playing(once));
  // A loop with no samples must end, as it could never fill a block.
  EXPECT_FALSE(mixer.is_playing(empty));
}

TEST_F(MixerTest, GainIsSetAtOnceBeforeTheFirstSampleAndRampsAfterwards) {
  const Voice voice = play({1}, {.loop = true});
  mixer.set_gain(voice, 0, 0);
  // Nothing has been rendered yet, so the ramp starts from the 0 set just before. It takes one
  // second: 0.25 after half of kSampleRate, and exactly 0.5 in the 100 samples beyond.
  mixer.set_gain(voice, 0.5, 1000);
  const std::vector<float> rise = hear(kSampleRate + 100);
  EXPECT_NEAR(rise.front(), 0, 0.001);
  EXPECT_NEAR(rise[kSampleRate / 2], 0.25, 0.001);
  EXPECT_EQ(rise.back(), 0.5);

  mixer.stop(voice);
  // A stopped voice counts as over at once although its fade is still to be heard, and a new gain
  // must not bring it back.
  mixer.set_gain(voice, 1, 0);
  EXPECT_FALSE(mixer.is_playing(voice));
  const std::vector<float> fall = hear(500);
  EXPECT_NEAR(fall.front(), 0.5, 0.01) << "a stop must not click";
  EXPECT_EQ(fall.back(), 0);
}

TEST_F(MixerTest, WhenAllChannelsAreBusyTheLeastImportantGivesWayAndNothingClips) {
  // The loop is the oldest sound of the lowest priority, yet it is passed over: the one-shot
  // started after it has to go.
  const Voice track = play({0.5}, {.priority = 1, .loop = true});
  const Voice oldest = play({0.5, 0.5}, {.priority = 1});
  for (int channel = 2; channel < SoftwareMixer::kChannels; ++channel) play({0.5, 0.5}, {.priority = 2});

  // Less important than all that is playing, so it gets no channel and displaces nothing.
  EXPECT_EQ(play({0.5}, {.priority = 0}), Voice::none);
  EXPECT_TRUE(mixer.is_playing(oldest));
  EXPECT_TRUE(mixer.is_playing(play({0.5}, {.priority = 1})));
  EXPECT_FALSE(mixer.is_playing(oldest));
  EXPECT_TRUE(mixer.is_playing(track));
  EXPECT_NEAR(hear(1).front(), 1, 0.001);
}

TEST_F(MixerTest, AMissingFileIsSilentAndReportedOnce) {
  EXPECT_EQ(mixer.play("sndNothing", {}), Voice::none);
  EXPECT_EQ(mixer.play("sndNothing", {}), Voice::none);
  EXPECT_EQ(log.lines.size(), 1U);
}

// A mono sound is held once, and read back it is what the file streams: the same sample to both speakers.
TEST(Recording, AMonoFileIsHeldOnceAndHeardAsItStreams) {
  const std::string path = data_folder() + "/sounds/sndArrowHit.ogg";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "a build without sound has no sounds to hold";
  const Samples held = decode_file(path);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->channels, 1);

  const auto read_all = [](Source& source) {
    std::vector<float> all;
    std::array<float, 1000> block{};
    // A read of zero samples is the end. The last block may be partly filled, so only the first
    // count values are taken over.
    while (const std::size_t count = source.read(block))
      all.insert(all.end(), block.begin(), block.begin() + count);
    return all;
  };
  const std::vector<float> streamed = read_all(*stream_file(path));
  ASSERT_FALSE(streamed.empty());
  // The held recording has one value where the stream has one for each speaker.
  EXPECT_EQ(held->samples.size() * kSpeakers, streamed.size());
  EXPECT_EQ(read_all(*source_of(held)), streamed);
}

}  // namespace
}  // namespace corvaleth
