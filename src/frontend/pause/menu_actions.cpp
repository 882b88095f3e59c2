/*
 * Carries out what the pause menu's rows stand for: leaving the room, volumes, settings and key
 * bindings. The menu calls an action when a row is confirmed or its adjustment ends, and the
 * action reads its value, room or binding from the row, so the selection must not move before the
 * call. Settings go both into the running game and into the save. Closing only starts the menu's
 * fade, so an action may still use the menu afterwards.
 */
#include "frontend/pause/menu_actions.h"

#include "core/flow/display_manager.h"
#include "core/flow/spawn_point.h"
#include "core/flow/transitions.h"
#include "core/save/save.h"
#include "core/settings/volumes.h"
#include "frontend/coop_session.h"
#include "frontend/pause/menu.h"
#include "frontend/touch/layout_editor.h"
#include "platform/services.h"

namespace corvaleth {
namespace {

constexpr int kVolumeRampMilliseconds = 10;

// The destination is set after the spawn, so objGameOver cannot know it while it is being created.
void leave_for(menu& paused, RoomId room) {
  paused.close();
  paused.spawn<objGameOver>(0, 0).rm = room;
  paused.game().audio().stop_all();
}

void change_volume(menu& paused, double Volumes::*level, std::string_view name) {
  Game& game = paused.game();
  // The bar being dragged need not be on the selected row, so adjusted_row chooses between them.
  const double value = paused.adjusted_row().value;
  // A drag logs the bar's name, as in "changed music volume to"; an adjustment by keys logs plain
  // "volume".
  const std::string what = paused.dragging() ? std::string(name) + " volume" : "volume";
  game.log("changed " + what + " to " + number_text(value));
  save_volume(game, level, value);
  // Effects take their level as they start; the music playing follows at once.
  if (level != &Volumes::sfx) {
    game.audio().set_gain(global(game).music, volumes(game).music_gain(), kVolumeRampMilliseconds);
  }
}

}  // namespace

void resume_game(menu& paused) {
  paused.game().log("resume game");
  paused.close();
}

// Also on a locked row, which goes nowhere: a restart then starts the room at its entry.
void travel_to_level(menu& paused) {
  global(paused.game()).level_spawn = kEntranceMarker;
  if (paused.selected_row().unlocked) leave_for(paused, paused.selected_row().room);
}

void restart_game(menu& paused) {
  paused.game().log("restart game");
  leave_for(paused, RoomId::none);
}

void exit_game(menu& paused) {
  Game& game = paused.game();
  if (auto& session = game.service<CoopSession>(); session.role() != CoopSession::Role::alone) {
    // In a shared session exit leads to rm_coop on every platform, and the session hears of it
    // before the room is left.
    session.on_exit_chosen(game.room().id);
    return leave_for(paused, rm_coop);
  }

  global(game).level_spawn = kEntranceMarker;
  switch (game.platform().system) {
    case SystemType::android:
      // The room is not left here, so the game is still there if the answer is No.
      paused.close();
      game.platform().services.ask_to_close("Are you sure you want to close Corvaleth?", "Yes", "No");
      game.audio().stop_all();
      break;
    case SystemType::ios: leave_for(paused, rm_town); break;  // there an app may not end itself
    default: leave_for(paused, roomEnd);
  }
}

void change_volume_master(menu& paused) { change_volume(paused, &Volumes::master, "master"); }
void change_volume_sfx(menu& paused) { change_volume(paused, &Volumes::sfx, "sfx"); }
void change_volume_music(menu& paused) { change_volume(paused, &Volumes::music, "music"); }

void change_difficulty(menu& paused) {
  Game& game = paused.game();
  // The row's index is the setting itself, so the page must list the difficulties in the order of
  // their numbers.
  global(game).difficulty = paused.selection();
  Save(game).set(save_key::difficulty, global(game).difficulty);
}

void change_language(menu& paused) {
  Game& game = paused.game();
  // Here too the rows must follow the order of the enumerators.
  global(game).language = static_cast<Language>(paused.selection());
  Save(game).set(save_key::language, global(game).language);
  paused.close();
}

void change_scale(menu& paused) {
  Game& game = paused.game();
  // The first row turns scaling on, any other turns it off.
  global(game).scale = paused.selection() == 0;
  Save(game).set(save_key::scale, global(game).scale);
  display_manager(game).lay_out_soon();
  paused.close();
}

// May run several times in one capture, as each new key replaces the last. The menu steers by the
// same bindings, so a new key works in it at once.
void change_controls(menu& paused, Key key) {
  const Binding binding = paused.selected_row().binding;
  paused.keys.*binding = key;
  save_key_binding(paused.game(), binding, key);
}

void default_controls(menu& paused) {
  paused.keys = {};
  save_default_key_bindings(paused.game());
  paused.close();
}

void move_controls(menu& paused) {
  // On the blank page menu::step reads neither keys nor pointer, so work in the editor cannot
  // choose a row.
  paused.show(PageId::blank);
  open_layout_editor(paused.game());
}

}  // namespace corvaleth
