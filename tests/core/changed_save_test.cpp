#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/save/save_store.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

// A save folder on the disk of its own, which the test harms as the game runs.
class ChangedSave : public FlowTest {
 protected:
  ChangedSave() : FlowTest(HeadlessOptions{.save_folder = root().string()}) {}
  ~ChangedSave() override {
    fs::remove_all(root());
    fs::remove_all(moved());
  }

  static fs::path root() {
    return fs::path(testing::TempDir()) / ("corvaleth-changed-save-" + std::to_string(getpid()));
  }
  static fs::path moved() { return fs::path(root()) += ".moved"; }
  static fs::path file() { return root() / kSaveFile; }
  static std::string content(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  // What an earlier run won, besides what leaving a room saves again.
  void play_earlier_run() {
    save(save_key::first_game, false);
    save(save_key::gold, 4321);
    save(save_key::kills, 12);
    save(save_key::melee, 3);
    save(save_key::world_completed(1), true);
  }
  bool holds_earlier_run() {
    return saved(save_key::gold) == 4321 && saved(save_key::kills) == 12 && saved(save_key::melee) == 3 &&
           saved(save_key::world_completed(1));
  }
  // The hero walks through the exit, which saves.
  void walk_out() {
    hold(Key::right);
    ASSERT_TRUE(reaches(rm_level3, 300));
    release(Key::right);
  }
};

// Whatever becomes of the file under the running game, the game plays on with the save that it holds, says
// in one line what happened, and writes the whole save back where it can. It keeps what could not be read.
TEST_F(ChangedSave, TheRunningGameKeepsItsSaveWhateverBecomesOfTheFile) {
  constexpr std::string_view kGone = "gamedata.ini is gone from the disk. The game saves again";
  constexpr std::string_view kDamaged =
      "gamedata.ini was changed on the disk and can no longer be read. It is kept as";
  const std::string appended = "[save1]\ngold=0\n";
  const struct {
    const char* harm;
    std::function<void()> done;
    std::string_view warning;
    std::function<std::string(const std::string& before)> kept_aside;  // none if nothing is
    bool written_back;
  } cases[]{
      {"the folder renamed", [] { fs::rename(root(), moved()); }, kGone, nullptr, true},
      {"the folder removed", [] { fs::remove_all(root()); }, kGone, nullptr, true},
      {"the file removed", [] { fs::remove(file()); }, kGone, nullptr, true},
      {"the file appended to", [&] { std::ofstream(file(), std::ios::app) << appended; }, kDamaged,
       [&](const std::string& before) { return before + appended; }, true},
      {"the file emptied", [] { std::ofstream(file(), std::ios::trunc).flush(); }, kDamaged,
       [](const std::string&) { return std::string(); }, true},
      {"a folder in its place",
       [] {
         fs::remove(file());
         fs::create_directory(file());
       },
       "gamedata.ini: it is a folder, not a plain file", nullptr, false},
  };
  for (const auto& [harm, done, warning, kept_aside, written_back] : cases) {
    SCOPED_TRACE(harm);
    fs::remove_all(root());
    fs::remove_all(moved());
    restart();
    play_earlier_run();
    enter_hall(rm_level2, "put objNextLevel 200 287");
    const std::string before = content(file());
    const std::ptrdiff_t warnings = std::ssize(machine().log.warnings);

    done();
    walk_out();
    EXPECT_TRUE(holds_earlier_run());
    const std::vector<std::string> said(machine().log.warnings.begin() + warnings,
                                        machine().log.warnings.end());
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(!said.empty() && said.front().find(warning) != std::string::npos)
        << testing::PrintToString(said);
    const fs::path aside = root() / "gamedata.ini.damaged";
    EXPECT_EQ(fs::exists(aside), kept_aside != nullptr);
    if (kept_aside) {
      EXPECT_EQ(content(aside), kept_aside(before));
    }
    if (!written_back) continue;

    restart();
    boot();
    EXPECT_EQ(room_id(), rm_menu) << "no first run";
    EXPECT_TRUE(holds_earlier_run());
    EXPECT_EQ(saved(save_key::last_level), rm_level3);
  }
}

// The player's own erasure is no harm done to the file.
TEST_F(ChangedSave, RTwiceOnTheTitleStillErasesASaveThatWasWrittenBack) {
  play_earlier_run();
  enter_hall(rm_level2, "put objNextLevel 200 287");
  fs::remove(file());
  walk_out();
  restart();
  boot();
  ASSERT_EQ(room_id(), rm_menu);
  tap(Key{'R'});
  tap(Key{'R'});
  ASSERT_TRUE(reaches(rm_town, 25));
  restart();
  EXPECT_EQ(saved(save_key::gold), 0);
  EXPECT_EQ(saved(save_key::melee), 0);
  EXPECT_FALSE(saved(save_key::world_completed(1)));
}

}  // namespace
}  // namespace corvaleth
