/*
 * Sends each step of a conversation to the story, shop or boss code, without keeping any state of
 * its own.
 */
#include "story/conversations/conversation_tree.h"

#include "core/flow/level.h"
#include "core/worlds.h"
#include "story/conversations/boss_talks.h"
#include "story/conversations/shops.h"
#include "story/conversations/story_scenes.h"

namespace corvaleth {

void ConversationTree::run_step(objLevel& level) {
  const RoomId room = level.room().id;
  if (room == rm_town && level.character == Character::story) {
    // A chapter is the first of its world's scenes: with five to a world, story 2 gives scene 10.
    run_story_step(level, kRoomsPerWorld * level.story);
  } else if (room == rm_town) {
    run_shop_step(level);
  } else if (is_boss_room(room)) {
    run_boss_step(level, stage_of(room)->info());
  } else if (is_level_room(room) && !level.level_completed) {
    // Reached only while the level is unfinished; a completed one starts no story scene.
    run_story_step(level, stage_of(room)->story_number());
  }
}

}  // namespace corvaleth
