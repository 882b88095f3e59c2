#pragma once

#include <string>
#include <variant>

#include "catalog/objects.h"
#include "core/hero/player.h"
#include "core/save/save.h"
#include "support/game_test.h"

namespace corvaleth {

// For tests of the way from room to room, the menus and the screens.
class FlowTest : public GameTest {
 protected:
  static constexpr int kStoryOver = 46;

  using GameTest::GameTest;

  template <class T>
  T saved(const SaveKey<T>& key) {
    return Save(game()).get(key);
  }
  template <class T>
  void save(const SaveKey<T>& key, std::type_identity_t<T> value) {
    Save(game()).set(key, value);
  }

  // Makes that room a bare hall, 640 x 320, with marker 1 at x 40 and marker 2 at x 600.
  void clear_out(RoomId room, const std::string& more = "") {
    game().replace_room(room,
                        "size 640 320\nlayer Text depth=-100\nput objMainBlock 0 288 xscale=40\n"
                        "put objPlayerSpawnPoint 40 287\nput objPlayerSpawnPoint 600 287 spawn_point=2\n"
                        "put objLevel 40 200\n" +
                            more);
  }
  // Enters such a hall, with no conversation due.
  void enter_hall(RoomId room = rm_level2, const std::string& more = "", int marker = 1) {
    save(save_key::dialogue, kStoryOver);
    clear_out(room, more);
    enter(room, marker);
  }

  bool reaches(RoomId room, int most_steps) {
    return step_until([&] { return room_id() == room; }, most_steps);
  }
  objPlayer& hero() { return the<objPlayer>(); }
  Point on_gui(const Instance& instance) {
    return {instance.x - game().view().x, instance.y - game().view().y};
  }

  // Whether the last step drew that text, blanks aside.
  bool shows(std::string_view text) {
    std::u32string drawn, wanted = decode_utf8(text);
    for (const DrawCommand& command : game().frame().commands) {
      if (const auto* glyph = std::get_if<GlyphCommand>(&command)) drawn += glyph->letter;
    }
    std::erase(drawn, U' ');
    std::erase(wanted, U' ');
    return drawn.find(wanted) != std::u32string::npos;
  }
};

}  // namespace corvaleth
