#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// One of the screens of rm_coop: some lines of text over a grid of buttons, worked by the arrow keys with Z,
// X or Enter, or by clicks. One shows at a time.
class CoopScreen : public Instance {
 public:
  void step() final;
  void end_step() final;
  void draw(Canvas& canvas) final;

  // '#' breaks a line, here and in the labels.
  virtual std::string heading() const { return {}; }
  // What has been typed or chosen, on a plate of its own.
  virtual std::optional<std::string> entry() const { return std::nullopt; }
  // Row by row.
  virtual std::vector<std::string_view> labels() const = 0;
  // In the room.
  Point button_centre(int index) const;

  int buttonSelected = 0;

 protected:
  explicit CoopScreen(int columns = 1) : columns(columns) {}

  // A way to another room, beside the entry and outside the grid. It has a key of its own.
  struct Link {
    std::string_view label;
    Key key;
    RoomId room;
    int side;  // -1 left, 1 right
  };

  virtual std::vector<Link> links() const { return {}; }
  virtual void press(int button) = 0;
  virtual void on_arrow_key() {}

  // At the end of this step, so that one press acts on one screen.
  void go_to(TypeId screen) { next_screen = screen; }
  void go_to_town() const;
  obj_connection_handler& handler() const;
  obj_Multiplayer_Enviroment_Saver& worlds() const;

 private:
  struct Layout;

  Layout layout() const;
  void move_selection();
  bool is_confirmed() const;
  Point link_centre(const Link& link) const;
  void follow_links();
  bool is_clicked(SpriteId button, Point centre) const;
  bool DrawButton(Canvas& canvas, std::string_view label, int index, Point centre);

  int columns;
  bool mouseButtonPressed = false;  // in the last draw
  TypeId next_screen = TypeId::none;
};

}  // namespace corvaleth
