#pragma once

#include <optional>

#include "runtime/instance.h"
#include "story/tutorial/recording.h"

namespace corvaleth {

// In the save folder.
inline constexpr std::string_view kRecorderFile = "recording.json";
// A frame takes under 100 bytes, and a lesson lasts seconds: this is twelve minutes of recording. A longer
// file is not read.
inline constexpr std::size_t kLargestRecording = 4 * 1024 * 1024;

// A developer's tool, for a room of one's own: Y starts and stops recording the hero, and U plays the take.
class objRecorder final : public Instance {
 public:
  void key_pressed(Key key) override;
  void step() override;
  void draw_gui(Canvas& canvas) override;

 private:
  bool ghostRecord = false;
  // Empty but there from the start, so the first take is written even when no hero was seen. A written take
  // is gone until the hero is seen again.
  std::optional<Recording> ghostRecordList = Recording{};
};

}  // namespace corvaleth
