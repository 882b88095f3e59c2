/*
 * Plays the intro as a timeline. step() counts steps and seconds, and the cue methods compare that
 * clock with fixed times to change captions, bring on two figures and start fades. Most cues only
 * set a target, such as a caption's alpha or a figure's visibility, and later steps ease toward
 * it. draw() paints the scene, and draw_gui_end() lays the caption band and the screen fade over
 * it. The fade to white ends the intro by saving a flag and going to the town.
 */
#include "story/intro/intro_controller.h"

#include "catalog/fonts.h"
#include "catalog/sprites/story.h"
#include "core/flow/display_manager.h"
#include "core/helpers/approach.h"
#include "core/localization.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "platform/clock.h"

namespace corvaleth {
namespace {

// A caption that is asked for all through a second stays dark until that second ends.
constexpr int kWholeSecond = -1;

struct CaptionCue {
  int second, step;
  int text;
};

constexpr int kOpeningCaption = 618;
constexpr auto kCaptions = std::to_array<CaptionCue>({
    {3, 10, 600},
    {6, 45, 601},
    {12, 15, 602},
    {17, 55, 603},
    {24, 30, 604},
    {28, 40, 605},
    {36, 20, 607},
    {39, 5, 608},
    {42, 25, 609},
    {46, 30, 610},
    {50, 5, 611},
    {54, 35, 612},
    {60, 10, 613},
    {65, 30, 614},
    {70, kWholeSecond, 615},
    {74, kWholeSecond, 616},
    {77, kWholeSecond, 617},
});

bool is_set_smaller(Language language, int caption) {
  return (language == Language::russian && caption == 610) ||
         (language == Language::korean && caption == 613);
}

constexpr double kSmallCaption = 0.9;
constexpr double kCaptionFade = 0.04;
constexpr double kBandHeight = 50;
constexpr double kCaptionReach = 17;  // half of two lines and their margins, which the lowest view must hold
constexpr Colour kBackdrop{34, 32, 52};
constexpr double kFade = 0.01;
constexpr double kFigureEase = 0.02;

constexpr double kPanSpeed = 0.3;
constexpr double kPanEnd = 40;

// The band is laid out for the room's shape, and moves by 100 pixels for each unit of difference.
constexpr double kRoomShape = 11.0 / 7;
constexpr double kWidestDisplay = 13.0 / 6;
constexpr double kBandRise = 100;

// What each step of the harvest does to the necromancer.
constexpr int kStepsPerSoul = 7;  // on average
constexpr double kSwell = 0.0005;
constexpr Point kPull{-1.6, -0.1};
constexpr double kGloom = 0.001;

}  // namespace

// Leaves scale, alpha_speed and moves as they were, so a cue that needs the defaults assigns a new
// Figure first.
void objIntroController::Figure::enter(SpriteId pose, Point from) {
  sprite = pose;
  offset = from;
  alpha = 0;
  shown = true;
}

void objIntroController::Figure::step() {
  // A hidden figure stops easing but still fades out from where it stands.
  if (shown && moves)
    offset = {smooth_approach(offset.x, 0, kFigureEase), smooth_approach(offset.y, 0, kFigureEase)};
  alpha = smooth_approach(alpha, shown ? 1 : 0, alpha_speed);
}

void objIntroController::create() {
  text = localized_label(game(), kOpeningCaption);
  text_change = kCaptions.front().text;
  scr_play_music(game(), sndSongIntro, false);
  spawn(type::objSkipIntro, x, y);
}

void objIntroController::step() {
  // By the view's shape, not the display's: the screen is laid out anew once the room has begun.
  const View& shape = game().view();
  // A view of 13:6 or wider gives (2.167 - 1.571) * 100, which lifts the band by about 59.5
  // pixels.
  ratio = (std::clamp(static_cast<double>(shape.width) / shape.height, kNarrowestAspect, kWidestDisplay) -
           kRoomShape) *
          kBandRise;
  fade_caption();
  // The clock moves before the cues, so all of them see the same time within a step.
  if (++timer == kStepsPerSecond) {
    timer = 0;
    ++seconds;
  }

  necromancer.step();
  if (necromancer.shown && necromancer_souls) draw_in_souls();
  // The flag stays set from second 60 until 83, and the check keeps this to one instance at a
  // time.
  if (zozura_soul && !exists(type::objSoulIntro)) spawn(type::objSoulIntro, x, y);
  zozura.step();

  cue_captions();
  cue_harvest();
  cue_duel();
  cue_waking();

  // Tested before the addition, so the pan ends just past 40, by 0.3 at most.
  if (View& view = game().view(); at_most(view.y, kPanEnd)) {
    view.x = 0;
    view.y += kPanSpeed;
  }
  run_fade();
}

void objIntroController::fade_caption() {
  text_alpha = approach(text_alpha, text_alpha_target, kCaptionFade);
  // The text is swapped only when fully dark, which takes 25 steps from full alpha at 0.04 a step.
  if (!equal(text_alpha, 0)) return;
  text = localized_label(game(), text_change);
  smaller = is_set_smaller(global(game()).language, text_change);
  // A whole-second cue sets this back to 0 later in the same step, so the caption cannot brighten
  // until that second ends.
  text_alpha_target = 1;
}

void objIntroController::draw_in_souls() {
  if (random().integer(1, kStepsPerSoul) == 1) spawn(type::objDarkSoulIntro, x, y);
  necromancer.scale += kSwell;
  necromancer.offset.x += kPull.x;
  necromancer.offset.y += kPull.y;
  alpha2 += kGloom;
}

// ---- The timeline

void objIntroController::cue_captions() {
  for (const CaptionCue& cue : kCaptions) {
    if (cue.step == kWholeSecond ? during(cue.second) : at(cue.second, cue.step)) {
      text_change = cue.text;
      text_alpha_target = 0;
    }
  }
}

// Elaniof empties the empire, and looks through what he has taken.
void objIntroController::cue_harvest() {
  if (during(12) || during(23) || during(32)) transition = Fade::to_black;
  // Entering anew on each step of the second holds the figure transparent at its starting offset;
  // it begins to move when the second is over.
  if (during(13)) necromancer.enter(sprIntroNecromancer1, {200, 0});
  if (during(16)) necromancer_souls = true;
  if (at(24, 35)) {
    necromancer_souls = false;
    world().destroy_all(type::objDarkSoulIntro);
  }
  // Drops the scale and offset that the harvest built up before the next pose enters.
  if (at(24, 40)) necromancer = {};
  if (at(25, 20)) {
    necromancer.enter(sprIntroNecromancer2, {100, 0});
    necromancer.alpha_speed = 0.02;
  }
  if (during(32)) necromancer.shown = false;
}

// Zozura meets him at the gate, and loses.
void objIntroController::cue_duel() {
  if (at(33, 40)) {
    necromancer = {};
    necromancer.enter(sprIntroNecromancer3, {200, 0});
  }
  if (at(36, 30)) zozura.enter(sprIntroHero1, {-200, 0});
  if (during(42) && timer >= 20) {
    transition = Fade::to_black;
    necromancer.shown = zozura.shown = false;
    // With shown cleared, Figure::step() no longer eases the offsets, so these lines alone slide
    // the fading figures, the necromancer left and zozura right, by a pixel a step.
    --necromancer.offset.x;
    ++zozura.offset.x;
  }
  if (during(45)) {
    necromancer.enter(sprIntroNecromancer4, {0, 200});
    zozura.enter(sprIntroHero2, {0, 200});
  }
  if (at(51, 20)) transition = Fade::to_black;
}

// He is left alone, and a light comes on in him.
void objIntroController::cue_waking() {
  if (at(53, 1)) {
    necromancer = {};
    zozura.enter(sprIntroHero2, {30, -75});
    zozura.scale = 1.5;
    // Keeps the offset at 30, -75 instead of easing it to the centre.
    zozura.moves = false;
  }
  if (during(60)) zozura_soul = true;
  if (at(83, 50)) {
    transition = Fade::to_white;
    zozura_soul = false;
  }
}

// Going from clear to black takes 100 steps at 0.01. A fade to black then turns into one from
// black, which ends in idle.
void objIntroController::run_fade() {
  if (transition == Fade::idle) return;
  const double goal = transition == Fade::from_black ? 0 : 1;
  if (!equal(alpha, goal)) {
    alpha = approach(alpha, goal, kFade);
  } else if (transition == Fade::to_black) {
    // Switched while the screen is black, so the change of background is not seen.
    draw_bg = true;
    transition = Fade::from_black;
  } else if (transition == Fade::from_black) {
    transition = Fade::idle;
  } else {
    // This makes the town fade in from white.
    Save(game()).set(save_key::first_game, true);
    game().goto_room(rm_town);
  }
}

// ---- Drawing

void objIntroController::draw(Canvas& canvas) {
  if (draw_bg) canvas.fill({kBackdrop});
  for (const Figure* figure : {&necromancer, &zozura}) {
    if (!greater(figure->alpha, 0)) continue;
    canvas.sprite(figure->sprite, 0, x + figure->offset.x, y + figure->offset.y,
                  {.xscale = figure->scale, .yscale = figure->scale, .alpha = figure->alpha});
  }
  if (necromancer_souls) canvas.fill({kPurple, alpha2});
}

void objIntroController::draw_gui_end(Canvas& canvas) {
  // Black goes under the band and caption, which stay readable through a fade; white is drawn last
  // and covers them too.
  const bool white = transition == Fade::to_white;
  if (!white) canvas.fill({kBlack, alpha});

  const double width = room().width;
  const double lowest_caption = game().screen().gui.height - kCaptionReach;
  // With a room 300 high and a ratio of 20, the caption stands at 255 and the band begins at 230.
  // A GUI only 250 high lifts them to 233 and 216, so that both lines stay in view.
  const double caption_y = std::min(room().height - kBandHeight / 2 - ratio, lowest_caption);
  const double band_top = std::min(room().height - kBandHeight - ratio, caption_y - kCaptionReach);
  canvas.rectangle({0, band_top, width, room().height + kBandHeight}, {kBlack});
  canvas.text(width / 2, caption_y, text,
              {.font = global(game()).korean() ? font3 : font3old,
               .alpha = text_alpha,
               .halign = Horizontal::centre,
               .valign = Vertical::middle,
               .scale = smaller ? kSmallCaption : 1});

  if (white) canvas.fill({kWhite, alpha});
}

}  // namespace corvaleth
