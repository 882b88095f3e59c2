#pragma once

#include "catalog/objects.h"
#include "platform/frame.h"
#include "runtime/instance.h"

namespace corvaleth {

inline constexpr int kViewWidth = 352;

// The shapes that the view can take. The widest needs `Globals::scale`.
inline constexpr double kNarrowestAspect = 1.3;
inline constexpr double kWideAspect = 1.8;
inline constexpr double kWidestAspect = 2.5;

// The display's width over its height.
double display_aspect(const Game& game);

// The view that fills a display of that shape: always 352 wide, and as high as the limits allow.
Size ideal_view_size(double aspect, bool allow_widest);

// Sizes view, GUI, drawing surface and window by the display and the settings. True if the window changed.
bool lay_out_screen(Game& game);

// Keeps the screen laid out from room to room, and lets Q cycle the window's zoom.
class objDisplayManager final : public Instance {
 public:
  void create() override { lay_out(); }
  void room_start() override { lay_out_soon(); }
  void alarm(int slot) override;
  void step() override;

  void lay_out_soon() { set_alarm(kLayoutAlarm, 1); }

 private:
  static constexpr int kCentreAlarm = 0;
  static constexpr int kLayoutAlarm = 10;

  void lay_out();
};

// The one display manager, which is created if need be.
objDisplayManager& display_manager(Game& game);

}  // namespace corvaleth
