#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The tale before the first game: captions in a black band, under pictures that slide in and out by the
// clock. After 85 seconds it fades through white into the town.
class objIntroController final : public Instance {
 public:
  void create() override;
  void step() override;
  void draw(Canvas& canvas) override;
  void draw_gui_end(Canvas& canvas) override;

  // A picture of the necromancer or of the hero.
  struct Figure {
    SpriteId sprite = SpriteId::none;
    Point offset;  // from the controller
    double scale = 1;
    double alpha = 0;
    double alpha_speed = 0.05;
    bool shown = false;
    bool moves = true;  // while shown, it eases toward no offset

    void enter(SpriteId pose, Point from);
    void step();
  };

  Figure necromancer, zozura;
  std::string text;

 private:
  enum class Fade : std::uint8_t { idle, to_black, from_black, to_white };

  // Whether the clock stands at that step of that second, or anywhere in that second.
  bool at(int second, int step) const { return seconds == second && timer == step; }
  bool during(int second) const { return seconds == second; }

  void fade_caption();
  void draw_in_souls();
  void cue_captions();
  void cue_harvest();
  void cue_duel();
  void cue_waking();
  void run_fade();

  int timer = 0, seconds = 0;

  int text_change = 0;  // the id of the caption that comes next
  double text_alpha = 0, text_alpha_target = 1;
  bool smaller = false;

  Fade transition = Fade::idle;
  double alpha = 0;
  bool draw_bg = false;  // the scenery is gone for good after the first fade

  bool necromancer_souls = false;
  double alpha2 = 0;  // the purple that gathers with the souls
  bool zozura_soul = false;

  double ratio = 0;  // how far the band rises on this display
};

}  // namespace corvaleth
