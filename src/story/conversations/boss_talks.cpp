/*
 * Turns a level's step counter into a spoken line or the moment a boss fights on. A constant table
 * holds each world's speakers and their manner, while the words come from consecutive text ids
 * counted out from one start. run_boss_step walks the world's blocks to the one the step falls in,
 * then says the line or calls release_boss. The counter is only read here, so something else has
 * to advance it between steps.
 */
#include "story/conversations/boss_talks.h"

#include "core/flow/boss.h"
#include "core/flow/level.h"
#include "story/conversations/line.h"

namespace corvaleth {
namespace {

using namespace cast;

using Block = std::vector<SpokenLine>;

// Rows go by world number, not by text id: the fifth starts at 215 and the sixth at 206. Adding a
// line shifts the text ids after it and the step numbers of the later blocks.
struct BossTalk {
  int first_text;  // the others follow it, block after block
  std::vector<Block> blocks;
};

// By world. The bosses start their blocks by step number, so a block's length is part of their code too.
const std::array<BossTalk, kWorlds> kBossTalks{{
    {162,
     {{brann, zozura, brann},
      {shaking(raised(brann)), zozura, shaking(raised(brann))},
      {furious(raised(brann)), zozura}}},
    {170,
     {{fiamma, fiamma, zozura, fiamma},
      {zozura, shaking(fiamma)},
      {shaking(raised(fiamma)), furious(raised(fiamma)), zozura, furious(raised(fiamma))}}},
    {180,
     {{theran, zozura, theran, zozura, zozura},
      {shaking(raised(theran)), zozura, shaking(raised(theran))},
      {zozura, zozura, theran, zozura, theran, theran, furious(raised(theran)), furious(raised(theran))}}},
    {196,
     {{eolo, zozura, eolo},
      {raised(eolo), raised(eolo), zozura},
      {zozura, raised(eolo), shaking(raised(eolo)), furious(raised(eolo))}}},
    {215,
     {{harrow, zozura, harrow},
      {raised(harrow), shaking(raised(harrow)), zozura},
      {shaking(raised(harrow)), zozura, raised(harrow), shaking(zozura), furious(zozura)}}},
    {206,
     {{mulch, zozura, mulch},
      {shaking(raised(mulch)), zozura, shaking(raised(mulch))},
      {zozura, furious(raised(mulch)), zozura}}},
    {226,
     {{blizz, blizz, shaking(zozura), zozura, blizz},
      {shaking(zozura), shaking(blizz), blizz},
      {zozura, blizz, shaking(blizz), furious(raised(blizz))}}},
    {238,
     {{almater, almater, zozura},
      {zozura, shaking(raised(almater)), zozura, shaking(raised(almater))},
      {zozura, maren, raised(almater), raised(almater), furious(raised(almater))}}},
    {250,
     {{furious(elaniof), shaking(elaniof), zozura, elaniof, shaking(zozura), shaking(elaniof),
       furious(elaniof)},
      {zozura, maren, maren, elaniof, shaking(elaniof), furious(elaniof)},
      {zozura, zozura, elaniof, elaniof, elaniof, elaniof, shaking(zozura), elaniof, shaking(elaniof),
       elaniof},
      {zozura, elaniof, elaniof, shaking(elaniof), zozura, elaniof}}},
}};

// Clears the skip object first, as the block has no line left to skip. If no boss is found,
// nothing is released.
void release_boss(objLevel& level, const WorldInfo& world, int block) {
  level.world().destroy_all(type::objSkipDialogue);
  if (Boss* boss = find_boss(level.world(), world)) boss->release(block);
}

}  // namespace

void run_boss_step(objLevel& level, const WorldInfo& world) {
  // World numbers count from 1, and `at` throws for one outside the table.
  const BossTalk& talk = kBossTalks.at(world.number - 1);
  int step = level.dialogue;  // from the start of the block
  int first_text = talk.first_text;
  for (int block = 0; block < std::ssize(talk.blocks) && step >= 0; ++block) {
    const Block& lines = talk.blocks[block];
    const int length = static_cast<int>(lines.size());
    // In the first world, step 5 less the opening's 3 + 1 steps is step 1 of the second block, so
    // text 165 + 1 = 166 is said. Step 7 leaves 3, the block's length, and releases the boss with
    // block 1.
    if (step == length) {
      release_boss(level, world, block);
    } else if (step < length) {
      // The opening is heard only once, so it alone cannot be skipped.
      const bool skippable = block > 0 && step == 0;
      // The check keeps a repeated step from spawning a second one.
      if (skippable && !level.exists(type::objSkipDialogue))
        level.spawn(type::objSkipDialogue, level.x, level.y);
      say(level, lines[step], first_text + step);
    }
    // Once a block has matched, this turns the step negative and ends the loop.
    step -= length + 1;
    first_text += length;
  }
}

}  // namespace corvaleth
