/*
 * The gate's sprite decides what it does: its place in `kColours` is the world number, which tells
 * whether the gate can open and where it leads. Two alarms set in create() wait a step for the
 * room to set that sprite, then close the gate or open it. Later step() watches for a change of
 * sprite and sets the opening alarm again, so open_portal_gates() need only change the sprite.
 */
#include "world/ways/portal_gate.h"

#include <array>
#include <utility>

#include "catalog/sprites/world.h"
#include "core/flow/spawn_point.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "core/worlds.h"

namespace corvaleth {
namespace {

constexpr int kCheckAlarm = 0;
constexpr int kOpenAlarm = 10;

// The index is the world number less one: sprPortalGateBrown, at index 2, is world 3. A change of
// order would send the gates to other worlds.
constexpr std::array<SpriteId, kWorlds> kColours{
    sprPortalGateYellow, sprPortalGateOrange, sprPortalGateBrown, sprPortalGateGreen,  sprPortalGatePurple,
    sprPortalGateBlue,   sprPortalGateWhite,  sprPortalGateBlack, sprPortalGateGreen2,
};

// In the slug's arena it is the small slugs that count.
constexpr std::array kPromptHiders{type::objFireGolem,    type::objFireWispBoss, type::objRockGolem,
                                   type::objWindWispBoss, type::objMinotaur,     type::objSlug,
                                   type::objIceGolem,     type::objIMP,          type::objElaniof};

}  // namespace

void objPortalGate::create() {
  Passage::create();
  image_speed = 0.2;
  old_sprite = sprite_index;
  // The room has yet to give it its colour.
  set_alarm(kCheckAlarm, 1);
  set_alarm(kOpenAlarm, 1);
}

void objPortalGate::alarm(int slot) {
  constexpr double kSmallGate = 0.75;

  if (slot == kOpenAlarm) {
    // If the other alarm closes the gate in the same step, it stays shut whichever runs first,
    // because is_open() asks for the colour again.
    open = open || world_number().has_value();
    return;
  }
  // The gate to world 4 closes unless world 3 is completed. A sprite without a colour counts as 1
  // here and is left as it is.
  const int number = world_number().value_or(1);
  if (number > 1 && !Save(game()).get(save_key::world_completed(number - 1)))
    sprite_index = sprPortalGateClosed;
  if (room().id == rm_boss_firewisp) image_xscale = image_yscale = kSmallGate;
}

// A boss's death gives it its colour at any time of the step.
void objPortalGate::step() {
  Passage::step();
  // exchange() stores the present sprite and returns the previous one, so one change sets the
  // alarm once.
  if (std::exchange(old_sprite, sprite_index) != sprite_index) set_alarm(kOpenAlarm, 1);
}

void objPortalGate::collision(Instance& other) {
  if (!exists(type::obj_textbox)) Passage::collision(other);
}

std::optional<int> objPortalGate::world_number() const {
  for (int number = 1; number <= kWorlds; ++number) {
    if (kColours[number - 1] == sprite_index) return number;
  }
  return std::nullopt;
}

std::optional<Destination> objPortalGate::destination() const {
  const std::optional<int> number = world_number();
  if (!number) return std::nullopt;
  const WorldInfo& info = world_info(*number);
  // Town markers are the world number plus one: the gate in world 3's boss room leads to marker 4.
  if (room().id == info.boss_room()) return Destination{rm_town, *number + 1};

  const Save save(game());
  const RoomId resume = save.get(save_key::last_level_world(*number));
  const std::optional<Stage> stage = stage_of(resume);
  // A saved room that is no stage, or is a stage of another world, is not used; the hero starts at
  // the world's first room.
  if (!stage || stage->world != *number) return Destination{info.first_room, kEntranceMarker};

  // In the minotaur's arena, once that world is completed, the hero arrives at the exit marker
  // instead of the entrance.
  const bool from_behind = resume == rm_boss_minotaur && save.get(save_key::world_completed(*number));
  return Destination{resume, from_behind ? kExitMarker : kEntranceMarker};
}

int objPortalGate::prompt_text() const {
  constexpr int kClosedText = 901;
  return is_open() ? kEnterText : kClosedText;
}

void objPortalGate::draw_prompt(Canvas& canvas) const {
  if (std::ranges::none_of(kPromptHiders, [this](TypeId foe) { return exists(foe); }))
    prompt.draw(canvas, *this);
}

void objPortalGate::sound_press() const {
  // The sound is left to finish if another press comes while it plays.
  if (!game().audio().is_playing(sndPortal)) scr_play_sfx(*this, sndPortal);
}

void open_portal_gates(Game& game, int world) {
  // at() throws for a world outside the table, but only if the room has a gate.
  for (objPortalGate* gate : game.world().all<objPortalGate>()) gate->sprite_index = kColours.at(world - 1);
}

}  // namespace corvaleth
