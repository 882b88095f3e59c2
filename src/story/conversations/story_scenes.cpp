/*
 * Plays the story's scenes from a constant table of speakers and first text ids. The scene number
 * picks a row and the level's dialogue step picks a line in it, whose text id is the row's first
 * id plus the step. Going one step past the last line writes the next scene's number to the save,
 * and that is the only progress kept. The code never moves the step itself.
 */
#include "story/conversations/story_scenes.h"

#include "core/flow/level.h"
#include "core/save/save.h"
#include "story/conversations/line.h"

namespace corvaleth {
namespace {

using namespace cast;

// The length of `lines` decides both which texts are read and on which step the scene counts as
// told.
struct Scene {
  int first_text;  // the others follow it
  std::vector<SpokenLine> lines;
};

// A row's index is five times the chapter plus the place within it, so rows must not be reordered:
// row 10 is chapter 2 in the town and row 11 the first level after it. Text ids run on without
// gaps within the town chapters and within the levels. A sixth line ends row 10 at text 21 and row
// 15 starts at 22, so one more line would speak the next chapter's text. A missing row would
// compile as an empty scene, which counts as told at step 0.
const std::array<Scene, kWorlds * kRoomsPerWorld + 1> kScenes{{
    // Chapter 0, then the Cold Palace.
    {1, {zozura, wick, zozura, wick, wick, wick}},
    {279, {zozura, wick, zozura}},
    {282, {zozura, wick, zozura}},
    {285, {zozura, wick, zozura}},
    {288, {zozura, wick, wick, zozura, wick, zozura}},
    // Chapter 1, then the Ember Halls.
    {7, {zozura, wick, wick, zozura, wick, zozura, wick, wick, zozura}},
    {294, {zozura, wick, wick, zozura}},
    {298, {zozura, wick}},
    {300, {zozura, wick, wick}},
    {303, {zozura, zozura, wick}},
    // Chapter 2, then Mason's Peak.
    {16, {zozura, zozura, maren, maren, maren, zozura}},
    {306, {maren, maren, zozura}},
    {309, {zozura, maren, zozura, zozura, maren}},
    {314, {zozura, maren, zozura, maren}},
    {318, {maren, zozura, maren, maren, maren, zozura}},
    // Chapter 3, then Whisperwood.
    {22, {maren, maren, zozura, maren, maren, zozura}},
    {324, {zozura, maren}},
    {326, {zozura, maren, maren}},
    {329, {zozura, maren, zozura, maren}},
    {333, {maren, zozura, maren, zozura}},
    // Chapter 4, then the Great Tree.
    {28, {zozura, maren, zozura, wick, maren, maren, zozura}},
    {337, {zozura, maren}},
    {339, {zozura, maren}},
    {341, {maren, zozura}},
    {343, {zozura, maren, maren, zozura}},
    // Chapter 5, then the Weeping Caves.
    {35, {zozura, maren, maren, zozura, maren, maren, zozura}},
    {347, {zozura, maren, maren, zozura}},
    {351, {zozura, maren}},
    {353, {maren, maren, zozura}},
    {356, {maren, maren, zozura}},
    // Chapter 6, then the Snow Shrines.
    {42, {zozura, maren, shaking(zozura), maren, zozura}},
    {359, {zozura, maren, zozura}},
    {362, {maren, zozura}},
    {364, {maren, maren, zozura, maren}},
    {368, {maren, maren, zozura}},
    // Chapter 7, then the Misty Woods.
    {47, {zozura, maren, maren, zozura, maren, zozura, maren, zozura, maren}},
    {371, {zozura, maren, maren}},
    {374, {zozura, zozura, maren, maren}},
    {378, {zozura, shaking(maren), maren}},
    {381, {zozura, maren, maren, zozura}},
    // Chapter 8, then Fallen Corvaleth.
    {56, {zozura, maren, maren, zozura}},
    {385, {maren, maren, zozura}},
    {388, {maren, maren, zozura}},
    {391, {zozura, maren, maren}},
    {394, {maren, maren, maren, zozura, shaking(zozura)}},
    // The ending.
    {60, {zozura, zozura, maren, maren, zozura, zozura, zozura, maren, maren, zozura, zozura}},
}};

}  // namespace

void run_story_step(objLevel& level, int scene_number) {
  // Throws for a number outside the table; the last valid one, 45, is the ending.
  const Scene& scene = kScenes.at(scene_number);
  const int step = level.dialogue;
  // Scene 5 has nine lines: steps 0 to 8 say texts 7 to 15, and step 9 saves 6. Leaving before
  // that step saves nothing, so the counter still points at this scene. std::ssize is signed,
  // which keeps a negative step from comparing as a huge number.
  if (step == std::ssize(scene.lines)) {
    Save(level.game()).set(save_key::dialogue, scene_number + 1);
  } else if (step >= 0 && step < std::ssize(scene.lines)) {
    say(level, scene.lines[step], scene.first_text + step);
  }
}

}  // namespace corvaleth
