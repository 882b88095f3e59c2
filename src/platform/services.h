#pragma once

#include <vector>

#include "platform/system_event.h"

namespace corvaleth {

// What the system offers beside picture, sound and input. Answers come later, as events.
class Services {
 public:
  virtual ~Services() = default;

  virtual void poll(std::vector<SystemEvent>& events) = 0;
};

}  // namespace corvaleth
