#pragma once

#include <array>
#include <cstddef>

#include "drive/driver.h"
#include "runtime/geometry.h"

namespace corvaleth {

class Random;

// A player's hands on one game, pressing keys, pad buttons and the mouse at random, as a child would. Then
// they play on as a player would, to show that the game let nobody get stuck.
class RandomHands {
 public:
  explicit RandomHands(Driver& game) : game(game) {}

  // In play: runs, jumps, strikes and shoots, opens and leaves the pause menu.
  void mash_play(Random& dice);
  // On the screens: waits a little at first, as the title wants, then presses and points until the game has
  // been in play a while. Answers how many steps it took.
  int mash_screens(Random& dice);
  // One step's worth of what `mash_screens` does, without the step: for games that step together.
  void act_on_screens(Random& dice);
  void let_go();

  // Goes on from a screen, closes what is open, and waits out what must pass; a game that has ended by its
  // menu's exit he starts again on the same saves. Answers whether the hero obeys then.
  bool can_go_on();

  // What the mashing uses besides the mouse.
  bool keys_in_hand = true;
  bool pad_in_hand = false;  // as pad 0

  static constexpr std::size_t kPadButtons = 8;  // that the mashing presses

 private:
  int count(TypeId family) { return game.world().count(family); }
  Point on_gui(const Instance& instance);
  bool walks();
  void close_chat_line();
  void press_keys(Random& dice);
  void press_pad(Random& dice);
  void move_mouse(Random& dice);
  bool leave_screens();

  Driver& game;
  std::array<bool, kPadButtons> pad_held{};
  bool mouse_held = false;
  Point mouse_at;
};

}  // namespace corvaleth
