#pragma once

#include "net/coop/menus/coop_screen.h"

// The screens on which a host picks his world.
namespace corvaleth {

// Leafs through the saved worlds, and hosts one.
class obj_Multiplayer_SelectWorld final : public CoopScreen {
 public:
  obj_Multiplayer_SelectWorld() : CoopScreen(3) {}

  std::string heading() const override { return "Create a new world or load one."; }
  std::optional<std::string> entry() const override;
  std::vector<std::string_view> labels() const override {
    return {"Prev.", "SELECT", "Next", "New", "Delete", "Back"};
  }

 private:
  enum Button { kPrevious, kSelect, kNext, kNew, kDelete, kBack };

  void press(int button) override;
  void start_hosting();
};

// Names a new world as on a telephone's keypad: each press of a key offers its next letter, and a pause or
// another key takes it.
class obj_MultiplayerNewWorld final : public CoopScreen {
 public:
  obj_MultiplayerNewWorld() : CoopScreen(4) {}

  void alarm(int /*slot*/) override { commit_letter(); }

  std::string heading() const override { return "Enter a name for the new world."; }
  std::optional<std::string> entry() const override { return WorldName + NextLetter; }
  std::vector<std::string_view> labels() const override {
    return {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ0", "SPACE", "CREATE", "BACK"};
  }

 private:
  enum Button { kSpace = 9, kCreate, kBack };
  static constexpr int kCommitAlarm = 0;

  void press(int button) override;
  void on_arrow_key() override { commit_letter(); }
  void offer_letter(std::string_view letters);
  void commit_letter();
  void create_world();
  void go_back();

  std::string WorldName;
  std::string NextLetter;  // offered, and not yet part of the name
  std::size_t NextLetterIndex = 0;
};

// Asks before the selected world is deleted.
class obj_Multiplayer_DeleteWorld final : public CoopScreen {
 public:
  std::string heading() const override { return "Are you sure you want to destroy the world?"; }
  std::vector<std::string_view> labels() const override { return {"YES", "NO"}; }

 private:
  enum Button { kYes, kNo };

  void press(int button) override;
};

}  // namespace corvaleth
