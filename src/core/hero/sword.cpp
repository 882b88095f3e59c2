/*
 * Runs the sword's combination on one step counter, attack, which wield() drives through the
 * kBlows table: first a press is read, then the counter advances, then the pose follows. Presses
 * during the combination only raise blows_asked, since on_press() ignores them. Alongside,
 * on_hold() builds the dash charge, which on_release() spends. Blows and dash both hit through
 * strike(), and interrupt() resets the counters of both.
 */
#include "core/hero/sword.h"

#include "catalog/sprites/hero.h"
#include "core/combat/hit_box.h"
#include "core/save/save.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

// Times are steps into the combination.
struct Blow {
  int asked_after, asked_until;  // a press between these asks for it
  int decided_at;                // the combination ends here if nobody has asked
  int sound_at, lands_at;
  SoundId sound;
  double damage, knockback;  // times the sword's
};

// The first blow needs no asking, as blows_asked starts at 1. A press while attack is 9 to 24 asks
// for the second, 25 to 50 for the third; unasked, the combination ends at 24 or 52. With damage
// 20 the blows carry 20, 40 and 60.
constexpr std::array<Blow, 3> kBlows{{
    {0, 0, 0, 1, 15, sndSwing1, 1, 1},
    {8, 24, 24, 35, 35, sndSwing2, 2, 1},
    {24, 50, 52, 65, 65, sndSwing3, 3, 3},
}};
constexpr int kComboSteps = 80;
constexpr int kBlowLife = 6;
constexpr double kRooted = 0.01;  // his pace during a swing

constexpr int kChargePoseFrom = 8;
constexpr int kDashLife = 40;
constexpr double kDashSpeed = 4;

constexpr Point kBoxHalfSize{8, 11};
constexpr Point kBoxOffset{16, -10};

}  // namespace

void objAdventurerSword::create() {
  damage = 20;
  knockback = 0.5;
  const Save save(game());
  dash_unlocked = save.get(save_key::dash_unlocked);
  jump_attack_unlocked = save.get(save_key::jump_attack_unlocked);
}

void objAdventurerSword::on_press() {
  if (attacking) return;
  attacking = busy = true;
  attack = dash = 0;
}

void objAdventurerSword::on_hold() {
  if (!dash_unlocked) return;
  if (hero().special_is_ready()) ++dash;
  hero().dash_charge = dash;
}

void objAdventurerSword::on_release() {
  if (dash >= objAdventurer::kFullCharge && hero().special_is_ready()) start_dash();
  // Gives back the movement that show_combo() takes while a charge outlasts the combination.
  hero().can_move = true;
  hero().dash_charge = dash = 0;
}

void objAdventurerSword::interrupt() {
  HeroWeapon::interrupt();
  press = hold = release = false;
  attack = 0;
  // on_press() does not reset this, so a combination has to end here or the next would start with
  // blows already asked for.
  blows_asked = 1;
  hero().dash_charge = dash = 0;
  hero().move_factor = 1;
}

void objAdventurerSword::cancel_hold() {
  if (dash > 0) interrupt();
}

void objAdventurerSword::start_dash() {
  interrupt();
  objAdventurer& wielder = hero();
  wielder.start_cooldown();
  wielder.image_index = 0;
  wielder.state = State::dash;
  wielder.hsp = kDashSpeed * wielder.facing;
  scr_play_sfx(*this, sndDash);
  strike(wielder.dash_damage, wielder.dash_knockback, kDashLife);
}

void objAdventurerSword::wield(objEntity& /*wielder*/) {
  if (!attacking) return;
  if (hero().intent().attack.pressed) read_follow_up();
  advance_combo();
  show_combo();
}

void objAdventurerSword::read_follow_up() {
  int number = 0;
  for (const Blow& blow : kBlows) {
    ++number;
    if (attack > blow.asked_after && attack <= blow.asked_until) blows_asked = number;
  }
}

void objAdventurerSword::advance_combo() {
  ++attack;
  int number = 0;
  for (const Blow& blow : kBlows) {
    ++number;
    // Jumping to the last step passes over the remaining blows, since no time in the table equals
    // 80.
    if (attack == blow.decided_at && blows_asked < number) attack = kComboSteps;
    if (attack == blow.sound_at) scr_play_sfx(*this, blow.sound);
    if (attack == blow.lands_at) strike(damage * blow.damage, knockback * blow.knockback, kBlowLife);
  }
}

void objAdventurerSword::show_combo() {
  objAdventurer& wielder = hero();
  if (attack < kComboSteps) {
    // From 8 steps of charge the picture freezes on its start, though the blows go on in time.
    pose(wielder, sprAdventurerAttack,
         dash < kChargePoseFrom ? static_cast<double>(attack) / kComboSteps : 0);
    wielder.move_factor = kRooted;
  } else if (dash > 0) {
    // A held charge keeps the sword posed past the last step until on_release() or cancel_hold()
    // clears dash.
    pose(wielder, sprAdventurerAttack, 0);
    wielder.can_move = false;
  } else {
    interrupt();
  }
}

void objAdventurerSword::strike(double blow_damage, double blow_knockback, int life) {
  objAdventurer& wielder = hero();
  auto& box = spawn<objHitBox>(wielder.x, wielder.y);
  box.width = kBoxHalfSize.x;
  box.height = kBoxHalfSize.y;
  box.x_offset = kBoxOffset.x;
  box.y_offset = kBoxOffset.y;
  box.life = life;
  box.parent = box.stick_to = &wielder;
  box.damage = blow_damage;
  box.knockback = blow_knockback;
}

}  // namespace corvaleth
