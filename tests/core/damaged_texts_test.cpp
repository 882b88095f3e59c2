/*
 * Runs the game on a broken text file and checks that it still plays. The fixture links the
 * shipped data into a temporary folder and points the machine there; each case then writes its own
 * text file and restarts the game to load it. The title, the intro, the town's opening talk and
 * the pause menu follow in turn.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/flow/conversation.h"
#include "core/localization.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

// The shipped data, but for a "language.ini" of the test's own.
class DamagedTexts : public FlowTest {
 protected:
  static constexpr std::string_view kFile = "language.ini";

  DamagedTexts() {
    fs::create_directories(root);
    for (const fs::path& entry : fs::directory_iterator(data_folder())) {
      // The text file must not be linked: writing a case would then go through the link and
      // overwrite the shipped file.
      if (entry.filename() != kFile) fs::create_symlink(entry, root / entry.filename());
    }
    machine().data = DiskFolder(root.string());
  }
  ~DamagedTexts() override { fs::remove_all(root); }

  static std::string with_every_text(std::string_view text) {
    std::string file = "[English]\n";
    for (int id = 1; id < 1000; ++id) file.append(std::to_string(id)).append("=").append(text).append("\n");
    return file;
  }

  bool talks_to_the_end() {
    if (!step_until([&] { return count(type::obj_textbox) > 0; }, 400)) return false;
    for (int press = 0; press < 300 && count(type::obj_textbox) > 0; ++press) {
      tap(kDialogueKey);
      step(2);
    }
    return count(type::obj_textbox) == 0;
  }

  // Members are set before the constructor's body runs, so this still reads the shipped folder,
  // not the one that the body puts in its place.
  const std::string shipped = machine().data.read(kFile).value();
  const fs::path root = fs::path(testing::TempDir()) / ("corvaleth-texts-" + std::to_string(getpid()));
};

TEST_F(DamagedTexts, CrashNothingAndHoldUpNoConversation) {
  // The third text holds a zero byte, so its length of 8 is given; without it the string would end
  // there.
  const std::pair<const char*, std::string> cases[]{
      {"empty", ""},
      {"cut short", shipped.substr(0, 700)},
      {"no ini file", std::string("\xff\xfe[\0\n=]\x80", 8)},
      {"empty texts", with_every_text("")},
      {"broken letters", with_every_text("\xe2\x82 *\xff*#{}\xf0\x9f\x90\x8c\xc3")},
      {"one long word", with_every_text(std::string(400, 'w'))},
  };
  for (const auto& [damage, content] : cases) {
    SCOPED_TRACE(damage);
    std::ofstream(root / kFile, std::ios::binary) << content;
    restart();
    ASSERT_NE(scr_localization(game(), 501), "Yes ");

    for (const RoomId screen : {rm_menu, rm_intro}) {
      enter(screen);
      step(300);
    }
    save(save_key::dialogue, 0);
    enter(rm_town);
    EXPECT_TRUE(talks_to_the_end());
    EXPECT_EQ(saved(save_key::dialogue), 1);

    tap(Key{'P'});
    step(30);
    EXPECT_EQ(count(type::menu), 1);
    screenshot();
  }
}

}  // namespace
}  // namespace corvaleth
