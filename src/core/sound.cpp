/*
 * Turns requests for effects and music into voices, scaled by the player's volumes, which are
 * looked up anew at each start. Effects are started and forgotten, while the looping track's voice
 * is kept in the globals so that the next track can stop it.
 */
#include "core/sound.h"

#include <algorithm>

#include "core/globals.h"
#include "core/settings/volumes.h"
#include "core/worlds.h"

namespace corvaleth {
namespace {

constexpr int kPriority = 100;
constexpr int kLowestPriority = 1;
constexpr double kFullVolumeRadius = 80;

void play_effect(Game& game, SoundId sound, double nearness) {
  const double gain = volumes(game).sfx_gain();
  if (gain > 0) game.audio().play(sound, {.priority = kPriority, .gain = gain * nearness});
}

SoundId track_of(RoomId room) {
  if (room == rm_town) return sndSongTown;
  const std::optional<Stage> stage = stage_of(room);
  // Rooms without a stage have no track, and neither does rm_boss_elaniof.
  return stage && room != rm_boss_elaniof ? stage->info().track : SoundId::none;
}

bool world_boss_exists(const World& world) {
  return std::any_of(kWorldTable.begin(), kWorldTable.end(), [&](const WorldInfo& info) {
    return info.boss != type::objElaniof && world.exists(info.boss);
  });
}

}  // namespace

void scr_play_sfx(const Instance& source, SoundId sound) {
  const Instance* hero = source.world().first(type::objPlayer);
  const double distance = hero ? source.distance_to(*hero) : 0;
  // Full volume holds within 80 of the hero and then falls with distance: 160 gives 0.5, 800 gives
  // 0.1. Without a hero the distance is 0, so the sound is at full volume.
  play_effect(source.game(), sound, kFullVolumeRadius / std::max(distance, kFullVolumeRadius));
}

void scr_play_sfx_loud(Game& game, SoundId sound) { play_effect(game, sound, 1); }

void scr_play_music(Game& game, SoundId track, bool loop) {
  // Stopping comes before the volume check, so a track still ends when the music is muted.
  game.audio().stop(global(game).music);
  const double gain = volumes(game).music_gain();
  if (gain <= 0) return;

  const Voice voice = game.audio().play(track, {.priority = kPriority, .gain = gain, .loop = loop});
  // A sting's voice is not recorded, so the next track does not cut it off.
  if (track != sndVictory && track != sndDefeat) global(game).music = voice;
}

void scr_play_bg_music(Game& game) {
  const SoundId track = track_of(game.room().id);
  if (track == SoundId::none || world_boss_exists(game.world()) || game.audio().is_playing(track)) return;
  scr_play_music(game, track, true);
}

void scr_sound_victory(Game& game) { scr_play_music(game, sndVictory, false); }

void scr_sound_defeat(const Instance& hero) {
  scr_play_music(hero.game(), sndDefeat, false);
  scr_play_sfx(hero, sndHeroDeath);
}

void PlaySound(Game& game, SoundId sound) { game.audio().play(sound, {.priority = kLowestPriority}); }

}  // namespace corvaleth
