// Two copies of the game on one save folder, each with the list of worlds that it read when it started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalog/objects.h"
#include "drive/driver.h"
#include "net/coop/world/saved_worlds.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A world in the file: its name, and the last number that its saved data gave out, or -1 if never saved.
using Listed = std::pair<std::string, int>;

class TwoCopies : public testing::Test {
 protected:
  TwoCopies() {
    one.boot();
    other.boot();
  }
  ~TwoCopies() override { fs::remove_all(root()); }

  static fs::path root() {
    return fs::path(testing::TempDir()) / ("corvaleth-two-copies-" + std::to_string(getpid()));
  }
  static std::vector<Listed> file() {
    std::ostringstream text;
    text << std::ifstream(root() / "Worlds.txt").rdbuf();
    const Json list = Json::parse(text.str());
    std::vector<Listed> worlds;
    for (std::size_t index = 0; index + 1 < list.size(); index += 2) {
      const std::string data = list[index + 1];
      worlds.emplace_back(list[index], data.empty() ? -1 : Json::parse(data).at("id_giver").get<int>());
    }
    return worlds;
  }
  static obj_Multiplayer_Enviroment_Saver& worlds(Driver& copy) {
    return *copy.world().first<obj_Multiplayer_Enviroment_Saver>();
  }
  // Selects the world as that copy knows it.
  static void select(Driver& copy, const Listed& world) {
    for (int tries = 0; tries < 100; ++tries) {
      const SavedWorld* selected = worlds(copy).selected();
      ASSERT_NE(selected, nullptr);
      const int id = selected->data.empty() ? -1 : Json::parse(selected->data).at("id_giver").get<int>();
      if (selected->name == world.first && id == world.second) return;
      worlds(copy).scr_Multiplayer_Next_World();
    }
    FAIL() << world.first << " is not in the list";
  }
  // Hosts it, and saves it as the host does while guests play.
  static void host_and_save(Driver& copy, const Listed& world, int id_giver) {
    select(copy, world);
    worlds(copy).scr_Multiplayer_Load_World_Data();
    worlds(copy).scr_Multiplayer_Save_World_Data(WorldData{.id_giver = id_giver});
  }
  static void save_again(Driver& copy, int id_giver) {
    worlds(copy).scr_Multiplayer_Save_World_Data(WorldData{.id_giver = id_giver});
  }
  static void remove(Driver& copy, const Listed& world) {
    select(copy, world);
    worlds(copy).scr_Multiplayer_Delete_World();
  }

  Driver one{HeadlessOptions{.save_folder = root().string()}};
  Driver other{HeadlessOptions{.save_folder = root().string()}};
};

// Each copy writes the file whole, so each first takes in what the other wrote since it last read it.
TEST_F(TwoCopies, NeitherLosesAWorldThatTheOtherSaved) {
  worlds(one).scr_Multiplayer_Create_World("Castle");
  worlds(other).scr_Multiplayer_Create_World("Meadow");
  EXPECT_EQ(file(), (std::vector<Listed>{{"Castle", -1}, {"Meadow", -1}}))
      << "each keeps the other's new world";

  host_and_save(one, {"Castle", -1}, 10);
  remove(other, {"Castle", -1});
  EXPECT_EQ(file(), (std::vector<Listed>{{"Meadow", -1}}))
      << "a world deleted stays deleted, though saved meanwhile";

  save_again(one, 11);
  EXPECT_EQ(file(), (std::vector<Listed>{{"Meadow", -1}, {"Castle", 11}}))
      << "a world being saved stays, though deleted meanwhile";

  host_and_save(other, {"Meadow", -1}, 20);
  worlds(one).scr_Multiplayer_Create_World("Keep");
  EXPECT_EQ(file(), (std::vector<Listed>{{"Meadow", 20}, {"Castle", 11}, {"Keep", -1}}))
      << "what one copy alone saved into a world stays";
  ASSERT_EQ(worlds(one).selected()->name, "Keep") << "the selection follows its world";
}

// Worlds of one name are told apart by what they hold: here the other copy deletes the first of two, while
// this one saves over it.
TEST_F(TwoCopies, WorldsOfOneNameAreToldApartByWhatTheyHold) {
  worlds(one).scr_Multiplayer_Create_World("NoName");
  host_and_save(one, {"NoName", -1}, 1);
  worlds(one).scr_Multiplayer_Create_World("NoName");
  host_and_save(one, {"NoName", -1}, 2);
  worlds(other).scr_Multiplayer_Create_World("Meadow");
  remove(other, {"NoName", 1});
  EXPECT_EQ(file(), (std::vector<Listed>{{"NoName", 2}, {"Meadow", -1}}));

  host_and_save(one, {"NoName", 1}, 3);
  EXPECT_EQ(file(), (std::vector<Listed>{{"NoName", 2}, {"Meadow", -1}, {"NoName", 3}}));
}

// Whatever else wrote the file meanwhile: what cannot be read is kept aside, and the list is written whole.
TEST_F(TwoCopies, AFileDamagedOrRemovedMeanwhileIsWrittenWhole) {
  worlds(one).scr_Multiplayer_Create_World("Castle");
  std::ofstream(root() / "Worlds.txt") << "[\"Castle\",";
  worlds(one).scr_Multiplayer_Create_World("Meadow");
  EXPECT_EQ(file(), (std::vector<Listed>{{"Castle", -1}, {"Meadow", -1}}));
  std::ostringstream aside;
  aside << std::ifstream(root() / "Worlds.damaged1.txt").rdbuf();
  EXPECT_EQ(aside.str(), "[\"Castle\",");

  fs::remove(root() / "Worlds.txt");
  worlds(one).scr_Multiplayer_Create_World("Keep");
  EXPECT_EQ(file(), (std::vector<Listed>{{"Castle", -1}, {"Meadow", -1}, {"Keep", -1}}));
}

}  // namespace
}  // namespace corvaleth
