#include "frontend/panel/panel_buttons.h"

#include "catalog/fonts.h"
#include "core/globals.h"
#include "core/sound.h"
#include "frontend/look.h"
#include "frontend/panel/question_panel.h"

namespace corvaleth {
namespace {

constexpr Colour kCaptionShadow{199, 115, 81};

}  // namespace

void objButton1::end_step() {
  const Instance* panel = world().first(type::objQuestionPanel);
  if (panel && panel->depth < depth) return;

  const Click::Event event = click.follow(*this);
  if (event == Click::Event::began) scr_play_sfx_loud(game(), sndPress);
  if (event == Click::Event::completed) {
    on_click();
    scr_play_sfx_loud(game(), sndRelease);
  }
}

// On a phone the pointer stays where the last touch ended, so hovering means nothing there.
ButtonFrame objButton1::look() const {
  if (click.press) return press_index;
  return focused || (click.hover && !global(game()).mobile) ? hover_index : idle_index;
}

void objButton1::draw(Canvas& canvas) {
  image_index = look();
  draw_self(canvas);
  draw_text_shadowed(canvas, x, click.press ? y + 1 : y, text, centred(font1), kCaptionShadow);
}

void PanelButton::attach(objQuestionPanel& owner, std::string_view caption, Point from_centre) {
  panel = &owner;
  text = caption;
  offset = from_centre;
}

void PanelButton::end_step() {
  if (!panel) return destroy();
  x = panel->centre().x + offset.x;
  y = panel->centre().y + offset.y;
  objButton1::end_step();
}

// A reward panel whose cards are all gone shows neither of its buttons; see objQuestionPanel::cancel.
void PanelButton::draw(Canvas& canvas) {
  if (panel && panel->without_cards()) return;
  objButton1::draw(canvas);
}

void PanelButton::on_click() { answer == Answer::accept ? panel->accept() : panel->cancel(); }

}  // namespace corvaleth
