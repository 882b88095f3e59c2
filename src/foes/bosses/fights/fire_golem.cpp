/*
 * Gives Pacer the fire golem's figures, its punched balls and its falling fire, and draws flames
 * over an idle golem. Pacer decides when shoot() and call_down() run: it counts the true results
 * of shoot() towards the end of the volley, and counts a drop for every call of call_down().
 */
#include "foes/bosses/fights/fire_golem.h"

#include "catalog/sprites/bosses.h"
#include "core/combat/explosions.h"
#include "core/sound.h"
#include "foes/weapons/shots.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

constexpr Pace kPace{.run = sprFireGolemRun,
                     .attack = sprFireGolemVolley,
                     .summon = sprFireGolemRain,
                     .speed = 1.4,
                     .run_rate = 1.5,
                     .footfall = sndBossFootstep,
                     .footfall_steps = 20,
                     .crossings = 1,
                     .shots = 4,
                     .bare_box_life = 215,
                     .box_life = 200,
                     .armoured = false};

constexpr int kFirstPunchFrame = 4, kSecondPunchFrame = 7;
constexpr Point kFist{40, 30};
constexpr double kBallSpeed = 3, kBallScale = 1.5;
constexpr double kRainSpeed = 4;
constexpr double kRainMargin = 30;  // from the sides of the room

}  // namespace

FireGolemFight::FireGolemFight(const FireGolemTuning& tuning) : Pacer(kPace), tuning(tuning) {}

void FireGolemFight::create() {
  Pacer::create();
  take_shape(sprFireGolemIdle, 2);
  damage = tuning.damage;
}

bool FireGolemFight::shoot() {
  // True on both punches, so the four shots in kPace take two runs through the volley animation.
  if (!at_frame(kFirstPunchFrame) && !at_frame(kSecondPunchFrame)) return false;

  scr_play_sfx(*this, sndBossCast);
  FoeShot& ball = fire_shot(*this, type::objFireWispProjectile, x + kFist.x * facing, y + kFist.y);
  ball.target = nullptr;
  ball.set_velocity(kBallSpeed * facing, 0);
  ball.image_xscale = ball.image_yscale = kBallScale;
  spawn<objExplosion>(ball.x, ball.y).parent = this;
  return true;
}

void FireGolemFight::call_down() {
  scr_play_sfx(*this, sndBossCast);
  screen_shake(*this, kCastShake);
  // Without a hero the sound and the shake still come but no fire falls. Pacer counts the drop all
  // the same, so the summons can end.
  const std::optional<double> aim = aim_drop();
  if (!aim) return;

  // In a room 400 wide, an aim of 12 becomes 30 and an aim of 395 becomes 370.
  const double column = std::max(kRainMargin, std::min(*aim, room().width - kRainMargin));
  FoeShot& drop = fire_shot(*this, type::objFireWispProjectile, column, tuning.rain_y);
  drop.sprite_index = sprFireBall;
  drop.set_velocity(0, kRainSpeed);
  drop.maxspd = kRainSpeed;
  drop.follow_speed = 0;
  drop.explosion = type::objBigExplosionEnemy;
}

void objBossDrawPart::draw(Canvas& canvas) {
  for (const TypeId kind : {type::objFireGolem, type::objElaniofFireGolem}) {
    const auto* golem = static_cast<const objEnemy*>(world().first(kind));
    // Compared with the golem's own idle sprite, so the flames vanish as soon as it runs, attacks
    // or summons.
    if (!golem || golem->sprite_index != golem->spr_idle || golem->blinked_out()) continue;

    // While the golem flashes from a hit, its flames turn into a white silhouette with it.
    const bool flash = golem->white > 0;
    canvas.sprite(sprFireGolemFlames, golem->image_index, golem->x, golem->y,
                  {.xscale = golem->xscale * golem->facing,
                   .yscale = golem->yscale,
                   .colour = flash ? kWhite : golem->image_blend,
                   .alpha = golem->image_alpha,
                   .silhouette = flash});
  }
}

}  // namespace corvaleth
