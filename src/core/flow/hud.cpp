/*
 * Draws the hero's health, gold and kills and the bar of the foe being fought. Combat code reports
 * foes through the show_ methods, which only set state; the hero's values are instead read from
 * `target` in end_step, where changes start flashes and swelling. The same step then eases the
 * opacities, and draw renders the result in view coordinates. The foe bar exists as long as
 * enemy_target holds a name.
 */
#include "core/flow/hud.h"

#include <fmt/core.h>

#include "catalog/fonts.h"
#include "catalog/sprites/flow.h"
#include "core/flow/foe_names.h"
#include "core/helpers/approach.h"
#include "core/helpers/drawing.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "platform/clock.h"

namespace corvaleth {
namespace {

constexpr double kEase = 0.1;
constexpr double kFoeBarFade = 0.05;
constexpr double kSeeThrough = 0.5;

constexpr int kHealthFlashSteps = 4;
constexpr int kCounterFlashSteps = 2;
// Five gold at once reach the limit of 0.25 a step, three give 0.15, and a single kill is already
// cut to 0.25.
constexpr double kSwellPerGold = 1.0 / 20;
constexpr double kSwellPerKill = 1;
constexpr double kMostSwell = 0.25;  // a step
constexpr double kLargestPanel = 2;
constexpr double kNumberScalesFrom = 1.05;
constexpr int kLongNumber = 10000;

// Both bars have these frames, and their fill lies in this part of the picture.
enum BarFrame { kEmpty, kFill, kFlash };
// The right edge is inclusive: 12 to 111 is a fill of 100 columns, and 6 to 59 one of 54.
constexpr Box kHealthFill{12, 11, 111, 16};
constexpr Box kFoeFill{6, 3, 59, 4};
constexpr double kFoeNameTop = 4;
constexpr double kFoeBarBelowName = 12;
constexpr double kFoeAreaBelowBar = 17;

// From the middle of the view: the panels' centres, and the left edges of the areas that make them fade.
constexpr double kGoldPanel = 65, kKillsPanel = 115;
constexpr double kGoldArea = 50, kKillsArea = 100;
constexpr double kPanelTop = 2;
constexpr Point kNumberOffset{4, 1};

constexpr Colour c_test{255, 160, 64};
constexpr Point kTestLines{3, 16};
constexpr double kTestLineHeight = 14;
constexpr int kFrameRateSteps = 2;

void count_down(int& steps) { steps = std::max(0, steps - 1); }

// `corner` is where the fill's top left corner lies.
void draw_fill(Canvas& canvas, SpriteId bar, Box fill, Point corner, double share, bool flash, double alpha) {
  // Rounding up keeps one column visible for the smallest remaining share. Of 100 columns, a share
  // of 0.355 gives 36, so the right edge becomes 12 + 36 - 1 = 47. A share of 0 leaves no width,
  // and nothing is drawn.
  fill.right = fill.left + ceil_int(fill.width() * std::clamp(share, 0.0, 1.0)) - 1;
  if (fill.width() > 0)
    canvas.sprite_part(bar, flash ? kFlash : kFill, fill, corner.x, corner.y, {.alpha = alpha});
}

}  // namespace

void objHUD::Counter::follow(int now, double swell_per_point) {
  // Counting down before a gain is added gives a new flash its full two steps. Further gains add
  // to what is left.
  count_down(flash);
  if (now > value) {
    // Subtracting as double keeps a large difference from overflowing int.
    const double gain = static_cast<double>(now) - value;
    scale = std::min(kLargestPanel, scale + std::min(kMostSwell, gain * swell_per_point));
    flash += kCounterFlashSteps;
  }
  // A loss, such as gold that is spent, is taken over without flash or swelling.
  value = now;
  // Runs on each call, gain or not, so the panel always works its way back to its normal size.
  scale = smooth_approach(scale, 1, kEase);
}

void objHUD::create() { spawn(type::objPause, x, y); }

void objHUD::scr_get_enemy_name(TypeId foe) {
  if (const std::optional<int> text = foe_name_text(foe)) enemy_target = scr_localization(game(), *text);
  // Set even when the type has no name, because show_dead_foe compares types and not names.
  enemy_object = foe;
}

void objHUD::show_hurt_foe(TypeId foe, double fraction) {
  scr_get_enemy_name(foe);
  // The name is set before this exit, so a foe killed by its first blow is still named while its
  // empty bar fades.
  if (at_most(fraction, 0)) return drain_foe_bar();
  enemyhp_scale = fraction;
  enemy_hp_dissapear = false;
  enemy_hp_flash = kHealthFlashSteps;
}

void objHUD::show_dead_foe(TypeId foe) {
  if (enemy_object == foe) drain_foe_bar();
}

void objHUD::show_foe(std::string name, double fraction) {
  enemy_target = std::move(name);
  if (at_most(fraction, 0)) return drain_foe_bar();
  enemyhp_scale = fraction;
  enemy_hp_dissapear = false;
}

void objHUD::drain_foe_bar() {
  enemyhp_scale = 0;
  enemy_hp_dissapear = true;
  // A bar that had faded out entirely must be made visible again, or the next fade_panels would
  // find 0 and drop the name before anyone saw it. A bar that is still partly visible fades on
  // from where it is.
  if (at_most(alpha4, 0)) alpha4 = 1;
}

void objHUD::end_step() {
  // Both flashes count down before follow_hero may lengthen the hero's, so a fresh one lasts its
  // full four steps.
  count_down(hp_flash);
  count_down(enemy_hp_flash);
  follow_hero();
  // The timer goes 2, 1, 0 and then below zero, so the frame rate is read afresh on every third
  // step and the number stays legible.
  if (--fps_timer < 0) {
    fps_round = round_int(game().platform().clock.uncapped_frame_rate());
    fps_timer = kFrameRateSteps;
  }
  fade_panels();
}

void objHUD::follow_hero() {
  const objPlayer* hero = target.get();
  // Without a hero the health bar empties, while max_hp, gold and kills keep their last values.
  const double health = hero ? hero->hp : 0;
  // Healing flashes the bar as damage does, and so does the first step with a hero, since hp
  // starts at 0.
  if (!equal(health, hp)) hp_flash += kHealthFlashSteps;
  hp = health;
  if (hero) max_hp = hero->max_hp;
  gold.follow(hero ? hero->gold : gold.value, kSwellPerGold);
  kills.follow(hero ? hero->kills : kills.value, kSwellPerKill);
}

void objHUD::fade_panels() {
  const SpriteBank& sprites = game().sprites();
  const double middle = game().view().width / 2.0;
  const auto area = [&](SpriteId picture, double left, double top) {
    return Rectangle{left, top, left + sprites[picture].width, top + sprites[picture].height};
  };

  alpha = faded_for_creatures(alpha, area(sprHealthBar, 0, 0));
  gold.alpha = faded_for_creatures(gold.alpha, area(sprGoldPanel, middle + kGoldArea, kPanelTop));
  kills.alpha = faded_for_creatures(kills.alpha, area(sprGoldPanel, middle + kKillsArea, kPanelTop));

  if (enemy_hp_dissapear) {
    alpha4 = smooth_approach(alpha4, 0, kFoeBarFade);
    // Dropping the name is what stops the drawing. The test is for exactly 0, so it relies on
    // smooth_approach arriving there and not merely coming close.
    if (alpha4 == 0) enemy_target.reset();
  } else {
    Rectangle foe_area = area(sprEnemyHealth, middle - sprites[sprEnemyHealth].width / 2.0, 0);
    // The bar hangs below the name's picture, so the area is stretched downwards to notice
    // creatures behind it as well.
    foe_area.y2 += kFoeAreaBelowBar;
    alpha4 = faded_for_creatures(alpha4, foe_area);
  }
}

// `area` is measured from the view's corner.
double objHUD::faded_for_creatures(double opacity, Rectangle area) const {
  const View& view = game().view();
  // Creatures live in room coordinates, so the view's corner is added: with the view at x 500, an
  // area from 10 to 60 is searched from 510 to 560.
  const Rectangle in_room{view.x + area.x1, view.y + area.y1, view.x + area.x2, view.y + area.y2};
  return smooth_approach(opacity, any_in(in_room, type::objEntity) ? kSeeThrough : 1, kEase);
}

// Drawn with the room, so that the fade-in covers it.
void objHUD::draw(Canvas& canvas) {
  const View& view = game().view();
  const Size size{view.width, view.height};
  // Moves the canvas to the view's corner for the HUD's own coordinates. The last line of this
  // method must put it back, or whatever is drawn afterwards would be displaced.
  canvas.look_at({0, 0}, size);
  draw_health(canvas);
  // draw_foe_bar reads the name without checking it, so this test has to stay in front.
  if (enemy_target) draw_foe_bar(canvas);
  draw_counter(canvas, gold, sprGoldPanel, kGoldPanel);
  draw_counter(canvas, kills, sprKillsPanel, kKillsPanel);
  if (global(game()).test_mode) draw_test_lines(canvas);
  canvas.look_at({view.x, view.y}, size);
}

void objHUD::draw_health(Canvas& canvas) const {
  canvas.sprite(sprHealthBar, kEmpty, 0, 0, {.alpha = alpha});
  // max_hp is 0 until a hero has been followed; the test avoids dividing by it.
  const double share = max_hp > 0 ? hp / max_hp : 0;
  draw_fill(canvas, sprHealthBar, kHealthFill, {kHealthFill.left, kHealthFill.top}, share, hp_flash > 0,
            alpha);
}

void objHUD::draw_foe_bar(Canvas& canvas) const {
  const double middle = game().view().width / 2.0;
  const double name_y = kFoeNameTop + game().sprites()[sprEnemyHealth].height / 2.0;
  draw_text_outlined(canvas, middle, name_y, *enemy_target,
                     {.font = caption_font(game()),
                      .alpha = alpha4,
                      .halign = Horizontal::centre,
                      .valign = Vertical::middle});

  // The picture's origin is its fill's corner.
  const Point corner{middle - kFoeFill.width() / 2.0, name_y + kFoeBarBelowName};
  canvas.sprite(sprEnemyHealth, kEmpty, corner.x, corner.y, {.alpha = alpha4});
  draw_fill(canvas, sprEnemyHealth, kFoeFill, corner, enemyhp_scale, enemy_hp_flash > 0, alpha4);
}

void objHUD::draw_counter(Canvas& canvas, const Counter& counter, SpriteId panel, double offset) const {
  const Point centre{game().view().width / 2.0 + offset, kPanelTop + game().sprites()[panel].height / 2.0};
  canvas.sprite(panel, 0, centre.x, centre.y,
                {.xscale = counter.scale, .yscale = counter.scale, .alpha = counter.alpha});

  // Gold alone decides: from 10000 on, the kills switch to the small font too, whatever their own
  // count.
  const bool small = gold.value >= kLongNumber;  // both panels, so that they match
  canvas.text(centre.x + kNumberOffset.x, centre.y + (small ? 0 : kNumberOffset.y),
              std::to_string(counter.value),
              {.font = small ? font2 : font0,
               .colour = counter.flash > 0 ? kWhite : kTan,
               .alpha = counter.alpha,
               .halign = Horizontal::centre,
               .valign = Vertical::middle,
               .scale = counter.scale >= kNumberScalesFrom ? counter.scale : 1});
}

// The lines stand at y 16, 30 and 44.
void objHUD::draw_test_lines(Canvas& canvas) const {
  double line_y = kTestLines.y;
  for (const std::string& line :
       {std::to_string(fps_round), fmt::format("Entities: {}", world().count(type::objEntity)),
        fmt::format("Room Speed: {}", kStepsPerSecond)}) {
    draw_text_outlined(canvas, kTestLines.x, line_y, line, {.font = font0, .colour = c_test});
    line_y += kTestLineHeight;
  }
}

}  // namespace corvaleth
