#pragma once

namespace corvaleth {

class Game;

// The levels of "music.ini", each from 0 to 1.
struct Volumes {
  double master = 1;
  double music = 1;
  double sfx = 1;

  double music_gain() const { return master * music; }
  double sfx_gain() const { return master * sfx; }
};

Volumes volumes(Game& game);
// Writes that one level, and leaves the others as they stand in the file.
void save_volume(Game& game, double Volumes::*level, double value);

}  // namespace corvaleth
