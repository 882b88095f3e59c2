#pragma once

#include "platform/input_event.h"

// What the pause menu's rows do. Each reads what it needs from the selected row.

namespace corvaleth {

class menu;

void resume_game(menu& paused);

// These three leave the room through the fade that saves nothing.
void travel_to_level(menu& paused);
void restart_game(menu& paused);
void exit_game(menu& paused);

void change_volume_master(menu& paused);
void change_volume_sfx(menu& paused);
void change_volume_music(menu& paused);

void change_difficulty(menu& paused);
void change_language(menu& paused);
void change_scale(menu& paused);

void change_controls(menu& paused, Key key);
void default_controls(menu& paused);
// Opens the touch layout editor.
void move_controls(menu& paused);

}  // namespace corvaleth
