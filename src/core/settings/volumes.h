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
void save_volumes(Game& game, const Volumes& levels);

}  // namespace corvaleth
