#pragma once

#include "catalog/objects.h"
#include "core/globals.h"
#include "frontend/screens/screen_button.h"
#include "frontend/stick_pulses.h"

namespace corvaleth {

// One flag of the language screen; choosing it leads to the intro. The English one also serves keys and pad.
class objLanguageFlags final : public ScreenButton {
 public:
  void create() override;
  bool set_value(const RoomValue& value) override;
  void pointer_released() override;
  void step() override;
  void draw(Canvas& canvas) override;
  void clean_up() override;

 private:
  static constexpr int kStickRest = 25;  // steps between two counts of the stick, held or not

  int read_way();
  void confirm();
  bool keyed_here() const;

  Language language = Language::english;
  bool keyed = false;  // the keys or the pad have moved the choice
  StickRest stick_rest{kStickRest};
};

}  // namespace corvaleth
