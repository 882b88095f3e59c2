#pragma once

#include <cstdint>
#include <string>

#include "platform/input_event.h"

namespace corvaleth {

class Canvas;
class Keyboard;
class Nexo;

// Each page goes by the code of the function key that opens it.
enum class OverlayPage : std::uint8_t {
  main = 0,
  all_instances = static_cast<std::uint8_t>(Key::f1),
  visible_instances,
  players,
  invisible_instances,
  cached_instances,
  global_sync,
  chat,
  packets_sent,
  packets_waiting,
  maps_and_lists,
  disconnect,
  collapsed,
};

// What the developer has picked on a page.
struct OverlayChoice {
  std::string dbgcntx;   // a player's hash
  std::string dbgcntx2;  // an instance's hash
};

// The developer's look into the running engine, drawn over the view while `debugoverlay` is set.
class Overlay {
 public:
  void read_keys(const Keyboard& keys);
  void nexo_debugoverlay(Nexo& nexo, Canvas& canvas);

 private:
  OverlayPage dbgstate = OverlayPage::collapsed;
  int dbgpage = 0;
  OverlayChoice choice;
};

}  // namespace corvaleth
