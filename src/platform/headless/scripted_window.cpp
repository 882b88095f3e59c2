/*
 * Queues scripted input until poll hands it over, and records what the game asks of its window.
 * Calls go on to the real window only if there is one.
 */
#include "platform/headless/scripted_window.h"

#include <utility>

namespace corvaleth {

void ScriptedWindow::set_key(Key key, bool down) {
  const int code = static_cast<int>(key);
  // The exchange stores the new state and yields the old one, so only a change is queued. Key is 8
  // bits wide, so any code fits the 256 places.
  if (std::exchange(held[code], down) != down) queue({down ? Kind::key_down : Kind::key_up, 0, code});
}

void ScriptedWindow::type(std::u32string_view letters) {
  for (const char32_t letter : letters) queue({Kind::text, 0, static_cast<int>(letter)});
}

void ScriptedWindow::forget_input() {
  queued.clear();
  // No key_up is queued for keys that were down, and the next press of one counts as new.
  held = {};
}

void ScriptedWindow::resize(Size wanted) {
  size = wanted;
  if (real) real->resize(wanted);
}

void ScriptedWindow::centre() {
  ++times_centred;
  if (real) real->centre();
}

void ScriptedWindow::poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), queued.begin(), queued.end());
  queued.clear();
  // Real input comes after the scripted input of the same step.
  if (real) real->poll(events);
}

void ScriptedWindow::read_ahead(const Sheet& sheet) {
  sheets_read_ahead.push_back(sheet.number);
  if (real) real->read_ahead(sheet);
}

void ScriptedWindow::present(const Frame& frame) {
  if (real) real->present(frame);
}

}  // namespace corvaleth
