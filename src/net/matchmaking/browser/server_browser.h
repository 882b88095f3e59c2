#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "catalog/objects.h"
#include "net/engine/lan_discovery.h"
#include "runtime/instance.h"

namespace corvaleth {

// A screen that lists hosts, four to a page. Its room places it first, and then its rows and buttons.
class ServerBrowser : public Instance {
 public:
  static constexpr int kRows = 4;
  static constexpr std::array<TypeId, kRows> kRowTypes{type::obj_Lobby_button_1, type::obj_Lobby_button_2,
                                                       type::obj_Lobby_button_3, type::obj_Lobby_button_4};

  void create() override { refresh(); }
  void key_pressed(Key key) override;
  void step() override;
  void draw(Canvas& canvas) override;

  virtual void refresh() = 0;
  void turn_page(int pages);
  // Starts to join that server of the list, if it is still there, and returns to the joining screen.
  void join(int index) const;

 protected:
  explicit ServerBrowser(std::string_view heading) : heading(heading) {}

  // Null while there is no list.
  virtual const std::vector<ServerEntry>* servers() const = 0;

 private:
  const ServerEntry* server_at(int index) const;

  std::string_view heading;
  int ListOffset = 0;
};

// The hosts that announce themselves on the local network.
class obj_lan_lobby final : public ServerBrowser {
 public:
  obj_lan_lobby() : ServerBrowser("LAN") {}

  void refresh() override;
  void network_event(NetworkEvent& event) override;
  void room_end() override;

 private:
  const std::vector<ServerEntry>* servers() const override;
};

// The hosts that are registered with the hole-punch master.
class obj_online_lobby final : public ServerBrowser {
 public:
  obj_online_lobby() : ServerBrowser("ONLINE") {}

  void refresh() override;
  void network_event(NetworkEvent& event) override;
  void room_end() override;

 private:
  const std::vector<ServerEntry>* servers() const override;
};

// The browser of this room, of either kind; null without one.
ServerBrowser* server_browser(const World& world);

}  // namespace corvaleth
