#include "platform/disk_folder.h"

#include <fmt/core.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/collecting_log.h"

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

TEST_F(SaveFolder, WarnsOnceWhenItCannotWrite) {
  std::ofstream(root) << "a file where the folder should be";
  EXPECT_FALSE(folder.write("a", "1"));
  EXPECT_FALSE(folder.write("b", "2"));
  EXPECT_EQ(log.warnings.size(), 1u);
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
// runs as nobody, who may not open a file of mode 000. Nothing if it cannot.
std::optional<std::string> in_a_child(const std::function<void()>& checks) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(kSecondsAllowed);
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{kMemoryAllowed, kMemoryAllowed};
    setrlimit(RLIMIT_AS, &memory);
#endif
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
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
