/*
 * Replays a recorded move in a loop: the ghost fades in while the poses run, fades out on the last
 * one, and begins again once it is gone. Loading waits for an alarm, and until then the recording
 * is empty and the ghost stays unseen. The rope and the bow's flash are not in the recording, so
 * drawing works them out from the sprite on show.
 */
#include "story/tutorial/tutorial_player.h"

#include "catalog/sprites/hero.h"
#include "core/effects/effect.h"
#include "core/helpers/approach.h"
#include "core/localization.h"
#include "platform/folder.h"
#include "story/tutorial/recorder.h"
#include "story/tutorial/tutorial_text.h"

namespace corvaleth {
namespace {

constexpr double kOpacity = 0.7;
constexpr double kFadeRate = 0.025;
constexpr double kDismissRate = 0.05;
constexpr double kLingerSpeed = 0.08;  // frames a step, while it fades after the last pose

constexpr int kRopeThickness = 2;
constexpr double kRopeOpacity = 0.5;

// As the hero's own bow does.
constexpr int kBowReadySteps = 20;
constexpr int kBowFlashPeriod = 60;
constexpr double kBowFlashOffset = -2;

}  // namespace

void objTutorialPlayer::create() {
  image_alpha = 0;
  image_speed = kLingerSpeed;
  // The spawner sets the lesson number only after create has run; loading here would find
  // kNoLesson every time.
  set_alarm(kLoadAlarm, 1);
}

void objTutorialPlayer::alarm(int /*slot*/) {
  std::optional<std::string> file;
  if (tutorial == kNoLesson) {
    file = game().platform().saves.read(kRecorderFile, kLargestRecording);
  } else {
    const Lesson& lesson = kLessons.at(tutorial);
    auto& hint = spawn<objTutorialText>(lesson.hint.x, lesson.hint.y);
    hint.text = localized_label(game(), lesson.hint_text);
    // A ghost can be dismissed before this alarm, when its hint did not exist yet to be told.
    hint.dismissed = dismissed;
    file = game().platform().data.read(lesson.file());
  }

  if (auto loaded = file ? decode_recording(*file, game().sprites()) : std::nullopt) {
    recording = std::move(*loaded);
  } else {
    destroy();
  }
}

void objTutorialPlayer::step() {
  if (frame < recording.size()) {
    image_alpha = approach(image_alpha, kOpacity, kFadeRate);
    show(recording[frame++]);
  } else {
    image_alpha = approach(image_alpha, 0, kFadeRate);
    // The replay restarts only at zero opacity, so the jump from the last pose to the first is not
    // seen.
    if (equal(image_alpha, 0)) frame = 0;
  }

  // This comes on top of the fade above. While poses still run, 0.025 is gained and 0.05 lost, so
  // the ghost fades by 0.025 a step; after the last pose it loses 0.075.
  if (dismissed) {
    image_alpha = approach(image_alpha, 0, kDismissRate);
    if (equal(image_alpha, 0)) destroy();
  }
}

void objTutorialPlayer::show(const GhostFrame& pose) {
  x = pose.x;
  y = pose.y;
  image_xscale = pose.xscale;
  image_yscale = pose.yscale;
  sprite_index = pose.sprite;
  image_index = pose.image;
}

void objTutorialPlayer::draw(Canvas& canvas) {
  draw_self(canvas);
  if (sprite_index == sprAdventurerSwing) draw_rope(canvas);
  flash_while_drawing_bow();
}

void objTutorialPlayer::draw_rope(Canvas& canvas) const {
  const Instance* anchor = world().nearest(type::objRope, x, y);
  if (!anchor) return;
  canvas.sprite_part(sprRopeStrip, 0, {0, 0, round_int(distance_to(*anchor)) - 1, kRopeThickness - 1}, x, y,
                     {.angle = direction_to(*anchor), .alpha = kRopeOpacity});
}

void objTutorialPlayer::flash_while_drawing_bow() {
  // Counts draws in a row with the bow drawn, and any other sprite resets it. The flash comes at
  // 20, then at 60, 120 and so on; the test for more than 0 is needed because 0 % 60 is 0 too.
  bow_special_charge = sprite_index == sprAdventurerDrawRight ? bow_special_charge + 1 : 0;
  if (bow_special_charge == kBowReadySteps ||
      (bow_special_charge > 0 && bow_special_charge % kBowFlashPeriod == 0)) {
    create_effect(*this, x + kBowFlashOffset, y, sprBowReady, 1);
  }
}

}  // namespace corvaleth
