/*
 * Plays the cut-in before a boss fight as a chain of four phases. create() finds the boss, keeps a
 * picture of the last frame and puts the other instances to sleep; step() then moves the bands,
 * and their position decides when the next phase starts. An alarm ends the hold, and the fade ends
 * in destroy(), whose on_destroy() wakes the room and lets the level continue the conversation.
 * The drawing shares y_move, effect_alpha and jolt, which step() updates.
 */
#include "core/flow/boss_effect.h"

#include <algorithm>
#include <array>

#include "catalog/fonts.h"
#include "catalog/sprites/flow.h"
#include "catalog/sprites/hero.h"
#include "core/effects/shake.h"
#include "core/flow/boss.h"
#include "core/flow/level.h"
#include "core/helpers/approach.h"
#include "core/helpers/drawing.h"
#include "core/localization.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

// In the order of the worlds.
constexpr std::array<CutIn, kWorlds> kCutIns{{
    {{255, 0, 0}, {255, 160, 64}, 882, 6, 0, {-20, -10}, sndBossRoar},
    {{0, 0, 255}, {0, 128, 128}, 883, 6, 0, {-30, -45}, sndFireWispCry},
    {{128, 128, 0}, {128, 128, 128}, 884, 6, 0, {-10, -20}, sndRockGolemCry},
    {{0, 255, 0}, {192, 192, 192}, 885, 6, 0, {-40, -25}, sndWindWispCry},
    {{0, 128, 0}, {0, 255, 0}, 887, 4, 7, {15, -10}, sndMinotaurCry},
    {{0, 128, 128}, {64, 64, 64}, 886, 6, 8, {105, -12}, sndSlugCry},
    {{0, 255, 255}, {0, 0, 255}, 888, 6, 7, {-20, 10}, sndIceGolemCry},
    {{128, 0, 128}, {255, 0, 255}, 889, 5, 1, {-35, -30}, sndImpCry},
    {{0, 128, 0}, {0, 255, 0}, 890, 5, 3, {10, 25}, sndElaniofCry},
}};

// The bands' goal in each phase. They turn before they reach the first two.
constexpr std::array<double, 4> kBandGoals{240, 100, 100, 0};
// The bands ease toward 240 and turn at 225, then ease toward 100 and count as settled below 115.
// Each threshold must lie short of its goal, or an easing that slows near the goal could hold up
// the phase for long.
constexpr double kBandsClosed = 225;
constexpr double kBandsSettled = 115;
constexpr double kBandEase = 0.1;
constexpr double kBandOverhang = 300;
constexpr double kBandTilt = 10;
constexpr double kLowerBandGap = 170;
constexpr double kLowerBandViews = 1.5;

constexpr int kFadeAlarm = 0;
constexpr int kHoldSteps = 150;
constexpr Shake kShake{20, 2, 5};
// Below zero, so that the alpha really crosses 0 and ends the effect instead of creeping toward
// it.
constexpr double kFadeGoal = -0.3;
constexpr double kFadeEase = 0.05;

constexpr int kWashCell = 8;
constexpr double kTitleMargin = 5;
constexpr double kBossFromRight = 70;
constexpr double kHeroFromLeft = 50;
constexpr double kFiguresFromBottom = 40;
constexpr double kFiguresExtraAlpha = 0.1;
constexpr double kHeroScale = 4;

// Takes the first world in table order whose boss exists, or null if there is none.
const WorldInfo* world_of_present_boss(const World& world) {
  const auto found = std::find_if(kWorldTable.begin(), kWorldTable.end(),
                                  [&](const WorldInfo& info) { return world.exists(info.boss); });
  return found == kWorldTable.end() ? nullptr : &*found;
}

}  // namespace

void objBossEffect::create() {
  const WorldInfo* info = world_of_present_boss(world());
  // With look still null, on_destroy() returns early: nothing was put to sleep, so there is
  // nothing to wake and no conversation to continue.
  if (!info) return destroy();

  // World numbers start at 1, so world 1 uses row 0. The rows must keep the order of the worlds.
  look = &kCutIns[info->number - 1];
  const Boss* boss = find_boss(world(), *info);
  boss_sprite = boss ? boss->cut_in_sprite() : world().first(info->boss)->sprite_index;
  boss_name = scr_localization(game(), look->name_text);
  surf = game().frame();
  view_at_start = {game().view().x, game().view().y};
  // Comes last, once the boss has been looked up and the frame kept. draw() shows that frame in
  // place of the sleeping room.
  world().deactivate_all(this);
}

void objBossEffect::step() {
  y_move = smooth_approach(y_move, kBandGoals[number_of(phase)], kBandEase);
  if (phase == Phase::closing && y_move > kBandsClosed) {
    phase = Phase::settling;
    scr_play_sfx_loud(game(), look->cry);
  } else if (phase == Phase::settling && y_move < kBandsSettled) {
    phase = Phase::holding;
    // Spawned after the freeze, so the shake runs while the room sleeps.
    screen_shake(*this, kShake);
    set_alarm(kFadeAlarm, kHoldSteps);
  } else if (phase == Phase::fading) {
    effect_alpha = smooth_approach(effect_alpha, kFadeGoal, kFadeEase);
    if (at_most(effect_alpha, 0)) destroy();
  }
  // The cut-in is drawn over the view and would not feel the shake, so the view's shift is
  // measured here and added to the positions of bands, figures and title.
  jolt = {game().view().x - view_at_start.x, game().view().y - view_at_start.y};
}

void objBossEffect::alarm(int /*slot*/) { phase = Phase::fading; }

void objBossEffect::on_destroy() {
  if (!look) return;
  // The room must wake before the level and the boss are looked up.
  world().activate_all();
  objLevel* level = first<objLevel>();
  if (level && world_of_present_boss(world())) level->continue_conversation();
}

void objBossEffect::draw_gui_end(Canvas& canvas) {
  const double height = game().screen().gui.height;
  const bool revealed = phase != Phase::closing;

  if (revealed) draw_wash(canvas);
  // The order makes the layers: the boss covers the upper band, the lower band covers the boss,
  // and the hero stands in front of both.
  draw_band(canvas, y_move, -height);
  if (revealed) draw_boss(canvas);
  // The space between the band edges is height + 170 - 2 * y_move: height - 280 at the turn, where
  // y_move is 225, and height - 30 at rest, where it is 100. Before the tilt, a negative space
  // means that the bands overlap.
  draw_band(canvas, height + kLowerBandGap - y_move, height * kLowerBandViews);
  if (revealed) {
    canvas.sprite(sprAdventurerAttack, 0, jolt.x + kHeroFromLeft, jolt.y + height - kFiguresFromBottom,
                  {.xscale = kHeroScale, .yscale = kHeroScale, .alpha = effect_alpha + kFiguresExtraAlpha});
  }
}

// The first colour lies in the top left and bottom right corners, the second in the other two.
void objBossEffect::draw_wash(Canvas& canvas) const {
  const Size gui = game().screen().gui;
  for (int row = 0; row < gui.height; row += kWashCell) {
    for (int column = 0; column < gui.width; column += kWashCell) {
      const double left = column, top = row;
      const double across = left / gui.width, down = top / gui.height;
      // The weight is 0 in the top left, 1 in the top right, 0.5 in the middle and 0 again toward
      // the bottom right.
      const Colour colour = mix(look->col1, look->col2, across * (1 - down) + down * (1 - across));
      canvas.rectangle({left, top, left + kWashCell - 1, top + kWashCell - 1}, {colour, effect_alpha});
    }
  }
}

// A negative height reaches upward from `y`.
void objBossEffect::draw_band(Canvas& canvas, double y, double height) const {
  canvas.sprite(sprBlackPixel, 0, jolt.x - kBandOverhang, jolt.y + y,
                {.xscale = game().screen().gui.width + 2 * kBandOverhang,
                 .yscale = height,
                 .angle = kBandTilt,
                 .colour = kBlack});
}

void objBossEffect::draw_boss(Canvas& canvas) const {
  const Size gui = game().screen().gui;
  // The negative xscale mirrors the boss to face the hero. An offset of {-20, -10} puts it 90 from
  // the right edge and 50 from the bottom.
  canvas.sprite(boss_sprite, look->boss_index, jolt.x + gui.width - kBossFromRight + look->boss_offset.x,
                jolt.y + gui.height - kFiguresFromBottom + look->boss_offset.y,
                {.xscale = -look->sprite_scale,
                 .yscale = look->sprite_scale,
                 .alpha = effect_alpha + kFiguresExtraAlpha});
  // Last, or a horn or a wing would hide the end of a long title.
  draw_text_outlined(canvas, jolt.x + kTitleMargin, jolt.y + kTitleMargin, boss_name,
                     {.font = font3, .alpha = effect_alpha});
}

}  // namespace corvaleth
