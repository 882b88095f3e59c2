/*
 * These doors differ in when they are open, which text they show and where their prompt stays
 * hidden. Passage handles the touch, the press and the journey, and asks them for those answers
 * through virtual methods. The lever door keeps its state in `raised`, the key door in `unlocked`,
 * and both bring it up to date in step(), after the base step.
 */
#include "world/ways/doors.h"

#include "catalog/rooms.h"
#include "core/flow/spawn_point.h"
#include "core/globals.h"
#include "core/hero/player.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr int kShutText = 801;
constexpr int kKeyNeededText = 902;

}  // namespace

void objBossDoor::create() {
  Passage::create();
  prompt.hangul_grows = false;
}

// Only the text changes in rm_level6: is_open() stays true, but the room graph has no link for
// this door there, so a press leads nowhere.
int objBossDoor::prompt_text() const { return room().id == rm_level6 ? kShutText : kEnterText; }

void objBossDoor::draw_prompt(Canvas& canvas) const {
  if (room().id != rm_boss_firewisp) prompt.draw(canvas, *this);
}

void objBossDoor::sound_press() const { scr_play_sfx(*this, sndDoor); }

void objDoorAnimation::animation_end() {
  image_speed = 0;
  image_index = image_number() - 1;
}

void objDoorAnimation::step() {
  Passage::step();
  // `raised` is never cleared, and it waits for the last frame, so nobody can enter while the door
  // is still moving.
  if (at_least(image_index, image_number() - 1)) raised = true;
}

int objDoorAnimation::prompt_text() const { return raised ? kEnterText : kShutText; }

void objDoorAnimation::draw_prompt(Canvas& canvas) const {
  if (room().id != rm_boss_firewisp) prompt.draw(canvas, *this);
}

void objDoorAnimation::sound_press() const { scr_play_sfx(*this, sndDoor); }

void LowDoor::create() {
  Passage::create();
  prompt.message_height = 32;
}

bool LowDoor::boss_is_about() const {
  return exists(type::objFireGolem) || exists(type::objFireWispBoss) || exists(type::objMinotaur);
}

void LowDoor::draw_prompt(Canvas& canvas) const {
  if (!boss_is_about()) prompt.draw(canvas, *this);
}

void objKeyDoor::step() {
  LowDoor::step();
  // In this arena nothing below runs, so `unlocked` keeps its initial false and the door cannot be
  // entered.
  if (room().id == rm_boss_minotaur) return;

  // A hero who arrived at the exit marker needs no key. Otherwise the lock follows his key in each
  // step, and with no hero present it stays as it was.
  if (global(game()).level_spawn == kExitMarker) {
    unlocked = true;
  } else if (const auto* hero = first<objPlayer>()) {
    unlocked = hero->key;
  }
  image_index = !unlocked ? kShut : key_press ? kPassing : kOpen;
}

int objKeyDoor::prompt_text() const { return unlocked ? kEnterText : kKeyNeededText; }

void objKeyDoor::sound_press() const { scr_play_sfx(*this, sndDoor); }

void objOpenDoor::step() {
  LowDoor::step();
  if (is_open()) image_index = key_press ? kPassing : kOpen;
}

// In a room 1000 wide, a door at x 600 is open and one at x 500 is shut.
bool objOpenDoor::is_open() const { return room().id == rm_level36 && x > room().width / 2.0; }

int objOpenDoor::prompt_text() const { return is_open() ? kEnterText : kShutText; }

void objOpenDoor::draw_prompt(Canvas& canvas) const {
  if (room().id != rm_boss_elaniof) LowDoor::draw_prompt(canvas);
}

void objOpenDoorCave::draw_prompt(Canvas& canvas) const {
  // Unlike the other low doors, the cave still draws during a boss fight, through draw_text()
  // instead of draw().
  if (boss_is_about()) {
    prompt.draw_text(canvas, *this);
  } else {
    prompt.draw(canvas, *this);
  }
}

}  // namespace corvaleth
