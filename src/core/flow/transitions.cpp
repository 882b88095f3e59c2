/*
 * Fades rooms in and out by stepping an alpha and filling the screen with it. The fade-in runs
 * from 1 to 0 and then destroys itself. The ways out share a base that disables the pause button,
 * darkens from 0 and goes to `rm`. Their creator sets `rm` and the speed after spawning them, so
 * `create` can't rely on either.
 */
#include "core/flow/transitions.h"

#include <algorithm>
#include <array>

#include "core/flow/display_manager.h"
#include "core/flow/front_end.h"
#include "core/flow/level_name.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

constexpr double kFadeIn = 0.015;
constexpr double kLevelNameAlpha = 0.55;
constexpr int kLevelWordText = 892;

constexpr double kScreenFade = 0.04;

constexpr int kMusicFadeAlarm = 0;
constexpr int kMusicFadeMilliseconds = 1000;
constexpr std::array kRoomsEnteredInSilence{rm_town, rm_boss_firegolem, rm_boss_firewisp, rm_boss_minotaur};
constexpr double kPlainFadeEnd = 1.2;

constexpr int kVanishAlarm = 0;
constexpr int kPictureRestSteps = 5;
constexpr double kPictureEase = 0.1;
constexpr double kPictureNearlyAtRest = 1.25;
constexpr int kLastWorldLeftAfterDeath = 6;

}  // namespace

void objTransition::create() {
  Save save(game());
  if (!save.get(save_key::first_game)) return;
  transition_color = kWhite;  // the intro ends in white
  // Cleared at once, so that later fade-ins start black.
  save.set(save_key::first_game, false);
}

void objTransition::end_step() {
  alpha = approach(alpha, 0, kFadeIn);
  // Thirty steps of 0.015 bring alpha from 1 to 0.55, and the fade meets that value in a single
  // step, so the name appears once. A changed fade speed must still land on it.
  if (equal(alpha, kLevelNameAlpha) && is_level_room(room().id)) show_level_name();
  if (equal(alpha, 0)) destroy();
}

void objTransition::show_level_name() {
  const Stage stage = *stage_of(room().id);
  spawn<objLevelName>(x, y).text = scr_localization(game(), stage.info().name_text) +
                                   scr_localization(game(), kLevelWordText) + " " +
                                   std::to_string(stage.stage);
}

void objTransition::on_destroy() {
  if (is_boss_room(room().id)) spawn(type::objBossEffect, x, y);
}

void objTransition::draw(Canvas& canvas) { canvas.fill({transition_color, alpha}); }

void FadeOut::create() { game().service<PauseButton>().disable(); }

void FadeOut::room_end() { game().service<Adverts>().scr_show_interstitial(); }

void FadeOut::draw_gui_end(Canvas& canvas) { canvas.fill({kBlack, alpha}); }

void FadeOut::change_room() { game().goto_room(rm == RoomId::none || rm == roomStart ? room().id : rm); }

void objTransitionOut::create() {
  FadeOut::create();
  for (objPlayer* hero : all<objPlayer>()) hero->save_progress();
}

void objTransitionOut::end_step() {
  // The default 0.02 takes 50 steps, and the 0.04 of leave_screen_for takes 25.
  alpha += fade;
  if (less(alpha, 1)) return;
  display_manager(game());
  change_room();
}

void objGameOver::create() {
  FadeOut::create();
  set_alarm(kMusicFadeAlarm, 1);  // its creator has yet to name the room
}

void objGameOver::alarm(int /*slot*/) {
  if (std::count(kRoomsEnteredInSilence.begin(), kRoomsEnteredInSilence.end(), rm) > 0) {
    game().audio().set_gain(global(game()).music, 0, kMusicFadeMilliseconds);
  }
  game().service<PauseButton>().disable();
}

void objGameOver::end_step() {
  alpha += fade;
  // Alpha runs on past full black, which holds the dark screen for about ten more steps at 0.02.
  if (at_most(alpha, kPlainFadeEnd)) return;
  world().activate(type::objControl);
  change_room();
}

void objGameOver_new::create() {
  FadeOut::create();
  image_index = random().integer(0, image_number() - 1);
  image_speed = 0;

  Save save(game());
  save.set(save_key::deaths, save.get(save_key::deaths) + 1);
  save.set(save_key::potion, false);
}

void objGameOver_new::alarm(int /*slot*/) { target_scale = 0; }

void objGameOver_new::end_step() {
  alpha += fade;
  // An exact test works here, because smooth_approach returns the target itself once the gap is
  // below 0.0005.
  if (scale == 0) {
    // A hero who fell together with the boss has still won.
    const std::optional<Stage> stage = stage_of(room().id);
    const bool won = stage && stage->is_boss_room() && stage->world <= kLastWorldLeftAfterDeath &&
                     !exists(stage->info().boss);
    if (won) rm = rm_town;
    change_room();
  }
  scale = smooth_approach(scale, target_scale, kPictureEase);
  // Each step between 1 and 1.25 starts the alarm afresh, so the rest is counted from when the
  // picture has settled. The alarm then sets the target to 0 and the picture shrinks away.
  if (greater(scale, 1) && less(scale, kPictureNearlyAtRest)) set_alarm(kVanishAlarm, kPictureRestSteps);
}

void objGameOver_new::draw_gui_end(Canvas& canvas) {
  FadeOut::draw_gui_end(canvas);
  const Size gui = game().screen().gui;
  canvas.sprite(sprite_index, image_index, gui.width / 2.0, gui.height / 2.0,
                {.xscale = scale, .yscale = scale, .alpha = alpha});
}

objTransitionOut& travel_to(Game& game, RoomId room, int marker) {
  objTransitionOut& fade = game.world().spawn<objTransitionOut>(0, 0);
  fade.rm = room;
  global(game).level_spawn = marker;
  return fade;
}

void leave_screen_for(Game& game, RoomId room) {
  if (game.world().exists(type::objTransitionOut)) return;
  // Passing the present `level_spawn` back leaves the marker unchanged.
  travel_to(game, room, global(game).level_spawn).fade = kScreenFade;
}

}  // namespace corvaleth
