#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A bubble over a speaker's head. Its frame is the emote.
class obj_emote final : public Instance {
 public:
  enum class Mode : std::uint8_t {
    free,  // follows its creator, and fades by itself
    page,  // stays where a dialogue box put it until the dialogue key is pressed
  };

  void create() override { image_speed = 0; }
  void step() override;

  Mode mode = Mode::free;
  Ref<> creator;

 private:
  int timer = 1;
  bool fade = false;
};

}  // namespace corvaleth
