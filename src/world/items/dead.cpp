/*
 * Carries a corpse from its settle alarm to the dust, and for a boss runs the triumph around it.
 * The maker fills in sprite and flags after create, so boss_death looks the sprite up in a table
 * whenever it is asked. If a row matches, the alarm begins the triumph, end_step runs it by the
 * steps left in expiry, draw_gui_end shows its tint and title, and on_destroy ends it. Heroes are
 * held from the alarm on, so a boss's corpse must go through on_destroy to free them.
 */
#include "world/items/dead.h"

#include <array>

#include "catalog/fonts.h"
#include "catalog/rooms.h"
#include "catalog/sprites/core.h"
#include "catalog/sprites/corpses.h"
#include "catalog/sprites/hero.h"
#include "core/coop/coop_hooks.h"
#include "core/flow/control.h"
#include "core/globals.h"
#include "core/helpers/drawing.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "platform/clock.h"
#include "world/debris/piece.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

// What the end of one boss is like.
struct BossDeath {
  SpriteId sprite;
  int title;  // text id
  Colour tint;
  std::array<TypeId, 2> minions{TypeId::none, TypeId::none};
  bool shared_with_kin = false;  // the sprite alone does not tell
  double soul_offset = 20;       // below the origin
  double hp = 10'000;
  bool asks_for_review = false;
};

namespace {

constexpr int kSettleAlarm = 0;
constexpr int kHoldAlarm = 1;
constexpr int kHoldSteps = 20;
constexpr int kTriumphSteps = 500;

constexpr std::array kBossDeaths{
    BossDeath{.sprite = sprFireGolemDie, .title = 855, .tint = {255, 160, 64}},
    BossDeath{.sprite = sprFireWispDie,
              .title = 856,
              .tint = {255, 255, 0},
              .shared_with_kin = true,
              .soul_offset = 0},
    BossDeath{.sprite = sprRockGolemDie,
              .title = 857,
              .tint = {128, 128, 0},
              .minions = {type::objRockGolemEarthWisp, TypeId::none},
              .asks_for_review = true},
    BossDeath{.sprite = sprWindWispDie,
              .title = 858,
              .tint = {192, 192, 192},
              .minions = {type::objWindWispSpawn, TypeId::none},
              .shared_with_kin = true,
              .soul_offset = 0},
    BossDeath{.sprite = sprMinotaurDie, .title = 859, .tint = {128, 0, 0}, .hp = 1e17},
    BossDeath{.sprite = sprSlugDie,
              .title = 860,
              .tint = {0, 255, 0},
              .minions = {type::objSlug, TypeId::none},
              .shared_with_kin = true,
              .asks_for_review = true},
    BossDeath{.sprite = sprIceGolemDie,
              .title = 861,
              .tint = {0, 255, 255},
              .minions = {type::objIceGolemWaterWisp, type::objIceGolemPhantomKnight}},
    BossDeath{.sprite = sprImpDie,
              .title = 862,
              .tint = {128, 0, 128},
              .minions = {type::objOculothoraxExecutioner, TypeId::none}},
    BossDeath{.sprite = sprNecromancerDie,
              .title = 863,
              .tint = {48, 24, 86},
              .minions = {type::objElaniofProjectile, TypeId::none},
              .asks_for_review = true},
};

// A slow device gets fewer particles.
double spare_frames(Game& game) { return game.platform().clock.uncapped_frame_rate() - kStepsPerSecond; }

}  // namespace

void objDead::create() {
  objEntity::create();
  image_speed = 0.6;
  x_bounce = y_bounce = 0.5;
  hp = 100;
  tint_in_last_arena(*this, kPhantomAlpha);
  // The sprite and the boss flag are set only after create, as in leave_corpse, so the search for
  // a boss waits for this alarm.
  set_alarm(kSettleAlarm, 1);
}

const BossDeath* objDead::boss_death() const {
  for (const BossDeath& death : kBossDeaths) {
    // The slug's sprite alone finds nothing, since its small kin share it: boss must be true too.
    // The fire golem's sprite is enough.
    if (death.sprite == sprite_index && (boss || !death.shared_with_kin)) return &death;
  }
  return nullptr;
}

void objDead::alarm(int slot) {
  if (slot == kSettleAlarm) {
    // These two are no phantoms.
    if (sprite_index == sprNecromancerDie || sprite_index == sprAdventurerDie) {
      // Undoes the tint that create may have given before the sprite was known.
      image_blend = kWhite;
      image_alpha = 1;
    }
    const BossDeath* death = boss_death();
    if (!death) return;
    begin_triumph(*death);
  }
  // Weapons give the hero back his legs, so he must be held again and again.
  let_heroes_move(false);
  // Each firing arms the next, so a boss's corpse renews the hold every 20 steps for as long as it
  // lasts. A common corpse has returned above and never gets here.
  set_alarm(kHoldAlarm, kHoldSteps);
}

void objDead::animation_end() {
  image_speed = 0;
  image_index = image_number() - 1;
  if (!flying_enemy) return;
  if (!boss) {
    destroy();
  } else if (sprite_index != sprImpDie) {
    // Unseen, but not destroyed: the triumph still needs the corpse to count expiry down.
    drawsprite = false;
  }
}

void objDead::end_step() {
  if (flying_enemy) {
    objEntity::end_step();
  } else if (!meets_at(0, 1, type::objBlock)) {
    y += 1;
  }
  if (--expiry < 0) destroy();
  if (destroyed()) return;

  // Until the settle alarm has fired, expiry is still 100 or less, which run_triumph would take
  // for the fading half and push the tint below zero.
  if (const BossDeath* death = boss_death(); death && !alarm_running(kSettleAlarm)) run_triumph(*death);
  if (!drawsprite) {
    x = xprevious;
    y = yprevious;
  }
}

void objDead::on_destroy() {
  constexpr double kFramesPerSparkle = 10;

  crumble_to_dust();
  if (may_drop_loot()) throw_loot(*this, {min_gold, max_gold});
  if (!is_replayed_removal()) {
    sparkle(*this, std::clamp(round_int(spare_frames(game()) / kFramesPerSparkle), 0, kFullSparkle));
  }
  // Also done for a replayed removal, or the heroes would stay held.
  if (const BossDeath* death = boss_death()) end_triumph(*death);
}

void objDead::draw(Canvas& canvas) {
  if (drawsprite) objEntity::draw(canvas);
}

void objDead::draw_gui_end(Canvas& canvas) {
  constexpr double kTitleStart = -280, kTitleSlide = 240;  // from the middle of the screen
  constexpr double kTintAtRest = 0.1;  // the title has arrived when the tint is this strong

  const BossDeath* death = boss_death();
  if (!death) return;
  canvas.fill({death->tint, effect_alpha});
  if (bosskilled) return;

  const Size screen = game().screen().gui;
  // Slides down as the tint grows: 280 above the middle at 0, 160 above at 0.05, and 40 above from
  // 0.1 on, which takes 75 steps.
  const double drop = kTitleStart + std::min(1.0, effect_alpha / kTintAtRest) * kTitleSlide;
  draw_text_outlined(canvas, screen.width / 2.0, screen.height / 2.0 + drop, text,
                     {.font = global(game()).korean() ? font4_korean : font4,
                      .halign = Horizontal::centre,
                      .valign = Vertical::middle});
}

void objDead::begin_triumph(const BossDeath& death) {
  expiry = kTriumphSteps;
  hp = death.hp;
  text = scr_localization(game(), death.title);
  for (const TypeId minion : death.minions) {
    if (minion != TypeId::none) world().destroy_all(minion);
  }
}

void objDead::run_triumph(const BossDeath& death) {
  constexpr int kLastSoulAt = 200;  // steps left
  constexpr int kStepsPerSoul = 8;
  constexpr double kTintPerStep = 1.0 / 750;

  // Expiry runs from 499 down to 201 here, so about 37 souls rise, one in eight steps on average.
  if (expiry > kLastSoulAt && random().integer(1, kStepsPerSoul) == 1) {
    spawn(type::objSoulBoss, x, y + death.soul_offset);
  }
  // Rises while more than 250 steps are left and falls after that, so the tint peaks near a third
  // and is back at about zero when the corpse goes.
  effect_alpha += sign(expiry - kTriumphSteps / 2.0) * kTintPerStep;
}

void objDead::end_triumph(const BossDeath& death) {
  constexpr int kReviewSteps = 60;

  let_heroes_move(true);

  if (auto* control = first<objControl>(); control && death.asks_for_review)
    control->ask_for_review_in(kReviewSteps);
}

void objDead::let_heroes_move(bool may_move) {
  for (objPlayer* hero : all<objPlayer>()) hero->can_move = may_move;
}

void objDead::crumble_to_dust() {
  constexpr double kFramesForOnePuffAPixel = 100;
  constexpr Range kPuffsAPixel{0.25, 0.75};

  // 50 spare frames give 0.5, so a sprite 64 wide leaves 32 puffs. A slow device still gets a
  // quarter of a puff a pixel.
  const double density =
      std::clamp(spare_frames(game()) / kFramesForOnePuffAPixel, kPuffsAPixel.low, kPuffsAPixel.high);
  crumble(*this, round_int(std::abs(sprite_width()) * density));
}

// A caller that sets boss must do so before the settle alarm, for begin_triumph runs only from
// there.
objDead& leave_corpse(const objEntity& creature, SpriteId death) {
  auto& corpse = creature.spawn<objDead>(creature.x, creature.y);
  corpse.sprite_index = death;
  corpse.mask_index = creature.mask_index;
  corpse.facing = creature.facing;
  return corpse;
}

}  // namespace corvaleth
