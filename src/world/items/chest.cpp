/*
 * Breaks a shut chest open, decides what it leaves, and runs the opened big chest after it. The
 * kind given at construction steers create, set_value and on_destroy: ordinary kinds draw for
 * being a mimic when their alarm fires, while once-only kinds skip that draw. A broken chest ends
 * as a mimic or as treasure. A big one passes its place and speed to an opened chest, which spouts
 * and glitters from its own end step until its timer runs out.
 */
#include "world/items/chest.h"

#include "catalog/sounds.h"
#include "catalog/sprites/core.h"
#include "core/helpers/chance.h"
#include "core/sound.h"
#include "world/debris/piece.h"
#include "world/debris/puffs.h"
#include "world/items/breakables.h"
#include "world/items/loot.h"

namespace corvaleth {

void Chest::create() {
  constexpr int kMimicAlarm = 0;

  objItem::create();
  hp = 2;
  if (is_once_kind()) {
    facing = roll_sign(random());
    // Both speeds are 5, so no impact costs only a part: one above 5 takes 5 from 2 hp and breaks
    // the chest.
    set_fragility({.damage = 5, .least_speed = 5, .full_speed = 5});
  } else {
    fall_damage = 0;
    set_alarm(kMimicAlarm, kind.mimic_steps);
  }
}

bool Chest::set_value(const RoomValue& value) {
  return (!is_once_kind() && value.assign("mimic", mimic)) || objItem::set_value(value);
}

void Chest::alarm(int /*slot*/) {
  // Only ever sets the flag, so a mimic of 1 from the room outlasts the draw. Otherwise it is one
  // chance in three.
  if (random().choose({false, false, true})) mimic = true;
}

void Chest::on_destroy() {
  objItem::on_destroy();
  if (!kind.big && !is_once_kind()) scr_play_sfx(*this, sndChest);
  // What follows makes new things, and a replayed removal makes none.
  if (is_replayed_removal()) return;

  if (mimic) {
    spawn(type::objMimic, x, y);
    return;
  }
  if (may_drop_loot()) give_treasure();
  sparkle(*this);
}

void Chest::give_treasure() {
  constexpr double kBombPercent = 2;

  if (kind.big) {
    spill_coins(*this);
    leave_open_chest();
  } else if (percent_chance(random(), kBombPercent)) {
    drop_bomb();
  } else {
    spill_coins(*this);
  }
}

void Chest::drop_bomb() {
  if (objItem* bomb = drop_item(*this, type::objBomb, {x, y})) {
    bomb->as<objBomb>()->halve_fuse();
    inherit_speed(*bomb, *this);
  }
}

void Chest::leave_open_chest() {
  if (objItem* open = drop_item(*this, type::objBigChestOpen, {x, y})) {
    open->hsp = hsp;
    open->vsp = vsp;
    open->facing = facing;
  }
}

void objBigChestOpen::create() {
  constexpr int kOpenFrame = 1;

  objItem::create();
  hp = 200;
  fall_damage = 0;
  image_index = kOpenFrame;
  scr_play_sfx(*this, sndChest);
}

void objBigChestOpen::on_destroy() {
  objItem::on_destroy();
  if (may_drop_loot()) spill_coins(*this);
  if (!is_replayed_removal()) sparkle(*this);
}

void objBigChestOpen::end_step() {
  constexpr double kGlitterPercent = 35;

  objItem::end_step();
  if (--death_timer <= 0 && is_simulated_here()) destroy();
  if (destroyed()) return;

  // The count restarts only when a coin may drop, so until then the chest stays ready to spout.
  // From 11 it spouts at steps 11, 22 and so on to 495, 45 times before the end at step 500.
  if (--proc_timer <= 0 && may_drop_loot()) {
    proc_timer = kSpoutSteps;
    spout();
  }
  if (percent_chance(random(), kGlitterPercent)) glitter();
}

void objBigChestOpen::spout() {
  constexpr double kCoinPercent = 75, kGentlePercent = 90;
  constexpr double kReach = 5;
  constexpr Range kGentle{1.5, 5}, kHard{6, 8}, kUpward{80, 100};

  const TypeId kind = set_chance(random(), kCoinPercent, type::objGoldSmall, type::objGemSmall);
  objItem* coin = drop_item(*this, kind, {x + roll_offset(random(), kReach), y});
  if (!coin) return;
  coin->depth = depth + roll_sign(random());
  const double speed = roll(random(), set_chance(random(), kGentlePercent, kGentle, kHard));
  coin->set_speed(speed, roll(random(), kUpward));
}

void objBigChestOpen::glitter() {
  constexpr double kReachX = 6, kReachY = 3;
  constexpr double kSlowPercent = 70;
  constexpr Range kPace{0.15, 0.25}, kSlow{0, 2}, kFast{0, 4}, kUpward{75, 105};

  const Point at{x + roll_offset(random(), kReachX), y + roll_offset(random(), kReachY)};
  objEffect& glint = create_effect(*this, at.x, at.y, sprSparkle, roll(random(), kPace));
  const double speed = roll(random(), set_chance(random(), kSlowPercent, kSlow, kFast));
  glint.set_motion(speed, roll(random(), kUpward));
}

}  // namespace corvaleth
