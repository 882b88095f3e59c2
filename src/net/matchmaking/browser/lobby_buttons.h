#pragma once

#include <string>
#include <string_view>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A plate of a server browser, filled by its text. It lights up under the pointer.
class LobbyButton : public Instance {
 public:
  void create() override;
  void draw(Canvas& canvas) override;

  std::string MyText;

 protected:
  explicit LobbyButton(std::string_view text) : MyText(text) {}

  virtual int frame() const;
};

// One of the four rows. The browser fills it; a press joins its server.
class obj_Lobby_button_parent final : public LobbyButton {
 public:
  static constexpr int kNoServer = -1;

  obj_Lobby_button_parent() : LobbyButton(" ") {}

  void pointer_pressed() override;

  int MyServerNumber = kNoServer;  // an index into the browser's list

 private:
  int frame() const override;
};

// "Prev" or "Next".
class PageButton final : public LobbyButton {
 public:
  PageButton(std::string_view text, int pages) : LobbyButton(text), pages(pages) {}

  void pointer_pressed() override;

 private:
  int pages;
};

// Starts the list anew.
class obj_refresh final : public LobbyButton {
 public:
  obj_refresh() : LobbyButton("Refresh") {}

  void pointer_pressed() override;
};

// Leads to the title.
class obj_back_to_main final : public LobbyButton {
 public:
  obj_back_to_main() : LobbyButton("Back") {}

  void pointer_pressed() override { pressed_here = true; }
  void pointer_released() override;

 private:
  bool pressed_here = false;  // the press that opened the screen may end on this button
};

}  // namespace corvaleth
