/*
 * The shared mind of the walking melee foes. After the base step, think() patrols, looks for the
 * hero, flinches, chases and strikes, and chooses a picture last. The order matters: chasing and
 * striking read the target, facing and picture left by the parts before them, and the picture
 * chosen now decides whether the next step may chase. A flinch or a busy weapon clears
 * set_sprites, and no new strike starts while it is clear.
 */
#include "foes/walkers/new_enemy.h"

#include "foes/weapons/melee.h"

namespace corvaleth {
namespace {

constexpr int kTurnLockAlarm = 3;
constexpr int kTurnLockSteps = 10;
constexpr double kSameLevel = 20;  // pixels of height
constexpr double kEarshot = 50;
constexpr double kReach = 15;

}  // namespace

void objNewEnemy::create() {
  Walker::create();
  hp = old_hp = maxhp = kind.hp;
  move_speed = roll(random(), kind.move_speed);
  jump_height = kind.jump_height;
  melee_weapon = &arm<objEnemyMelee>(*this, kind.damage);
  if (!kind.cries.empty()) snd_die = random().choose(kind.cries);
}

bool objNewEnemy::set_value(const RoomValue& value) {
  return value.assign("sight_distance", sight_distance) || value.assign("min_gold", gold.least) ||
         value.assign("max_gold", gold.most) || Walker::set_value(value);
}

void objNewEnemy::on_destroy() {
  objEnemy::on_destroy();
  if (pictures.die != SpriteId::none) leave_body(*this, pictures.die, gold);
}

void objNewEnemy::animation_end() {
  // The hurt picture is still showing here. Setting the flag lets choose_picture() replace it
  // through show_motion(), which ends the flinch.
  if (flinching()) set_sprites = true;
}

void objNewEnemy::alarm(int slot) {
  if (slot != kFullHealthAlarm) return;
  hp = old_hp = maxhp = scaled_by_difficulty(hp);
}

void objNewEnemy::end_step() {
  objEnemy::end_step();
  if (!destroyed()) think(Temper::steady);
}

void objNewEnemy::think(Temper temper) {
  if (steers()) patrol(temper);

  const Instance* hero = world().first(type::objPlayer);
  if (hero) {
    look_for(*hero);
    if (flinch_if_hurt(1)) {
      set_sprites = false;
      // A blow gives the hero away even when he stands behind it or out of range.
      target = type::objPlayer;
    }
    // Read after the flinch, which may have changed the picture. A steady foe thus neither chases
    // nor strikes in mid-air.
    const bool running = sprite_index == pictures.run;
    if (running) chase(*hero, temper);
    if (running || temper == Temper::restless) strike_within(kReach, *hero);
  }
  choose_picture(hero);
}

bool objNewEnemy::may_turn() {
  if (alarm_running(kTurnLockAlarm)) return false;
  // A yes also starts the lock of 10 steps, so ask only when a turn is wanted, as the last
  // condition.
  set_alarm(kTurnLockAlarm, kTurnLockSteps);
  return true;
}

void objNewEnemy::patrol(Temper temper) {
  const bool barred = is_at_end_of_beat() || (temper == Temper::restless && marker_ahead(0));
  if (barred && may_turn()) turn_round();
  move_x = facing;
}

void objNewEnemy::look_for(const Instance& hero) {
  const auto is_near = [this](const Instance& other, double range) {
    return distance_to(other) < range && std::abs(other.y - y) < kSameLevel;
  };
  const bool in_view = faces(hero) && is_near(hero, sight_distance);
  if (!in_view && !target.is_set()) return;

  // Once it has a target it need not face the hero, but it loses him as soon as something blocks
  // the line.
  if (!has_clear_line_to(hero)) {
    target = nullptr;
  } else if (in_view) {
    // The loop meets this foe too, at distance 0, and that is how it gets its own target.
    for (objNewEnemy* comrade : all<objNewEnemy>()) {
      if (!is_near(*comrade, kEarshot)) continue;
      comrade->target = type::objPlayer;
      comrade->sight_distance = sight_distance;
    }
  }
}

void objNewEnemy::chase(const Instance& hero, Temper temper) {
  constexpr double kAimLead = 10;

  if (const Instance* prey = target.get(world())) {
    move_factor = kChaseFactor;
    // At x 100 and facing right, it turns left once its prey is at 110 or less; facing left, it
    // turns right once he is past 90.
    if (may_turn()) facing = prey->x > x + kAimLead * facing ? 1 : -1;
  } else if (temper == Temper::steady || distance_to(hero) >= sight_distance) {
    return;
  }
  cross_gap();
  drop_toward(hero);
  if (climb_toward(hero) && may_turn()) facing = -facing;
}

// At the brink, it leaps if there is anything to land on, and else gives up the chase.
void objNewEnemy::cross_gap() {
  constexpr Point kBrink{25, 2};
  constexpr double kNearest = 16, kFarthest = 64, kRise = 32;
  constexpr double kSlopeRange = 50;

  // Ground 25 pixels ahead and 2 down means there is no gap to deal with.
  if (meets_at(kBrink.x * facing, kBrink.y, type::objBlock)) return;

  const Rectangle ahead{x + kNearest * facing, y - kRise, x + kFarthest * facing, y + kRise};
  const Rectangle below{x - kSlopeRange, y, x + kSlopeRange, y + kSlopeRange};
  if (any_in(ahead, type::objBlock) || any_in(below, type::objMainSlope) ||
      any_in(below, type::objMainSlopeRight)) {
    move_jump = 1;
    hsp = kChaseFactor * move_speed * facing;
  } else {
    facing = -facing;
    target = nullptr;
  }
}

void objNewEnemy::strike_within(double reach, const Instance& hero) {
  constexpr int kEagerness = 5;  // up to this many pixels more

  // A reach of 15 becomes 15 to 20, rolled afresh at each try, so foes side by side need not
  // strike together.
  if (distance_to(hero) >= reach + random().integer(0, kEagerness)) return;
  if (!can_melee || !set_sprites || !melee_weapon) return;
  melee_weapon->press = true;
  target = world().nearest(type::objPlayer, x, y);
}

void objNewEnemy::choose_picture(const Instance* hero) {
  constexpr double kListeningPace = 0.3;

  if (flinching()) {
    move_x = 0;
  } else {
    set_sprites = true;
  }
  // Comes after the flinch test so that a busy weapon has the last word and keeps its picture.
  if (weapon_busy()) set_sprites = false;
  if (set_sprites) show_motion();

  const bool striking = sprite_index == pictures.attack;
  if (striking) hsp = 0;
  if (hero && (striking || (sprite_index != pictures.run && target.is(type::objPlayer)))) face(*hero);
  // Talk overrides whatever was chosen above, and the idle picture also keeps the next step from
  // chasing.
  if (people_talk()) show(pictures.idle, kListeningPace);
}

}  // namespace corvaleth
