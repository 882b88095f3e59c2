// The settings files on a disk that fails under the running game: a layer of our own between the save folder
// and the system makes it full, read-only or written by another program as the game reads it.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "catalog/sounds.h"
#include "core/settings/key_bindings.h"
#include "core/settings/volumes.h"
#include "core/sound.h"
#include "support/failing_disk.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

// Made before the game, which is given it.
struct WithFailingDisk {
  FailingDisk disk;
};

class SettingsOnDisk : protected WithFailingDisk, public FlowTest {
 protected:
  SettingsOnDisk() : FlowTest(HeadlessOptions{.save_folder = root().string(), .save_calls = &disk}) {
    fs::create_directories(root());
  }
  ~SettingsOnDisk() override { fs::remove_all(root()); }

  static fs::path root() {
    return fs::path(testing::TempDir()) / ("corvaleth-settings-" + std::to_string(getpid()));
  }
  static void put(const std::string& name, std::string_view text) { std::ofstream(root() / name) << text; }
  static std::optional<std::string> on_disk(std::string_view name) {
    return DiskFolder(root().string()).read(name);
  }
  // The copies kept of a damaged file.
  static std::vector<std::string> copies(std::string_view name) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root())) {
      if (entry.path().filename().string().starts_with(fmt::format("{}.damaged", name)))
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
  }
  const std::deque<std::string>& warnings() { return machine().log.warnings; }
  bool warned(std::string_view text) {
    return std::ranges::any_of(
        warnings(), [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  std::string path(std::string_view name) { return machine().saves().path(name); }
};

// What the player sets on a full disk holds until the game ends, and he is told that it is not kept.
TEST_F(SettingsOnDisk, ASettingThatCannotBeWrittenHoldsUntilTheGameEnds) {
  put("music.ini", "[save1]\nmaster volume=\"0.5\"\n");
  enter_hall();
  disk.writes_fail_with = ENOSPC;
  save_volume(game(), &Volumes::master, 0);
  save_key_binding(game(), &KeyBindings::right, Key{'D'});
  step(10);
  EXPECT_EQ(volumes(game()).master, 0);
  EXPECT_EQ(key_bindings(game()).right, Key{'D'});
  const int chests = machine().mixer.count("sndChest");
  scr_play_sfx_loud(game(), sndChest);
  EXPECT_EQ(machine().mixer.count("sndChest"), chests) << "nothing is heard at a master volume of 0";

  for (const std::string_view name : {"music.ini", "controls.ini"}) {
    EXPECT_TRUE(
        warned(fmt::format("Cannot write {}: No space left on device. The game goes on, but what it would "
                           "hold is not kept once the game ends.",
                           path(name))))
        << name;
  }
  EXPECT_EQ(on_disk("music.ini"), "[save1]\nmaster volume=\"0.5\"\n");
  EXPECT_FALSE(on_disk("controls.ini"));

  // A change made on disk meanwhile is the newer.
  put("music.ini", "[save1]\nmaster volume=\"0.75\"\n");
  EXPECT_EQ(volumes(game()).master, 0.75);

  disk.writes_fail_with = 0;
  restart();
  EXPECT_EQ(volumes(game()).master, 0.75);
  EXPECT_EQ(key_bindings(game()).right, Key::right);
}

// A settings file with a line that cannot be read stays where it is until what replaces it is written: on a
// full or read-only disk, where no copy of it can be kept, what could be read of it stands, and it is left as
// it is.
TEST_F(SettingsOnDisk, ADamagedFileStaysWhereItIsUntilWhatReplacesItIsWritten) {
  const std::pair<int FailingDisk::*, int> disks[] = {{&FailingDisk::writes_fail_with, ENOSPC},
                                                      {&FailingDisk::changes_fail_with, EROFS}};
  std::string damaged = "[save1]\nmaster volume=\"0.25\"\nsfx vol";
  for (const auto& [failure, error] : disks) {
    SCOPED_TRACE(std::strerror(error));
    damaged += 'u';  // a new version of the file, of another size
    put("music.ini", damaged);
    disk.*failure = error;
    EXPECT_EQ(volumes(game()).master, 0.25);
    EXPECT_EQ(volumes(game()).master, 0.25);
    EXPECT_EQ(on_disk("music.ini"), damaged);
    EXPECT_TRUE(copies("music.ini").empty());
    // Told as a warning when it begins to fail, and then in the debug output.
    const std::string cause =
        fmt::format("Cannot write {}.damaged: {}.", path("music.ini"), std::strerror(error));
    EXPECT_TRUE(warned(cause) || machine().log.mentions(cause));
    EXPECT_TRUE(
        warned(fmt::format("Line 3 of {} cannot be read, and no copy of the file can be kept. It is left "
                           "as it is, and the rest of it stands.",
                           path("music.ini"))))
        << warnings().back();
    disk.*failure = 0;
  }

  put("music.ini", damaged + 'u');
  EXPECT_EQ(volumes(game()).master, 0.25);
  EXPECT_EQ(on_disk("music.ini.damaged"), damaged + 'u');
  EXPECT_EQ(on_disk("music.ini"), "[save1]\nmaster volume=\"0.25\"\n");
}

// Another program that writes "music.ini" as the game reads it: the game reads it again, and judges it only
// once it stands; it does not write over what the program wrote meanwhile; and however often it finds the
// file damaged, it keeps a bounded number of copies, the first ones and the newest.
TEST_F(SettingsOnDisk, AFileThatAnotherProgramWritesIsReadAgainAndItsCopiesAreBounded) {
  const std::string music = (root() / "music.ini").string();
  // It writes the file anew in place after the game has read the start of it, so that the rest that the game
  // reads is the end of the new one.
  put("music.ini", "[save1]\nmaster volume=\"0.5\"\n");
  const std::string rewritten = "[save1]\nmaster volume=\"0.75\"\nsfx volume=\"0.25\"\n";
  int writes = 1;
  disk.after_read = [&](const std::string& path) {
    if (path == music && writes-- > 0) std::ofstream(music) << rewritten;
  };
  EXPECT_EQ(volumes(game()).master, 0.75);
  EXPECT_EQ(volumes(game()).sfx, 0.25);
  EXPECT_EQ(on_disk("music.ini"), rewritten);
  EXPECT_TRUE(copies("music.ini").empty());
  EXPECT_TRUE(warnings().empty());
  disk.after_read = nullptr;

  put("music.ini", "[save1]\nmaster volume=\"0.6\"\nsfx vol");
  writes = 1;
  disk.as_written = [&](const std::string& path) {
    if (path.starts_with(music + ".damaged") && writes-- > 0)
      std::ofstream(music, std::ios::app) << "ume=\"0.5\"\n";
  };
  EXPECT_EQ(volumes(game()).master, 0.6);
  EXPECT_EQ(on_disk("music.ini"), "[save1]\nmaster volume=\"0.6\"\nsfx volume=\"0.5\"\n");
  EXPECT_EQ(volumes(game()).sfx, 0.5);
  disk.as_written = nullptr;

  constexpr int kVersions = 14;
  const auto version = [](int number) {
    return fmt::format("[save1]\nsfx volume=0.5\nmaster vol{}", std::string(number + 1, 'u'));
  };
  for (int number = 0; number < kVersions; ++number) {
    put("music.ini", version(number));
    EXPECT_EQ(volumes(game()).sfx, 0.5);
  }
  const std::vector<std::string> kept = copies("music.ini");
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(on_disk("music.ini.damaged2"), version(0)) << "the first copy is kept";
  EXPECT_EQ(on_disk("music.ini.damaged9"), version(7));
  EXPECT_EQ(on_disk("music.ini.damaged10"), version(kVersions - 1)) << "the newest takes the last place";
}

// On a read-only disk a damaged save and a damaged settings file are each named, with why they cannot be kept
// aside and what becomes of them; and both stay as they are.
TEST_F(SettingsOnDisk, OnAReadOnlyDiskEachDamagedFileIsNamedWithWhatBecomesOfIt) {
  put("gamedata.ini", "\xff damaged");
  put("music.ini", "[save1]\nmaster volume=\"0.25\"\nsfx vol");
  disk.changes_fail_with = EROFS;
  boot();
  EXPECT_EQ(volumes(game()).master, 0.25);
  EXPECT_TRUE(warned(fmt::format("Cannot move {} to {}.damaged: Read-only file system.", path("gamedata.ini"),
                                 path("gamedata.ini"))));
  EXPECT_TRUE(
      warned(fmt::format("The save {} could not be read, and cannot be kept aside. It is left as it is, "
                         "and the game starts anew without saving over it",
                         path("gamedata.ini"))));
  EXPECT_TRUE(warned(fmt::format("Line 3 of {} cannot be read, and no copy", path("music.ini"))));
  EXPECT_EQ(on_disk("gamedata.ini"), "\xff damaged");
  EXPECT_EQ(on_disk("music.ini"), "[save1]\nmaster volume=\"0.25\"\nsfx vol");
}

}  // namespace
}  // namespace corvaleth
