#pragma once

#include "catalog/sounds.h"

// Every sound passes through here, to take the player's volumes. At a volume of 0 nothing starts.

namespace corvaleth {

class Game;
class Instance;

// Quieter the farther `source` is from the first hero.
void scr_play_sfx(const Instance& source, SoundId sound);
void scr_play_sfx_loud(Game& game, SoundId sound);

// Stops the current track and becomes it. The two stings play without becoming it.
void scr_play_music(Game& game, SoundId track, bool loop);
// Starts the room's track, unless it plays already or a world's boss has its own.
void scr_play_bg_music(Game& game);

void scr_sound_victory(Game& game);
void scr_sound_defeat(const Instance& hero);

// Ignores the volumes, and is the first to give way when the channels run out.
void PlaySound(Game& game, SoundId sound);

}  // namespace corvaleth
