#pragma once

#include "runtime/instance.h"
#include "story/tutorial/lessons.h"
#include "story/tutorial/recording.h"

namespace corvaleth {

// A pale copy of the hero that plays a recorded move over and over, until it is dismissed.
class objTutorialPlayer final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
  void draw(Canvas& canvas) override;

  int tutorial = kNoLesson;  // without one it plays the recorder's last take, and shows no hint
  bool dismissed = false;

 private:
  static constexpr int kLoadAlarm = 0;

  void show(const GhostFrame& pose);
  void draw_rope(Canvas& canvas) const;
  void flash_while_drawing_bow();

  Recording recording;
  std::size_t frame = 0;  // the next to show
  int bow_special_charge = 0;
};

}  // namespace corvaleth
