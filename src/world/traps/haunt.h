#pragma once

#include "core/effects/souls.h"
#include "runtime/target.h"

namespace corvaleth {

// A soul that clings to a phantom of the last arena: the base of objSoulGhost.
class Haunt : public Soul {
 public:
  Target target;
};

}  // namespace corvaleth
