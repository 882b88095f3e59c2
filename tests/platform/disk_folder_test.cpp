#include "platform/disk_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
