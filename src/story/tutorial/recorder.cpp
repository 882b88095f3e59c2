/*
 * Collects one frame of the hero a step between two presses of the record key, and writes the take
 * at the second. The play key spawns a ghost without a lesson, which reads the file, so it shows
 * the last take written and not the one in progress.
 */
#include "story/tutorial/recorder.h"

#include "catalog/fonts.h"
#include "core/hero/player.h"
#include "platform/folder.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr Key kRecordKey{'Y'};
constexpr Key kPlayKey{'U'};

constexpr Circle kLamp{40, 10, 5};
constexpr Point kCounter{60, 10};

}  // namespace

void objRecorder::key_pressed(Key key) {
  if (key == kPlayKey && !exists(type::objTutorialPlayer)) spawn(type::objTutorialPlayer, x, y);
  if (key != kRecordKey) return;
  ghostRecord = !ghostRecord;
  // Only the press that stops a recording, with a list to write, gets past this line.
  if (ghostRecord || !ghostRecordList) return;
  if (!game().platform().saves.write(kRecorderFile, encode_recording(*ghostRecordList))) {
    game().log("the recording could not be written");
  }
  ghostRecordList.reset();
}

void objRecorder::step() {
  if (!ghostRecord) return;
  if (const auto heroes = all<objPlayer>(); !heroes.empty()) {
    if (!ghostRecordList) ghostRecordList.emplace();
    // If there are several heroes, the last one found is recorded.
    ghostRecordList->push_back(ghost_frame_of(*heroes.back()));
  }
}

void objRecorder::draw_gui(Canvas& canvas) {
  if (!ghostRecord) return;
  canvas.circle(kLamp, {kRed});
  canvas.text(kCounter.x, kCounter.y, std::to_string(ghostRecordList ? ghostRecordList->size() : 0),
              {.font = font0, .colour = kRed, .valign = Vertical::middle});
}

}  // namespace corvaleth
