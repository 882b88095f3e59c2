#include "platform/disk_folder.h"

#include <fmt/core.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/collecting_log.h"
#include "runtime/load_error.h"
#include "support/failing_disk.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

class SaveFolder : public testing::Test {
 protected:
  ~SaveFolder() override { fs::remove_all(root); }

  fs::path root = fs::path(testing::TempDir()) / ("corvaleth-folder-" + std::to_string(getpid()));
  CollectingLog log;
  DiskFolder folder{(root / "saves").string(), log};
};

TEST_F(SaveFolder, ReplacesAFileWholeAndLeavesNothingElseBehind) {
  ASSERT_TRUE(folder.write("a", "old"));
  std::ifstream reader(folder.path("a"));
  ASSERT_TRUE(folder.write("a", "new"));

  std::string seen;
  reader >> seen;
  EXPECT_EQ(seen, "old") << "the old file must never be written into";
  EXPECT_EQ(DiskFolder((root / "saves").string()).read("a"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "saves"), {}), 1);

  ASSERT_TRUE(folder.rename("a", "b"));
  EXPECT_EQ(folder.read("a"), std::nullopt);
  EXPECT_EQ(folder.read("b"), "new");
}

// The number of a process that has ended.
pid_t ended_process() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(SaveFolder, ClearsWhatAKilledCopyLeftAsItWroteButNotWhatARunningOneIsWriting) {
  const std::string dead = std::to_string(ended_process());
  const std::string killed = "a." + dead + ".tmp";
  const std::string running = "a." + std::to_string(getppid()) + ".tmp";
  const std::vector<std::string> kept{running,
                                      "a.tmp",
                                      "a." + dead + "x.tmp",
                                      "ab." + dead + ".tmp",
                                      "b." + dead + ".tmp",
                                      "a." + dead + ".tmp.old",
                                      "a.ini"};
  fs::create_directories(root / "saves");
  for (const std::string& name : kept) std::ofstream(root / "saves" / name) << "kept";
  std::ofstream(root / "saves" / killed) << "half of a";

  ASSERT_TRUE(folder.write("a", "whole"));
  EXPECT_FALSE(fs::exists(root / "saves" / killed));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(root / "saves" / name)) << name;
}

TEST_F(SaveFolder, OpensNoFileToReadAgainOrToWriteTheSame) {
  folder.write("a", "text");
  folder.read("missing");
  const int opens = folder.opens();
  EXPECT_EQ(folder.read("a"), "text");
  EXPECT_EQ(folder.read("missing"), std::nullopt);
  EXPECT_TRUE(folder.write("a", "text"));
  EXPECT_EQ(folder.opens(), opens);
}

// Each file that cannot be written is told with the cause when it begins to fail, and again each time that it
// fails after a write of it went through.
TEST_F(SaveFolder, TellsOfEachFileOnceForEachSpellOfFailing) {
  std::ofstream(root) << "a file where the folder should be";
  EXPECT_FALSE(folder.write("a", "1"));
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find(folder.path("a") + ": Not a directory."), std::string::npos)
      << log.warnings[0];
  fs::remove(root);
  log.warnings.clear();

  FailingDisk disk;
  DiskFolder saves((root / "saves").string(), log, disk);
  disk.writes_fail_with = ENOSPC;
  EXPECT_FALSE(saves.write("a", "1"));
  EXPECT_FALSE(saves.write("a", "2"));
  EXPECT_FALSE(saves.write("b", "1"));
  disk.writes_fail_with = 0;
  EXPECT_TRUE(saves.write("a", "3"));
  disk.writes_fail_with = EIO;
  EXPECT_FALSE(saves.write("a", "4"));
  EXPECT_FALSE(saves.write("b", "2"));

  const auto told = [&](std::string_view name, std::string_view cause) {
    return fmt::format(
        "Cannot write {}: {}. The game goes on, but what it would hold is not kept once the game ends.",
        saves.path(name), cause);
  };
  EXPECT_EQ(log.warnings,
            (std::deque<std::string>{told("a", "No space left on device"),
                                     told("b", "No space left on device"), told("a", "Input/output error")}));
  EXPECT_TRUE(log.mentions(told("b", "Input/output error")));
  EXPECT_EQ(DiskFolder((root / "saves").string()).read("a"), "3");
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "saves"), {}), 1) << "a failed write leaves nothing";
}

// Under a folder path so long that no temporary file fits beside a file, each file is named with that cause.
TEST_F(SaveFolder, NamesEachFileThatCannotBeWrittenUnderAVeryLongPath) {
  constexpr std::size_t kLongest = PATH_MAX - 1 - std::string_view("/gamedata.ini").size();
  fs::path deep = root;
  while (deep.string().size() < kLongest)
    deep /= std::string(std::min<std::size_t>(200, kLongest - deep.string().size() - 1), 'd');
  ASSERT_TRUE(fs::create_directories(deep));
  DiskFolder saves(deep.string(), log);
  EXPECT_FALSE(saves.write("gamedata.ini", "1"));
  EXPECT_FALSE(saves.write("Worlds.txt", "[]"));
  ASSERT_EQ(log.warnings.size(), 2u);
  for (const std::string& warning : log.warnings) {
    EXPECT_NE(warning.find(": File name too long."), std::string::npos) << warning.substr(kLongest);
  }
  EXPECT_NE(log.warnings[0].find("/gamedata.ini: "), std::string::npos);
  EXPECT_NE(log.warnings[1].find("/Worlds.txt: "), std::string::npos);
}

// Root may open any file, so the file that cannot be opened is a link to itself.
TEST_F(SaveFolder, LeavesAFileThatCannotBeOpenedAsItWasAndSaysWhyOnce) {
  fs::create_directories(root / "saves");
  fs::create_symlink("a", root / "saves" / "a");

  EXPECT_EQ(folder.read_file("a", Folder::kAnySize).outcome, FileRead::Outcome::unopenable);
  EXPECT_EQ(folder.read("a"), std::nullopt);
  EXPECT_TRUE(folder.exists("a"));
  EXPECT_FALSE(folder.write("a", "new"));
  EXPECT_FALSE(folder.rename("a", "b"));
  EXPECT_FALSE(folder.remove("a"));

  EXPECT_EQ(fs::read_symlink(root / "saves" / "a"), "a");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find(folder.path("a") + ": Too many levels of symbolic links."),
            std::string::npos)
      << log.warnings[0];
}

// What a careless disk, a hand edit or another program may leave where the game keeps a file.
struct BadFile {
  const char* kind;
  std::function<void(const fs::path&)> make;
  const char* reason;  // what the warning says of it
};

const BadFile kBadFiles[] = {
    {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
     "it is a pipe, not a plain file"},
    {"a link to a pipe",
     [](const fs::path& at) {
       ASSERT_EQ(mkfifo((at.string() + ".pipe").c_str(), 0644), 0);
       fs::create_symlink(at.filename().string() + ".pipe", at);
     },
     "it is a pipe, not a plain file"},
    {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
     "it is a device, not a plain file"},
    {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "it is a folder, not a plain file"},
    {"a file that its user may not open",
     [](const fs::path& at) {
       std::ofstream(at) << "what the player wants back";
       fs::permissions(at, fs::perms::none);
     },
     "Permission denied"},
};

// The first thing that the game does with the file, for the order matters to a folder that reads each once.
struct FirstTouch {
  const char* what;
  std::function<bool(DiskFolder&)> act;  // whether it went through
};

const FirstTouch kFirstTouches[] = {
    {"reads it", [](DiskFolder& folder) { return folder.read("file").has_value(); }},
    {"writes it", [](DiskFolder& folder) { return folder.write("file", "new"); }},
    {"removes it", [](DiskFolder& folder) { return folder.remove("file"); }},
    {"moves it away", [](DiskFolder& folder) { return folder.rename("file", "moved"); }},
    {"moves another over it",
     [](DiskFolder& folder) { return folder.write("other", "new") && folder.rename("other", "file"); }},
};

constexpr unsigned kSecondsAllowed = 5;
constexpr rlim_t kMemoryAllowed = rlim_t{1} << 31;
constexpr uid_t kNobody = 65534;

// Runs the checks in a child process that gives up after a few seconds and a little memory, so that a
// read that never ends fails the test instead of stopping it. Root may open any file, so the child then
// runs as nobody, who may not open a file of mode 000, unless the checks need no such file. Nothing if it
// cannot.
std::optional<std::string> in_a_child(const std::function<void()>& checks, bool as_nobody = true) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(kSecondsAllowed);
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{kMemoryAllowed, kMemoryAllowed};
    setrlimit(RLIMIT_AS, &memory);
#endif
    if (as_nobody && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(77);
    bool threw = false;
    try {
      checks();
    } catch (const std::exception& error) {
      std::printf("%s\n", error.what());
      threw = true;
    }
    std::fflush(stdout);
    _exit(threw || testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "it hung";
  if (WIFSIGNALED(status)) return fmt::format("it died of signal {}", WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "" : "see the failures above";
}

TEST_F(SaveFolder, RefusesAtOnceWhatIsNoPlainFileOrCannotBeOpenedAndNeverChangesIt) {
  for (const BadFile& bad : kBadFiles) {
    for (const FirstTouch& touch : kFirstTouches) {
      SCOPED_TRACE(fmt::format("{}, which the game first {}", bad.kind, touch.what));
      const fs::path saves = root / "saves";
      fs::remove_all(root);
      fs::create_directories(saves);
      bad.make(saves / "file");
      const fs::file_status before = fs::symlink_status(saves / "file");
      if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(root))
          lchown(entry.path().c_str(), kNobody, kNobody);
        lchown(root.c_str(), kNobody, kNobody);
      }

      const std::optional<std::string> outcome = in_a_child([&] {
        CollectingLog warned;
        DiskFolder folder(saves.string(), warned);
        EXPECT_FALSE(touch.act(folder));
        EXPECT_EQ(folder.read_file("file", Folder::kAnySize).outcome, FileRead::Outcome::unopenable);
        EXPECT_FALSE(folder.write("file", "newer"));
        EXPECT_FALSE(folder.remove("file"));
        ASSERT_EQ(warned.warnings.size(), 1u);
        EXPECT_NE(warned.warnings[0].find(fmt::format("{}: {}.", folder.path("file"), bad.reason)),
                  std::string::npos)
            << warned.warnings[0];
      });
      if (!outcome)
        GTEST_SKIP() << "As root, the test must run its checks as nobody, and it cannot become nobody";
      EXPECT_EQ(*outcome, "");

      EXPECT_EQ(fs::symlink_status(saves / "file").type(), before.type());
      EXPECT_EQ(fs::symlink_status(saves / "file").permissions(), before.permissions());
      if (fs::is_regular_file(fs::symlink_status(saves / "file"))) {
        fs::permissions(saves / "file", fs::perms::owner_read);
        EXPECT_EQ(DiskFolder(saves.string()).read("file"), "what the player wants back");
      }
    }
  }
}

// The shipped files are read afresh each time, with nobody to warn: their reader only refuses.
TEST_F(SaveFolder, TheShippedFilesReaderRefusesWhatIsNoPlainFileAtOnce) {
  fs::create_directories(root / "data");
  for (const BadFile& bad : std::span(kBadFiles).first(3)) {
    fs::remove_all(root / "data" / "file");
    fs::remove_all(root / "data" / "file.pipe");
    bad.make(root / "data" / "file");
    const std::optional<std::string> outcome = in_a_child([&] {
      const FileRead file = DiskFolder((root / "data").string()).read_file("file", Folder::kAnySize);
      EXPECT_EQ(file.outcome, FileRead::Outcome::unopenable);
      EXPECT_EQ(file.reason, bad.reason);
    });
    EXPECT_EQ(outcome.value_or(""), "") << bad.kind;
  }
}

// Past a limit on the size of files, such as a shell's, a write fails as on a full disk, where the system
// would end the game.
TEST_F(SaveFolder, AWritePastALimitOnFileSizeFailsAsOnAFullDisk) {
  constexpr rlim_t kLimit = 4096;
  const std::optional<std::string> outcome = in_a_child(
      [&] {
        CollectingLog warned;
        DiskFolder saves((root / "saves").string(), warned);
        ASSERT_TRUE(saves.write("a", "old"));
        const rlimit limit{kLimit, kLimit};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_FALSE(saves.write("a", std::string(2 * kLimit, 'x')));
        EXPECT_EQ(DiskFolder((root / "saves").string()).read("a"), "old");
        EXPECT_TRUE(saves.write("a", "new"));
        ASSERT_EQ(warned.warnings.size(), 1u);
        EXPECT_NE(warned.warnings[0].find(saves.path("a") + ": File too large."), std::string::npos)
            << warned.warnings[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(root / "saves"), {}), 1);
      },
      /*as_nobody=*/false);
  EXPECT_EQ(outcome, "");
}

// Another program that writes a file as the game reads it, in place or by putting a new one in its place:
// the file is read again until it is read as it stands. One that never stands still is said to change.
TEST_F(SaveFolder, AFileThatChangesAsItIsReadIsReadAgain) {
  FailingDisk disk;
  DiskFolder saves((root / "saves").string(), log, disk);
  fs::create_directories(root / "saves");
  const fs::path file = root / "saves" / "a";
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"in place", [&] { std::ofstream(file, std::ios::app) << " and the rest"; }},
      {"in its place", [&] {
         std::ofstream(root / "saves" / "new") << "half and the rest";
         fs::rename(root / "saves" / "new", file);
       }}};
  for (const auto& [how, writer] : writers) {
    std::ofstream(file) << "half";
    int writes = 1;
    disk.after_read = [&](const std::string& path) {
      if (path == file && writes-- > 0) writer();
    };
    const FileRead read = saves.read_file("a", Folder::kAnySize);
    EXPECT_EQ(read.content, "half and the rest") << how;
    EXPECT_FALSE(read.changing) << how;
  }

  int writes = 100;
  disk.after_read = [&](const std::string& path) {
    if (path == file && writes-- > 0) writers[1].second();
  };
  EXPECT_TRUE(saves.read_file("a", Folder::kAnySize).changing);
  EXPECT_GT(writes, 90) << "it is read again only a few times";
}

// Why a file shipped with the game cannot be read, for the message with which the game stops.
TEST_F(SaveFolder, TheShippedFilesReaderSaysWhyAFileCannotBeRead) {
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "room") << "size 1 1";
  DiskFolder data((root / "data").string());
  EXPECT_EQ(read_shipped(data, "room"), "size 1 1");
  const auto problem = [&](std::string_view name) {
    try {
      read_shipped(data, name);
    } catch (const LoadError& error) {
      return std::string(error.what());
    }
    return std::string("read");
  };
  EXPECT_EQ(problem("other"), data.path("other") + " is missing");
  const std::optional<std::string> outcome = in_a_child(
      [&] {
        // No file may be opened any more.
        const auto first_free = static_cast<rlim_t>(dup(0));
        const rlimit limit{first_free, first_free};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        EXPECT_EQ(problem("room"), data.path("room") + " cannot be read: Too many open files");
      },
      /*as_nobody=*/false);
  EXPECT_EQ(outcome, "");
}

ino_t inode_of(const fs::path& file) {
  struct stat status {};
  return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The file is compared with what would be written without reading further than that.
TEST_F(SaveFolder, WritesOverAFileNotYetReadOnlyWhatDiffers) {
  fs::create_directories(root / "saves");
  std::ofstream(root / "saves" / "same") << "text";
  std::ofstream(root / "saves" / "longer") << "text and more";
  const ino_t same = inode_of(root / "saves" / "same");

  EXPECT_TRUE(folder.write("same", "text"));
  EXPECT_TRUE(folder.write("longer", "text"));
  EXPECT_EQ(inode_of(root / "saves" / "same"), same) << "the same text was written again";
  EXPECT_EQ(DiskFolder((root / "saves").string()).read("longer"), "text");
}

TEST_F(SaveFolder, RefusesAFileLargerThanItsReaderTakes) {
  ASSERT_TRUE(folder.write("a", "ten bytes!"));
  DiskFolder shipped((root / "saves").string());
  EXPECT_EQ(shipped.read_file("a", 9).outcome, FileRead::Outcome::too_big);
  EXPECT_EQ(shipped.read("a", 10), "ten bytes!");
  EXPECT_EQ(folder.read_file("a", 9).outcome, FileRead::Outcome::too_big);
}

TEST_F(SaveFolder, NamesCannotLeadOutOfIt) {
  folder.write("a", "1");
  EXPECT_FALSE(folder.write("../outside", "1"));
  EXPECT_EQ(folder.read("../saves/a"), std::nullopt);
}

}  // namespace
}  // namespace corvaleth
