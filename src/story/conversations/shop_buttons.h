#pragma once

#include "catalog/objects.h"
#include "platform/input_event.h"
#include "runtime/instance.h"

namespace corvaleth {

// A yes or a no on the right end of a shopkeeper's box. It sets the step that is to follow and presses the
// dialogue key, so that the closing box opens that step. It ends with its box.
class ShopButton : public Instance {
 public:
  void create() override;
  void pointer_entered() override;
  void pointer_left() override { scale = 1; }
  void pointer_pressed() override;
  void pointer_released() override;
  void global_pointer_released() override;
  void step() override;
  void draw(Canvas&) override {}
  void draw_gui_end(Canvas& canvas) override { draw_self(canvas); }

 protected:
  struct Controls {
    Key key;
    PadButton pad_button;
    double from_right;  // of the screen, to its centre
  };

  explicit ShopButton(Controls controls) : controls(controls) {}

  // False when the box is to stay as it is.
  virtual bool decide(objLevel& level) = 0;

  bool video_on_offer() const;
  // True if the line was still being typed.
  bool hurry_line() const;

 private:
  void take_place();
  void on_press();

  Controls controls;
  double scale = 1;  // what its size eases toward
  bool pressed = false;
  // It answers only presses that began after it appeared, never the one that closed the line before.
  std::int64_t born = 0;
  bool key_down = false, pad_down = false;
};

class objConfirmTextBox final : public ShopButton {
 public:
  objConfirmTextBox() : ShopButton({Key::enter, PadButton::face1, 30}) {}
  void create() override;

 private:
  bool decide(objLevel& level) override;
};

class objCancelTextBox final : public ShopButton {
 public:
  objCancelTextBox() : ShopButton({Key::del, PadButton::face2, 80}) {}

 private:
  bool decide(objLevel& level) override;
};

}  // namespace corvaleth
