/*
 * Hurts or destroys creatures that touch spikes, a saw or a swinging axe. The saw and the axe call
 * cut_down for whatever hits them, while spikes sort corpses from the living first and send the
 * living to prick, which the once-only spikes override. Damage is added to take_damage and not
 * taken from hp here. Saw and axe move themselves in their end step, the axe only after its alarm
 * has set it swinging.
 */
#include "world/traps/blades.h"

#include "catalog/sounds.h"
#include "catalog/sprites/corpses.h"
#include "core/helpers/space.h"
#include "core/hero/player.h"
#include "core/sound.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

constexpr int kSwingAlarm = 10;

void cut_down(objEntity& creature) {
  constexpr double kDeadly = 1000;
  constexpr double kHop = -2.5;

  if (creature.is_a(type::objDead)) {
    creature.destroy();
    return;
  }
  creature.take_damage += kDeadly;
  creature.vsp = kHop;
}

}  // namespace

void objSpikes::create() {
  objBlock::create();
  breakable = false;
  collide_with(type::objEntity);
}

bool objSpikes::set_value(const RoomValue& value) {
  return value.assign("spikehsp", spikehsp) || value.assign("spikevsp", spikevsp) ||
         objBlock::set_value(value);
}

void objSpikes::alarm(int slot) {
  if (slot != kLookAlarm) return objBlock::alarm(slot);
  // One look for each piece, row by row. Until this has run, draw uses look 0 for pieces without
  // an entry.
  looks.resize(static_cast<std::size_t>(pieces_across() * pieces_down()));
  for (int& look : looks) look = random_look();
}

void objSpikes::draw(Canvas& canvas) {
  const Sprite& piece = sprite();
  const Point at = live_position();
  for (int row = 0; row < pieces_down(); ++row) {
    for (int column = 0; column < pieces_across(); ++column) {
      const auto piece_number = static_cast<std::size_t>(row * pieces_across() + column);
      canvas.sprite(sprite_index, piece_number < looks.size() ? looks[piece_number] : 0,
                    at.x + column * piece.width, at.y + row * piece.height,
                    {.angle = image_angle, .colour = image_blend, .alpha = image_alpha});
    }
  }
}

// A scale of -2.6 counts as 3 pieces, and one near 0 still as 1.
int objSpikes::pieces_across() const { return std::max(1, round_int(std::abs(image_xscale))); }
int objSpikes::pieces_down() const { return std::max(1, round_int(std::abs(image_yscale))); }

void objSpikes::collision(Instance& other) {
  if (!other.is_a(type::objDead)) {
    prick(*other.as<objEntity>());
  } else if (other.sprite_index != sprMinotaurDie && other.sprite_index != sprIceGolemDie) {
    // The corpses of two bosses are left alone, since destroying one would end its triumph before
    // its time.
    other.destroy();
  }
}

void objSpikes::prick(objEntity& creature) {
  constexpr double kThrowUp = -3.5;

  if (const auto* hero = creature.as<objPlayer>()) {
    if (hero->invincible != 0) return;
    creature.take_damage += hero->spikes_damage;
    creature.hsp = spikehsp;
    creature.vsp = equal(spikevsp, 0) ? kThrowUp : spikevsp;
    creature.jumps = 1;
  } else if (creature.type() != type::objMinotaur && creature.type() != type::objIceGolem) {
    cut_down(creature);
  }
}

void objSpikes_Once::create() {
  objSpikes::create();
  scr_Multiplayer_ONCE_Enviroment();
}

void objSpikes_Once::prick(objEntity& creature) {
  // Takes back the last fall to see where the feet were: a bottom of 100 and a fall of 6.5 give
  // 94. With the middle at 96 the creature came from above and is cut down; one that walks in
  // lower is not.
  const double feet_before = creature.bbox().bottom - floor_int(creature.previous_vsp);
  if (feet_before < mid_y(*this)) cut_down(creature);
}

void objSaw::create() {
  image_speed = 0.5;
  collide_with(type::objEntity);
}

bool objSaw::set_value(const RoomValue& value) {
  return value.assign("acc", acc) || Instance::set_value(value);
}

void objSaw::collision(Instance& other) { cut_down(*other.as<objEntity>()); }

void objSaw::end_step() {
  constexpr double kTopSpeed = 2;

  for (const int way : {1, -1}) {
    if (!is_blocked(way)) continue;
    hsp = 0;
    acc = -acc;
    x -= way;
    scr_play_sfx(*this, sndSaw);
    // One turn a step: between two walls a second one would undo the first.
    break;
  }
  hsp = std::clamp(hsp + acc, -kTopSpeed, kTopSpeed);
  x += hsp;
}

bool objSaw::is_blocked(int way) const {
  return place_meeting(x + way, y, type::objBlock) || place_meeting(x + way, y, type::objPlatformReverse);
}

void objAxeObstacle::create() {
  objBlock::create();
  breakable = false;
  image_angle = 127.5;  // fifty steps of its pull bring it from here to exactly 0
  set_alarm(kSwingAlarm, 1);
  collide_with(type::objEntity);
}

bool objAxeObstacle::set_value(const RoomValue& value) {
  int delay = 0;
  if (!value.assign("delay", delay)) return objBlock::set_value(value);
  // Replaces the one-step alarm from create. A delay below 1 counts as 1.
  set_alarm(kSwingAlarm, std::max(delay, 1));
  return true;
}

void objAxeObstacle::alarm(int slot) {
  if (slot == kSwingAlarm) {
    swinging = true;
  } else {
    objBlock::alarm(slot);
  }
}

void objAxeObstacle::collision(Instance& other) { cut_down(*other.as<objEntity>()); }

void objAxeObstacle::end_step() {
  objBlock::end_step();
  if (swinging) swing();
  if (equal(image_angle, 0)) scr_play_sfx(*this, sndAxeSwish);
}

// The pull changes sides only when the axe hangs exactly straight down. The order of these lines is what
// brings it back through 0 on every swing.
void objAxeObstacle::swing() {
  constexpr double kPull = 0.1;

  // From 127.5 the axe reaches 0 at speed 5. This line adds one more pull before the side changes,
  // so it swings out to -132.6 and returns at 5.1. There the side changes before the pull, and it
  // climbs to 127.5 again.
  if (greater(spd, 0)) spd += accelerate ? kPull : -kPull;
  if (equal(image_angle, 0)) accelerate = less(spd, 0);
  if (at_most(spd, 0)) spd += accelerate ? kPull : -kPull;
  image_angle -= spd;
}

}  // namespace corvaleth
