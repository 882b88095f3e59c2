#pragma once

#include "catalog/objects.h"
#include "story/dialogue/box_layout.h"
#include "story/dialogue/line_layout.h"
#include "story/dialogue/page.h"

namespace corvaleth {

// A box at the foot of the screen that types out its pages beside the speaker's portrait. When it closes,
// the room's conversation goes on. textbox.cpp has its pages and input, textbox_drawing.cpp its picture.
class Textbox : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
  void draw(Canvas&) override {}
  void draw_gui_end(Canvas& canvas) override;
  void on_destroy() override;

  // Starts on the first page. Pages without a speaker are spoken by `creator`, who looks and sounds like
  // `voice`.
  void open(Instance& creator, const Speaker& voice, std::vector<Page> all_pages);

  const Page& current() const { return pages[page]; }
  bool typing() const { return less(charCount, str_len()); }
  void finish_typing() { charCount = str_len(); }
  int letters_shown() const { return std::min(floor_int(charCount), str_len()); }

  // Where each letter of the page stands, from the layout's text corner.
  const std::vector<LetterCell>& letter_cells() const { return cells; }
  const BoxLayout& layout() const { return box; }

  int page = 0;
  int choice = 0;  // the highlighted option

 protected:
  struct Features {
    bool lays_out_again;  // the GUI may get its size only after a room's first box has opened
    bool advances_on_enter;
    bool korean_rows;
  };

  explicit Textbox(Features features) : features(features) {}

 private:
  static constexpr int kPauseAlarm = 1;
  static constexpr int kCommitAlarm = 2;
  static constexpr int kLayoutAlarm = 5;

  int str_len() const { return static_cast<int>(text_NE.size()); }
  const Speaker& speaker() const { return *current().voice; }
  const Font& text_font() const;

  void set_up_page();
  void show_emote(int emote);
  void leave_page(const PageAction& action, int successor);

  bool advance_pressed() const;
  void steer_choice();

  // True while the speaker's mouth moves.
  bool type_next_letter();
  void blip();
  void move_mouth(char32_t letter);

  void draw_portrait(Canvas& canvas);
  void draw_over_portrait(Canvas& canvas, SpriteId sprite, double frame, Point offset = {}) const;
  void draw_name(Canvas& canvas) const;
  void draw_options(Canvas& canvas) const;
  void draw_letters(Canvas& canvas) const;
  void draw_finished_marker(Canvas& canvas);
  double frames_per_step(SpriteId sprite) const;
  void animate_loop(double& frame, SpriteId sprite) const;

  Features features;
  std::vector<Page> pages{Page{.voice = Speaker{}}};  // blank until it is opened
  BoxLayout box;

  std::u32string text_NE;
  std::vector<LetterCell> cells;
  double charSize = 0;
  double stringHeight = 0;

  double charCount = 0;  // letters shown; fractional
  std::size_t text_speed_c = 0;
  double audio_c = 0;  // the next blip waits for this many letters
  bool pause = false;
  bool chosen = false;

  double portrait_talk_c = 0, portrait_idle_c = 0, finishede_count = 0;
  int t = 0;      // steps of text drawn, for the letter effects
  int timer = 0;  // steps since it opened
};

// The box of every conversation. While one exists, foes hold still and the hero ignores the controls.
class obj_textbox final : public Textbox {
 public:
  obj_textbox() : Textbox({.lays_out_again = true, .advances_on_enter = true, .korean_rows = true}) {}
};

// The plainer box that came before it. The game plays on behind this one.
class obj_textbox_old final : public Textbox {
 public:
  obj_textbox_old() : Textbox({.lays_out_again = false, .advances_on_enter = false, .korean_rows = false}) {}
};

// Opens a box at the caller's place, from where its voice is heard, even if another is open.
template <std::derived_from<Speaker> Caller>
obj_textbox& create_dialogue(Caller& caller, std::vector<Page> pages) {
  auto& box = caller.template spawn<obj_textbox>(caller.x, caller.y);
  box.open(caller, caller, std::move(pages));
  return box;
}

}  // namespace corvaleth
