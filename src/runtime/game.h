#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/platform.h"
#include "runtime/audio.h"
#include "runtime/canvas.h"
#include "runtime/input.h"
#include "runtime/instance.h"
#include "runtime/random.h"
#include "runtime/screen.h"

namespace corvaleth {

// One running game. It owns everything that changes, so several can share a process.
class Game {
 public:
  Game(const Catalog& catalog, const Platform& platform);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // Enters the first room. Throws a LoadError, as step() does, when a room is broken.
  void start(RoomId room = RoomId{0});
  // Runs one step and leaves what it drew in frame().
  void step();
  bool ended() const { return over; }
  std::int64_t steps() const { return step_count; }
  // The time between the start of the last step and the start of this one.
  double frame_seconds() const { return step_seconds; }
  // What the last finished step drew.
  const Frame& frame() const { return shown; }

  // These three wait for the end of the step. The last room asked for wins.
  void goto_room(RoomId room);
  void restart_room() { goto_room(current_room.id); }
  void end();
  bool room_change_pending() const { return next_room.has_value(); }

  // The room as it would be entered. Throws a LoadError if it is broken.
  Room load(RoomId room) const;
  // Has the window read the sheets of the room's layers, its largest pictures, before the room is entered.
  void read_ahead(RoomId room);
  // From now on the room is built from this text in place of its file.
  void replace_room(RoomId room, std::string text, std::string file_name = "test.room");

  // The one object of that class in this game, made at the first call: by whatever the catalog provides
  // for it, else as T(game), else as T(). Shared state lives here, never in a static.
  template <class T>
  T& service() {
    if (void* known = find_service(&kServiceKey<T>)) return *static_cast<T*>(known);
    if constexpr (std::is_abstract_v<T>) {
      throw std::logic_error("the catalog provides nothing for an abstract service");
    } else if constexpr (std::is_constructible_v<T, Game&>) {
      return *static_cast<T*>(add_service(&kServiceKey<T>, std::make_shared<T>(*this)));
    } else {
      return *static_cast<T*>(add_service(&kServiceKey<T>, std::make_shared<T>()));
    }
  }

  const Catalog& catalog() const { return names; }
  const Platform& platform() const { return machine; }
  const SpriteBank& sprites() const { return bank; }
  World& world() { return instances; }
  Room& room() { return current_room; }
  Screen& screen() { return display; }
  View& view() { return display.view; }
  Input& input() { return controls; }
  Audio& audio() { return sound; }
  Random& random() { return dice; }

  // Writes a line to the debug output.
  void log(std::string_view line) const;

 private:
  struct RoomText {
    std::string text;
    std::string file;
  };
  struct Service {
    const void* key;
    std::shared_ptr<void> object;
  };

  void* find_service(const void* key);
  void* add_service(const void* key, std::shared_ptr<void> object);

  void read_input();
  void measure_time();
  void deliver_outside_events();
  void enter(RoomId room);
  void shut_down();

  const Catalog& names;
  Platform machine;
  SpriteBank bank;
  Screen display;
  Input controls;
  Audio sound;
  Random dice;
  std::vector<Service> services;
  Room current_room;
  World instances;

  std::map<RoomId, RoomText> replaced_rooms;
  std::optional<RoomId> next_room;
  std::vector<InputEvent> input_events;
  Frame drawing, shown;

  std::int64_t step_count = 0;
  std::int64_t step_began = 0;
  double step_seconds = 0;
  bool ending = false;
  bool over = false;
};

}  // namespace corvaleth
