#pragma once

#include "catalog/rooms.h"
#include "frontend/coop_session.h"
#include "net/coop/menus/coop_screen.h"

// The screens that start and end a co-op game. They only set the connection handler's flags, and watch them.
namespace corvaleth {

// Host or join? rm_coop opens with this, and a player who is in a game already is shown that game instead.
class obj_Multiplayer_Select final : public CoopScreen {
 public:
  void create() override;

  std::vector<std::string_view> labels() const override { return {"HOST", "JOIN", "BACK"}; }

 private:
  enum Button { kHost, kJoin, kBack };

  void press(int button) override;
};

// Shows the friend code until a friend has joined.
class obj_Multiplayer_Hosting final : public CoopScreen {
 public:
  std::string heading() const override;
  std::vector<std::string_view> labels() const override;

 private:
  enum Button { kOk, kBack };

  void press(int button) override;
};

// Takes a friend's code, and waits for his game to be found.
class obj_Multiplayer_Joining final : public CoopScreen {
 public:
  obj_Multiplayer_Joining() : CoopScreen(4) {}

  void create() override;

  std::string heading() const override;
  std::optional<std::string> entry() const override { return typed_code; }
  std::vector<std::string_view> labels() const override;

 private:
  enum Button { kJoin = 10, kBack };

  std::vector<Link> links() const override;
  void press(int button) override;
  void join();
  void go_back();

  std::string typed_code;
};

// Leaves the game, and waits a while for the goodbyes to go out.
class obj_Multiplayer_Disconnect final : public CoopScreen {
 public:
  void create() override;
  void alarm(int slot) override;

  std::string heading() const override { return "Disconnect?#Do you want to disconnect?"; }
  std::vector<std::string_view> labels() const override;

 private:
  enum Button { kDisconnect, kBack };
  static constexpr int kWaitAlarm = 0;

  void press(int button) override;

  RoomId way_back = RoomId::none;
};

// Tells the title and the pause menu whether there is a co-op game.
class FrontEndSession final : public CoopSession {
 public:
  explicit FrontEndSession(Game& game) : game(game) {}

  Role role() const override;
  std::string friend_code() const override;
  void on_exit_chosen(RoomId room) override { room_left = room; }

  // Set while the player is on his way from the pause menu to rm_coop.
  std::optional<RoomId> room_left;

 private:
  Game& game;
};

}  // namespace corvaleth
