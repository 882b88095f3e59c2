#pragma once

#include "catalog/objects.h"

namespace corvaleth {

// The story is 46 scenes between the hero and his companion, numbered by the save's story counter: a chapter
// in the town, one scene in each level of the next world, and so on. Step n is a scene's line n, and the step
// after its last line counts it as told.
void run_story_step(objLevel& level, int scene_number);

}  // namespace corvaleth
