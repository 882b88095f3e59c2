#include "catalog/sprites/hero.h"
#include "core/combat/explosions.h"
#include "core/effects/effect.h"
#include "core/globals.h"
#include "core/hero/adventurer.h"
#include "core/hero/bow.h"
#include "core/hero/stats.h"
#include "core/hero/sword.h"
#include "core/save/save.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr double kCompanionStart = 50;  // to his left and above him
constexpr double kFallShare = 3;        // the worst fall costs one such part of his health

// Steps for which he stays untouchable afterwards.
constexpr int kAfterDash = 10;
constexpr int kAfterPlunge = 30;

constexpr double kPlungeSpeed = 6;
constexpr double kPlungeRate = 0.5;
constexpr int kMovingBlockReach = 8;

constexpr double kRopeBehindReach = 70;
constexpr double kRopePush = 0.15;  // degrees a step, for each pixel of speed
constexpr double kMostRopePush = 2;
constexpr double kSwingRate = 0.1;
constexpr std::array kGrabs{sndGrab1, sndGrab2, sndGrab3, sndGrab4};
constexpr std::array kCreaks{sndRopeScreech, sndRopeScreech2, sndRopeScreech3, sndRopeScreech4};

// A swing draws him toward a foe that is this near and no nearer.
constexpr double kLungeFrom = 64, kLungeUntil = 20;
constexpr double kLungeEase = 30;
constexpr double kFastestLunge = 2;
constexpr std::array kLungeFrames{3.0, 9.0, 14.0};  // and less than a frame either way

constexpr int kChargeShows = 10;
constexpr int kFlashPeriod = 5;
constexpr int kCuePeriod = 60;
constexpr SpriteStyle kDashStreaks{.xscale = 2, .yscale = 2, .alpha = 0.7};
constexpr double kBarHalfWidth = 4, kBarHeight = 21, kBarLead = 2;
constexpr Colour kBarEmpty{0, 255, 255}, kBarFull{0, 128, 128};
constexpr double kBowBurstLag = 2;

}  // namespace

// ---- Stats and weapons.

void objAdventurer::equip() {
  const Save save(game());
  const HeroStats stats = saved_stats(game());
  hp = max_hp = stats.max_hp;
  spikes_damage = stats.spikes_damage;
  fall_damage = max_hp / kFallShare;
  invincible_when_hit = false;
  dash_damage = stats.dash_damage;
  dash_cooldown_time = stats.cooldown;
  magnet = save.get(save_key::magnet);
  set_alarm(kDifficultyAlarm, 1);

  spawn(type::objSoulLight, x - kCompanionStart, y - kCompanionStart);
  melee_weapon = &spawn<objAdventurerSword>(x, y);
  melee_weapon->parent = this;
  melee_weapon->damage = stats.sword_damage;
  if (save.get(save_key::bow_unlocked)) give_bow().damage = stats.arrow_damage;
}

void objAdventurer::alarm(int slot) {
  if (slot == kVulnerableAlarm) can_damage = true;
  if (slot == kDifficultyAlarm) apply_difficulty();
}

void objAdventurer::apply_difficulty() {
  constexpr std::array kSpikeShares{0.25, 0.5};  // of his health, on the easy difficulties
  const auto difficulty = static_cast<std::size_t>(global(game()).difficulty);
  if (difficulty >= kSpikeShares.size()) return;

  fall_damage = 0;
  invincible_when_hit = true;
  spikes_damage = max_hp * kSpikeShares[difficulty];
}

objAdventurerSword* objAdventurer::sword() const {
  return melee_weapon ? melee_weapon->as<objAdventurerSword>() : nullptr;
}

objAdventurerBow* objAdventurer::bow() const {
  return ranged_weapon ? ranged_weapon->as<objAdventurerBow>() : nullptr;
}

objAdventurerBow& objAdventurer::give_bow() {
  if (ranged_weapon) {
    ranged_weapon->interrupt();
    ranged_weapon->destroy();
  }
  auto& weapon = spawn<objAdventurerBow>(x, y);
  weapon.parent = this;
  ranged_weapon = &weapon;
  return weapon;
}

void objAdventurer::request_attack() {
  if (melee_weapon) melee_weapon->press = true;
}

bool objAdventurer::is_busy(const Ref<objWeapon>& weapon) { return weapon && weapon->busy; }

bool objAdventurer::has_hands_free() const {
  return state != State::rope_swing && state != State::ledge_hang;
}

bool objAdventurer::may_use_sword() const {
  return melee_weapon && has_hands_free() && state != State::wall_slide && state != State::dash &&
         !is_busy(ranged_weapon);
}

// A conversation keeps a draw or a charge waiting, and lets it go as it ends.
void objAdventurer::drop_lost_hold(HeroWeapon& weapon) const {
  if (!weapon.hold && !weapon.release && !exists(type::obj_textbox)) weapon.cancel_hold();
}

void objAdventurer::use_sword() {
  objAdventurerSword* weapon = sword();
  if (!weapon) return;

  if (may_use_sword()) {
    if (wish.attack.pressed && jumps != kAirJumpUsed) {
      request_attack();
    } else if (wish.attack.pressed && weapon->jump_attack_unlocked && special_is_ready()) {
      start_cooldown();
      state = State::jump_attack;
      become_untouchable();
    }
    weapon->hold |= wish.attack.held;
    weapon->release |= wish.attack.released;
  }
  drop_lost_hold(*weapon);
}

void objAdventurer::use_bow() {
  objAdventurerBow* weapon = bow();
  if (!weapon) return;

  if (has_hands_free() && !is_busy(melee_weapon)) {
    if (wish.bow.released) {
      weapon->release = true;
    } else if (wish.bow.held) {
      weapon->hold = true;
      weapon->press = wish.bow.pressed;
      aim(*weapon);
    }
  }
  drop_lost_hold(*weapon);
}

// The bow points to the side held, or the way he faces (a pad's push the other way turns him). The
// keyboard's arrow for the other side, held as well, turns him about and levels the bow.
void objAdventurer::aim(objAdventurerBow& weapon) {
  const bool aims_left = wish.left || (facing < 0 && (!wish.right || wish.keyboard_right));
  const int side = aims_left ? -1 : 1;
  const bool turned_about = aims_left ? wish.keyboard_right : wish.keyboard_left;
  facing = turned_about ? -side : side;
  const int tilt = turned_about ? 0 : wish.up ? -1 : wish.down;
  weapon.aim_direction = round_int(point_direction(0, 0, facing, tilt));
}

// ---- The rope.

// A phone has no button for the rope, so in the air beneath one the attack buttons grab it.
void objAdventurer::assist_rope() {
  if (ground || !RopeSwing::anchor_in_reach(*this)) return;

  const Keyboard& keyboard = input().keyboard();
  const auto divert = [&](Key key, ButtonState& button) {
    wish.interaction.pressed |= keyboard.held(key);
    wish.interaction.released |= keyboard.released(key);
    button.held &= !keyboard.held(key);
    button.pressed &= !keyboard.pressed(key);
    button.released &= !keyboard.released(key);
  };
  const KeyBindings touch_keys;
  divert(touch_keys.melee, wish.attack);
  divert(touch_keys.ranged, wish.bow);
}

void objAdventurer::grab_rope() {
  const Instance* anchor = RopeSwing::anchor_in_reach(*this);
  if (!anchor || (anchor->x - x) * facing <= -kRopeBehindReach) return;

  facing = x >= anchor->x ? -1 : 1;
  const double push = kRopePush * (std::abs(hsp) + std::abs(vsp)) * facing;
  rope.attach({anchor->x, anchor->y}, {x, y}, std::min(kMostRopePush, push));
  hsp = vsp = 0;
  interrupt_weapons();
  state = State::rope_swing;
  scr_play_sfx(*this, random().choose(kGrabs));
  scr_play_sfx(*this, random().choose(kCreaks));
}

void objAdventurer::swing_on_rope(int facing_before) {
  const Point next = rope.swing(wish.sideways());
  hsp = next.x - x;
  vsp = next.y - y;

  if (wish.jump.pressed || wish.interaction.released) {
    jumps = 1;
    state = State::normal;
    can_move = true;
  }

  if (wish.sideways() != 0) facing = wish.sideways();
  const auto plays = [this](SoundId sound) { return game().audio().is_playing(sound); };
  if (facing != facing_before && std::none_of(kCreaks.begin(), kCreaks.end(), plays)) {
    scr_play_sfx(*this, random().choose(kCreaks));
  }
  show(sprAdventurerSwing, kSwingRate * (hsp + vsp));
}

// ---- The jump attack, the dash and the lunge.

void objAdventurer::plunge() {
  show(sprAdventurerJumpAttack, kPlungeRate);
  hsp = 0;
  vsp = std::max(vsp, 0.0);  // a rise would lift him off the floor in every step, and he would never land
  if (!meets_at(0, 1, type::objBlock) && !meets_at(0, kMovingBlockReach, type::objSolidMoving)) {
    // Pixel by pixel, so that he stops on the floor and not in it.
    while (y < yprevious + kPlungeSpeed && !meets_at(0, 1, type::objBlock)) y += 1;
    y = std::min(y, yprevious + kPlungeSpeed);
    return;
  }
  state = State::normal;
  set_alarm(kVulnerableAlarm, kAfterPlunge);
  spawn<objSwordExplosion>(x, y).parent = this;
}

void objAdventurer::become_untouchable() {
  can_damage = false;
  untouchable_move = true;
}

void objAdventurer::end_dash() {
  if (state == State::dash) state = State::normal;
  can_move = true;
  set_alarm(kVulnerableAlarm, kAfterDash);
}

void objAdventurer::finish_abilities() {
  if (dash_cooldown > 0) --dash_cooldown;
  if (sprite_index == sprAdventurerAttack) step_away_from(type::objBlock, kLeftSide);
  if (is_busy(melee_weapon)) lunge();
  if (state != State::rope_swing) rope.retract();
  if (state == State::dash && sprite_index != sprAdventurerDash) end_dash();

  // However the move ended, a rope or a door included, he must become touchable again.
  if (untouchable_move && state != State::dash && state != State::jump_attack) {
    untouchable_move = false;
    if (!alarm_running(kVulnerableAlarm)) set_alarm(kVulnerableAlarm, kAfterDash);
  }
}

void objAdventurer::lunge() {
  const auto shows = [this](double frame) { return less(std::abs(image_index - frame), 1); };
  if (std::none_of(kLungeFrames.begin(), kLungeFrames.end(), shows)) return;

  const Instance* foe = world().nearest(type::objEnemy, x, y);
  const double ahead = foe ? (foe->x - x) * facing : 0;
  if (ahead > kLungeUntil && ahead <= kLungeFrom) nudge(facing * std::min(kFastestLunge, ahead / kLungeEase));
}

// ---- Drawing.

// A conversation holds a charge still, and one held at a cue would chime in every step.
bool objAdventurer::is_cue(int charge) const {
  const bool due = charge == kFullCharge || (charge > kFullCharge && charge % kCuePeriod == 0);
  return due && !exists(type::obj_textbox);
}

void objAdventurer::draw(Canvas& canvas) {
  bool flash = false;
  for (const int charge : {dash_charge, bow_special_charge}) {
    if (charge <= kChargeShows) continue;
    can_move = false;
    flash |= charge % kFlashPeriod == 0;
  }
  if (dash_charge > kChargeShows) objWeapon::pose(*this, sprAdventurerAttack, 0);

  rope.draw(canvas, {x, y}, rope_index);
  draw_creature(canvas, flash || white > 0);
  if (state == State::dash) {
    SpriteStyle streaks = kDashStreaks;
    streaks.xscale *= facing;
    canvas.sprite(sprDashEffect1, image_index, x, y, streaks);
  }
  if (dash_cooldown > 0) draw_cooldown(canvas);

  if (is_cue(dash_charge)) {
    create_effect(*this, x, y, sprDashReady, 1);
  } else if (is_cue(bow_special_charge)) {
    create_effect(*this, x - kBowBurstLag * facing, y, sprBowReady, 1);
  }
}

void objAdventurer::draw_cooldown(Canvas& canvas) const {
  const double done = std::max(0.0, 1 - static_cast<double>(dash_cooldown) / dash_cooldown_time);
  const double left = x + kBarLead * facing - kBarHalfWidth;
  const double top = y - kBarHeight;
  canvas.rectangle({left, top, left + 2 * kBarHalfWidth, top}, {kWhite});
  canvas.rectangle({left, top, left + 2 * kBarHalfWidth * done, top}, {mix(kBarEmpty, kBarFull, done)});
}

}  // namespace corvaleth
