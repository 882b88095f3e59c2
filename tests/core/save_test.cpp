/*
 * Checks what the game keeps between runs: progress in a sealed save whose values are coded, and
 * plain ini files for volumes, keys and the network. The tests plant file contents in a memory
 * folder, go through the game's own reading and saving calls, and look at the folder again;
 * restart and boot make the game begin anew over the same files. Three rules recur: an existing
 * save keeps its format, a value that makes no sense reads as its default, and a damaged file is
 * kept under a ".damaged" name.
 */
#include "core/localization.h"
#include "core/save/progress.h"
#include "core/save/save_codec.h"
#include "core/settings/engine_settings.h"
#include "core/settings/key_bindings.h"
#include "core/settings/volumes.h"
#include "runtime/ini.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

class Saves : public FlowTest {
 protected:
  MemoryFolder& files() { return machine().memory_saves; }
  SaveStore& store() { return game().service<SaveStore>(); }
  // The values come out still coded. Either value() throws when the file is missing or its seal
  // does not hold, which fails the test at once.
  SaveStore::Map on_disk() { return unseal(files().read(kSaveFile).value()).value(); }
  std::string store_text(std::string_view key, std::string_view fallback) {
    // Named so that it lives through the read below; an unnamed Save would be gone at the end of
    // its own statement.
    const Save open(game());
    return store().vlt_sini_read_string("save1", key, fallback);
  }
};

TEST_F(Saves, ValuesSurviveARestartAndEqualOnesLookDifferent) {
  save(save_key::gold, 500);
  save(save_key::kills, 500);
  save(save_key::axish_sensibility, 0.337);
  restart();
  EXPECT_EQ(saved(save_key::gold), 500);
  // The sensibility is kept to two decimals, so 0.337 comes back as 0.34.
  EXPECT_EQ(saved(save_key::axish_sensibility), 0.34);
  EXPECT_EQ(on_disk().at("VLT_SINI:ENCODING"), "1");
  // Both hold 500, but the key's name takes part in the coding, so equal amounts cannot be told
  // from the text on disk.
  EXPECT_NE(on_disk().at("save1:gold"), on_disk().at("save1:kills"));

  scr_restore_data(game());
  EXPECT_EQ(on_disk().size(), 1u) << "the marker alone stays";
}

// Saves made by earlier versions of the game must still read, so each value's coding is fixed for good.
TEST_F(Saves, EachValueKeepsTheCodingOfEarlierSaves) {
  files().write(kSaveFile, seal({{"VLT_SINI:ENCODING", "1"},
                                 {"save1:gold", "YmojMA=="},
                                 {"save1:boss dialogues", "MWlUUQ=="},
                                 {"save1:last level world 3", "XlFaUw=="},
                                 {"save1:potion", ""}}));
  EXPECT_EQ(saved(save_key::gold), 500);
  EXPECT_EQ(saved(save_key::boss_dialogues), 9);
  EXPECT_EQ(saved(save_key::last_level_world(3)), rm_boss_rockgolem);
  EXPECT_EQ(store_text("potion", "fallback"), "") << "an empty value is no missing one";

  save(save_key::kills, 500);
  save(save_key::axish_sensibility, 0.337);
  // The reads above pin the decoding and these lines the encoding. The same 500 that stands as
  // YmojMA== under gold must become XmQmMA== under kills.
  EXPECT_EQ(on_disk().at("save1:kills"), "XmQmMA==");
  EXPECT_EQ(on_disk().at("save1:axish sensibility"), "ZlhKM2RYVE0=");
  EXPECT_EQ(on_disk().at("VLT_SINI:ENCODING"), "1");
}

// The whole file, byte for byte as an earlier game wrote it: a save with 500 gold.
TEST_F(Saves, AFileThatAnEarlierGameWroteStillReads) {
  files().write(kSaveFile,
                "CORVALETH-SAVE-1 b956a8ba73a9555f4648f172b487dc6eb7e03141\n"
                "VkxUX1NJTkk6RU5DT0RJTkc= MQ==\n"
                "c2F2ZTE6Z29sZA== WW1vak1BPT0=\n");
  EXPECT_EQ(saved(save_key::gold), 500);
  // A refused file would leave a copy here and gold at 0, so both checks together show that the
  // text was accepted as it stands.
  EXPECT_FALSE(files().read("gamedata.ini.damaged").has_value());
}

// Each key goes by its own name, so that a save of an earlier game reads: every key that the game keeps,
// stored with a value that is not its default.
TEST_F(Saves, EveryKeyIsReadUnderItsOwnName) {
  // The full key, section included, is both the entry's name and an input to the coding. A value
  // stored under one name would not read properly under another.
  const auto stored = [](std::string_view name, std::string_view value) {
    const std::string key = fmt::format("save1:{}", name);
    return std::pair{key, scramble(key, value)};
  };
  // Each number differs from what a new save gives, for instance spawn point 3 against 1 and zoom
  // 3 against 2. A key looked up under a wrong name would fall back to its default and be caught.
  const std::pair<SaveKey<int>, int> numbers[]{
      {save_key::spawn_point, 3}, {save_key::dialogue, 17}, {save_key::boss_dialogues, 4},
      {save_key::gold, 1234},     {save_key::kills, 12},    {save_key::deaths, 5},
      {save_key::melee, 3},       {save_key::ranged, 2},    {save_key::special, 4},
      {save_key::armor, 6},       {save_key::boost, 2},     {save_key::difficulty, 2},
      {save_key::zoom, 3},        {save_key::display, 1}};
  // The flags that start out true, first_game, personalized_ads and scale, are stored as false for
  // the same reason.
  const std::pair<SaveKey<bool>, bool> flags[]{{save_key::potion, true},
                                               {save_key::bow_unlocked, true},
                                               {save_key::dash_unlocked, true},
                                               {save_key::jump_attack_unlocked, true},
                                               {save_key::triple_arrow_unlocked, true},
                                               {save_key::fire_arrow_unlocked, true},
                                               {save_key::fast_charge, true},
                                               {save_key::magnet, true},
                                               {save_key::privacy, true},
                                               {save_key::game_reviewed, true},
                                               {save_key::first_game, false},
                                               {save_key::personalized_ads, false},
                                               {save_key::scale, false},
                                               {save_key::level_unlocked(13), true},
                                               {save_key::boss_unlocked(4), true},
                                               {save_key::world_completed(6), true}};
  // As the Part names them, in the same order.
  const std::string_view number_names[]{"spawn point", "dialogue",   "boss dialogues", "gold",    "kills",
                                        "deaths",      "melee",      "ranged",         "special", "armor",
                                        "boost",       "difficulty", "zoom",           "display"};
  // Matched to `flags` by position alone, so a new flag needs its name at the same place here. The
  // names are file format, down to the underscore in game_reviewed where the others have blanks.
  const std::string_view flag_names[]{"potion",
                                      "bow unlocked",
                                      "dash unlocked",
                                      "jump attack unlocked",
                                      "triple arrow unlocked",
                                      "fire arrow unlocked",
                                      "fast charge",
                                      "magnet",
                                      "privacy",
                                      "game_reviewed",
                                      "first game",
                                      "personalized ads",
                                      "scale",
                                      "level 13 unlocked",
                                      "boss 4 unlocked",
                                      "world 6 completed"};
  // Rooms and the language are stored as numbers. World 2 would start at room 12 by default, so 14
  // can only have come from the file.
  SaveStore::Map map{{"VLT_SINI:ENCODING", "1"},         stored("last level", "23"),
                     stored("last level world 2", "14"), stored("language", "3"),
                     stored("axish sensibility", "0.4"), stored("axisv sensibility", "0.7")};
  for (std::size_t at = 0; at < std::size(numbers); ++at) {
    map.insert(stored(number_names[at], std::to_string(numbers[at].second)));
  }
  for (std::size_t at = 0; at < std::size(flags); ++at) {
    map.insert(stored(flag_names[at], flags[at].second ? "1" : "0"));
  }
  files().write(kSaveFile, seal(map));

  for (const auto& [key, value] : numbers) EXPECT_EQ(saved(key), value) << key.name;
  for (const auto& [key, value] : flags) EXPECT_EQ(saved(key), value) << key.name;
  EXPECT_EQ(number_of(saved(save_key::last_level)), 23);
  EXPECT_EQ(number_of(saved(save_key::last_level_world(2))), 14);
  EXPECT_EQ(saved(save_key::language), Language::korean);
  EXPECT_EQ(saved(save_key::axish_sensibility), 0.4);
  EXPECT_EQ(saved(save_key::axisv_sensibility), 0.7);
}

// What a new player's game begins with.
TEST_F(Saves, ANewSaveReadsAsTheStartOfTheGame) {
  EXPECT_EQ(saved(save_key::last_level), rm_town);
  EXPECT_EQ(saved(save_key::spawn_point), 1);
  for (int world = 1; world <= 9; ++world) {
    // Five rooms to a world, from room 7: world 1 begins at 7, world 2 at 12 and world 9 at 47.
    EXPECT_EQ(number_of(saved(save_key::last_level_world(world))), 7 + 5 * (world - 1)) << world;
    EXPECT_FALSE(saved(save_key::boss_unlocked(world)));
    EXPECT_FALSE(saved(save_key::world_completed(world)));
  }
  // Level 1 alone is open at the start.
  for (int level = 1; level <= 36; ++level) EXPECT_EQ(saved(save_key::level_unlocked(level)), level == 1);
  EXPECT_EQ(saved(save_key::dialogue), 0);
  EXPECT_EQ(saved(save_key::boss_dialogues), 0);
  EXPECT_TRUE(saved(save_key::first_game));
  EXPECT_EQ(saved(save_key::language), Language::english);
  EXPECT_EQ(saved(save_key::difficulty), 1);
  EXPECT_EQ(saved(save_key::zoom), 2);
  for (const SaveKey<int>& nothing_yet :
       {save_key::gold, save_key::kills, save_key::deaths, save_key::melee, save_key::ranged,
        save_key::special, save_key::armor, save_key::boost, save_key::display}) {
    EXPECT_EQ(saved(nothing_yet), 0) << nothing_yet.name;
  }
  EXPECT_FALSE(saved(save_key::potion));
  EXPECT_FALSE(saved(save_key::privacy));
  EXPECT_FALSE(saved(save_key::game_reviewed));
  EXPECT_TRUE(saved(save_key::scale)) << "the wide views, as the game starts with";
  for (const SaveKey<bool>& ability :
       {save_key::bow_unlocked, save_key::dash_unlocked, save_key::jump_attack_unlocked,
        save_key::triple_arrow_unlocked, save_key::fire_arrow_unlocked, save_key::fast_charge,
        save_key::magnet}) {
    EXPECT_FALSE(saved(ability)) << ability.name;
  }
  EXPECT_EQ(saved(save_key::axish_sensibility), 0.25);
  EXPECT_EQ(saved(save_key::axisv_sensibility), 0.5);
  EXPECT_TRUE(saved(save_key::personalized_ads)) << "as the adverts read it";
}

// The points that each level of experience asks, and nothing outside levels 1 to 20.
TEST_F(Saves, EachLevelAsksItsPoints) {
  const int points[] = {100,  200,  300,   400,   500,   1000,  1500,  2000,  3000,  4000,
                        6000, 8000, 10000, 13000, 16000, 20000, 25000, 30000, 40000, 50000};
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(scr_get_next_lvl_xp(level), points[level - 1]) << level;
  EXPECT_EQ(scr_get_next_lvl_xp(0), std::nullopt);
  EXPECT_EQ(scr_get_next_lvl_xp(21), std::nullopt);
}

TEST_F(Saves, TheShiftWrapsWithinPrintableAscii) {
  // The 95 characters from blank to tilde form a ring, and a key character shifts by its distance
  // from the blank: "!" by 1, the quotation mark by 2. So A becomes B, the tilde goes past the end
  // by way of the blank to "!", and the blank, with the key begun again, becomes "!" too.
  // Subtracting must undo this exactly.
  EXPECT_EQ(vlt_sini_vigenere_ascii("A~ ", "!\"", Shift::add), "B!!");
  EXPECT_EQ(vlt_sini_vigenere_ascii("B!!", "!\"", Shift::subtract), "A~ ");
}

TEST_F(Saves, AnOldFileIsReadAndKeepsItsFormat) {
  // No marker here, which means the older coding: plain base64 that takes no part of the key. A
  // later write must stay with it, since one file cannot mix both codings under a single marker.
  files().write(kSaveFile, seal({{"save1:gold", "NTAw"}}));
  EXPECT_EQ(saved(save_key::gold), 500);
  save(save_key::kills, 7);
  EXPECT_EQ(on_disk().at("save1:kills"), "Nw==");
  EXPECT_EQ(on_disk().at("VLT_SINI:ENCODING"), "0");
}

TEST_F(Saves, OnlyAnOpenStoreTakesWritesAndReopeningDropsThem) {
  store().vlt_sini_write_real("s", "closed", 1);
  store().vlt_sini_open(kSaveFile);
  store().vlt_sini_write_real("s", "dropped", 1);
  store().vlt_sini_open(kSaveFile);
  // One check covers both writes: had the one before opening or the one dropped by reopening
  // survived, the section would exist.
  EXPECT_FALSE(store().vlt_sini_section_exists("s"));
  store().vlt_sini_write_string("s", "empty", "");
  EXPECT_EQ(store().vlt_sini_read_string("s", "empty", "fallback"), "");
}

TEST_F(Saves, EveryDamagedFileIsKeptAside) {
  save(save_key::gold, 500);
  const std::string good = *files().read(kSaveFile);
  // The search starts before the final line break and so finds the one that ends the last line but
  // one. What is left consists of whole lines and looks sound; the seal alone can tell that an
  // entry is gone.
  const std::string cut_at_a_line = good.substr(0, good.rfind('\n', good.size() - 2) + 1);
  // Two mebibytes under a correct seal, so it is the size that has it refused.
  const std::string sealed_but_huge = seal({{"save1:gold", std::string(2 << 20, 'A')}});
  // The order matters: each refused file takes the next number, as the copies of the cases before
  // it are still there.
  const std::pair<std::string, std::string> cases[]{{cut_at_a_line, "gamedata.ini.damaged"},
                                                    {"", "gamedata.ini.damaged2"},
                                                    {"\xff junk", "gamedata.ini.damaged3"},
                                                    {sealed_but_huge, "gamedata.ini.damaged4"}};
  for (const auto& [content, kept_as] : cases) {
    files().write(kSaveFile, content);
    restart();
    EXPECT_EQ(saved(save_key::gold), 0);
    EXPECT_EQ(files().read(kept_as), content);
  }
}

TEST_F(Saves, ASaveThatCannotBeOpenedIsLeftAsItIsWhilePlayGoesOn) {
  save(save_key::gold, 500);
  // Taken after the first save, so that a write made while the file is locked would show as a
  // higher count.
  const int writes = files().writes();
  files().lock(kSaveFile);
  restart();
  EXPECT_EQ(saved(save_key::gold), 0);
  save(save_key::gold, 7);
  EXPECT_EQ(saved(save_key::gold), 7) << "play goes on in memory";
  EXPECT_EQ(files().writes(), writes);
  // A file that cannot be opened is not a damaged one: no copy is made, and nothing replaces it.
  EXPECT_FALSE(files().exists("gamedata.ini.damaged"));

  files().unlock(kSaveFile);
  restart();
  // The 7 lived in memory only; the file still holds what it had before the lock.
  EXPECT_EQ(saved(save_key::gold), 500);
}

TEST_F(Saves, ProgressLivesOnThroughAFailedWrite) {
  save(save_key::gold, 1);
  files().writable = false;
  save(save_key::gold, 2);
  EXPECT_EQ(saved(save_key::gold), 2);
  files().writable = true;
  // Saving another key writes the whole store, and so carries along the gold whose own write
  // failed. The restart then proves that 2 came from the disk and not from memory.
  save(save_key::kills, 3);
  restart();
  EXPECT_EQ(saved(save_key::gold), 2);
}

TEST_F(Saves, NonsenseReadsAsTheDefault) {
  // 65543 is 65536 + 7: cut down to 16 bits it would pass for room 7, where world 1 begins. The
  // rest are numbers outside the rooms allowed, one too big for an integer, and texts that are no
  // number.
  for (const char* room : {"5", "52", "-3", "65543", "1e300", "nan", "town", ""}) {
    Save(game()).set_text("last level", room);
    EXPECT_EQ(saved(save_key::last_level), rm_town) << room;
  }
  // Saving does not refuse these; the range is applied when they are read back.
  save(save_key::difficulty, 4);
  save(save_key::zoom, 0);
  EXPECT_EQ(saved(save_key::difficulty), 1);
  EXPECT_EQ(saved(save_key::zoom), 2);
}

TEST_F(Saves, PlayOpensNoFileUntilSomethingIsSaved) {
  enter_hall();
  // Both counts are taken once the hall is entered, so they measure play alone and not the loading
  // of the room.
  const int writes = files().writes();
  const int reads = machine().data.opens();
  hold(Key::right);
  tap(Key{'Z'});
  step(120);
  EXPECT_EQ(files().writes(), writes);
  EXPECT_EQ(machine().data.opens(), reads);
}

TEST_F(Saves, SettingsFilesAreChecked) {
  // Each value is judged by itself: 7 and "loud" give way to the defaults, while the quoted 0.25
  // between them still counts.
  files().write("music.ini", "[save1]\nmaster volume=7\nsfx volume=\"0.25\"\nmusic volume=loud\n\x01\xff[");
  // 87 is the code of W. The values 0, 256 and x name no key, and each of those actions keeps its
  // default without disturbing the others.
  files().write("controls.ini", "[save1]\nup=87\ndown=0\nleft=256\njump=x\n");
  EXPECT_EQ(volumes(game()).sfx_gain(), 0.25);
  EXPECT_EQ(volumes(game()).music_gain(), 1);
  const KeyBindings keys = key_bindings(game());
  EXPECT_EQ(keys.up, Key{'W'});
  EXPECT_EQ(keys.down, Key::down);
  EXPECT_EQ(keys.left, Key::left);
  EXPECT_EQ(keys.jump, Key::space);

  EXPECT_TRUE(files().exists("music.ini.damaged")) << "its last line is random bytes";

  const std::string huge = "[save1]\nmaster volume=0.5\n" + std::string(2 << 20, ';');
  files().write("music.ini", huge);
  // Too large a file is refused whole, so even its readable master volume of 0.5 is not used.
  EXPECT_EQ(volumes(game()).sfx_gain(), 1);
  EXPECT_TRUE(files().read("music.ini.damaged2") == huge);
  // One for each damaged music.ini. The bad values in controls.ini raised none, since its lines
  // could all be read.
  EXPECT_EQ(machine().log.warnings.size(), 2u);
}

// A line that the reader would skip is kept in the copy set aside; what could be read stands, and is what
// the next change writes. Blank lines, comments and keys that the game does not know are no damage.
TEST_F(Saves, ASettingsFileWithALineThatCannotBeReadIsKeptAsideOnce) {
  const std::string start = "\xEF\xBB\xBF[save1]\r\nmaster volume=0.5\n";
  for (const std::string& sound :
       {start, start + "\n  ; a note\n# another\n[other] ; kept\ncolour=red\n\t\nmusic volume = \"0.7\""}) {
    files().write("music.ini", sound);
    EXPECT_EQ(volumes(game()).master, 0.5);
    EXPECT_FALSE(files().exists("music.ini.damaged"));
  }
  EXPECT_TRUE(machine().log.warnings.empty());

  std::size_t copies = 0;
  // The last text gives its length because it holds a zero byte, at which the constructor would
  // otherwise stop.
  for (const std::string& damage :
       {std::string("music volume 0.2\n"), std::string("sfx vol"), std::string("[save"),
        std::string("[save1]x\n"), std::string("=0.3\n"), std::string("sfx volume=0.\xff\n"),
        std::string("\x9c\x01\x7f=\x02\n"), std::string("sfx volume=\0.4\n", 16)}) {
    const std::string damaged = start + damage;
    files().write("music.ini", damaged);
    EXPECT_EQ(volumes(game()).master, 0.5) << damage;
    // The first copy has no number and the second ends in 2. The increment is complete before
    // either branch is evaluated, so the name already uses the new count.
    const std::string aside =
        ++copies == 1 ? "music.ini.damaged" : fmt::format("music.ini.damaged{}", copies);
    EXPECT_EQ(files().read(aside), damaged) << damage;
    ASSERT_EQ(machine().log.warnings.size(), copies) << damage;
    EXPECT_NE(machine().log.warnings.back().find("Line 3 of music.ini cannot be read"), std::string::npos)
        << machine().log.warnings.back();

    // The save replaces the damaged text with what could be read plus the new value, so the reads
    // after it find nothing to complain of.
    save_volume(game(), &Volumes::sfx, 0.25);
    EXPECT_EQ(volumes(game()).sfx, 0.25);
    EXPECT_EQ(volumes(game()).master, 0.5);
    EXPECT_FALSE(files().exists(fmt::format("music.ini.damaged{}", copies + 1))) << "kept aside once";
  }
  EXPECT_EQ(machine().log.warnings.size(), copies);
}

TEST_F(Saves, DamagedKeysAndNetworkFilesAreKeptAsideToo) {
  // The last line lacks its "=". The two bindings above it must hold, both before and after
  // another key is saved.
  const std::string keys = "[save1]\nup=87\ndown=83\nleft 65\n";
  files().write("controls.ini", keys);
  files().write("network.ini", "[network]\nGamePort=7000\nGameMasterServer 10.0.0.9\n");
  EXPECT_EQ(key_bindings(game()).up, Key{'W'});
  EXPECT_EQ(key_bindings(game()).down, Key{'S'});
  save_key_binding(game(), &KeyBindings::jump, Key{'J'});
  EXPECT_EQ(files().read("controls.ini.damaged"), keys);
  EXPECT_EQ(key_bindings(game()).down, Key{'S'});

  // The network settings are read as the game starts, so the planted file needs a boot to be seen.
  boot();
  EXPECT_EQ(engine_settings(game()).GamePort, 7000);
  EXPECT_TRUE(files().exists("network.ini.damaged"));
  // Rewritten by the boot itself, without waiting for a change: the unreadable line is gone and
  // the value has its quotes.
  EXPECT_EQ(files().read("network.ini"), "[network]\nGamePort=\"7000\"\n");
}

// However large the file that was read, what the game writes back is a file that it reads again, and the
// value just set is in it. A file as the game writes it keeps all it holds; one that a change would take
// past the limit (written by hand without quotes, or all but full) is kept aside.
TEST_F(Saves, ASettingsFileNearItsLimitStillTakesAChange) {
  constexpr std::size_t kLimit = 1 << 20;
  // Keys that the game does not know, up to that size: quoted, as the game writes them, or bare.
  const auto filled = [](std::string_view known, std::size_t size, bool as_written) {
    Ini keys(known);
    std::string bare(known);
    // Thirteen characters with quotes, eleven without: eight for the name, then "=", the digit and
    // the line break.
    const std::size_t line = as_written ? std::string_view("k0000000=\"1\"\n").size() : 11;
    // Stops about 1000 bytes short, which leaves room for the note. Without that gap the unsigned
    // subtraction below could wrap round to a huge length.
    for (std::size_t key = 0, length = known.size(); length + 1000 < size; ++key, length += line) {
      keys.set_text("save1", fmt::format("k{:07}", key), "1");
      bare += fmt::format("k{:07}=1\n", key);
    }
    const std::string text = as_written ? keys.to_text() : bare;
    // The 6 stands for "note=" and the line break, so the text comes out at exactly `size` bytes.
    return text + fmt::format("note={}\n", std::string(size - text.size() - 6, '.'));
  };
  struct Case {
    std::size_t size;
    bool as_written;
    bool kept_whole;
  };
  // By hand, a million bytes hold some 90,000 lines, and two quotes on each add about 180,000
  // bytes, past the limit of 1,048,576. As written, the same size has room to spare. Four bytes
  // below the limit, the new master volume line alone is too much.
  for (const Case& near :
       {Case{1'000'000, true, true}, Case{1'000'000, false, false}, Case{kLimit - 4, true, false}}) {
    SCOPED_TRACE(testing::Message() << near.size << (near.as_written ? " as written" : " by hand"));
    const bool kept_whole = near.kept_whole;
    for (const std::string_view name : {"music.ini", "controls.ini"}) {
      // Copies left by the case before would push the next one to a higher number, and the check
      // below would look at the wrong file.
      files().remove(fmt::format("{}.damaged", name));
      files().remove(fmt::format("{}.damaged2", name));
    }
    const std::string music = filled("[save1]\nmusic volume=0.6\n", near.size, near.as_written);
    files().write("music.ini", music);
    save_volume(game(), &Volumes::master, 0.3);
    EXPECT_EQ(volumes(game()).master, 0.3);
    EXPECT_EQ(volumes(game()).music, 0.6);
    EXPECT_LE(files().read("music.ini").value_or("").size(), kLimit);
    // When the file cannot be kept whole, the unknown keys are what goes; the known 0.6 and the
    // new 0.3 stay, as checked above.
    EXPECT_EQ(files().read("music.ini").value_or("").find("k0000000") != std::string::npos, kept_whole);
    // Holds for a missing copy too, because an empty optional equals no string.
    EXPECT_EQ(files().read("music.ini.damaged") == music, !kept_whole);

    files().write("controls.ini", filled("[save1]\nup=87\n", near.size, near.as_written));
    save_key_binding(game(), &KeyBindings::down, Key{'S'});
    EXPECT_EQ(key_bindings(game()).down, Key{'S'});
    EXPECT_EQ(key_bindings(game()).up, Key{'W'});
  }
}

TEST_F(Saves, TheNetworkFileGivesServersAndBadValuesKeepTheirDefaults) {
  files().write(
      "network.ini",
      "GamePort=70000\n[network]\nNxreRelayServer_IPs=10.0.0.7, 10.0.0.8\nNxreRelayServer_Ports=7000\n"
      "NxonMasterServer_Ports=1,x\nGameMasterServer=10.0.0.9\nNxonMasterServer_IPs=" +
          std::string(500'000, '.') + "\n");
  boot();
  const Engine_Settings& settings = engine_settings(game());
  EXPECT_EQ(settings.GamePort, 6510);
  EXPECT_EQ(settings.GameMasterServer, "10.0.0.9");
  EXPECT_EQ(settings.NxreRelayServer_IPs, (std::vector<std::string>{"10.0.0.7", "10.0.0.8"}));
  // One port was given for two relay addresses, and it comes back once for each.
  EXPECT_EQ(settings.NxreRelayServer_Ports, (std::vector{7000, 7000}));
  // A single bad entry spoils the list: the 1 before it is not kept either.
  EXPECT_EQ(settings.NxonMasterServer_Ports, std::vector{6530});
  EXPECT_EQ(settings.NxonMasterServer_IPs, std::vector<std::string>{""});
  ASSERT_EQ(machine().log.warnings.size(), 3u);
  // The value refused here is half a million characters long, so a warning may quote only its
  // beginning.
  for (const std::string& warning : machine().log.warnings) EXPECT_LT(warning.size(), 200u) << warning;
  EXPECT_NE(machine().log.warnings[1].find("NxonMasterServer_IPs cannot be \"....."), std::string::npos);
}

TEST_F(Saves, TextsFollowTheLanguageAndEndInABlank) {
  global(game()).language = Language::russian;
  EXPECT_EQ(scr_localization(game(), 501), "Да ");
  // A number that stands for no language reads as English, and a text that does not exist gives a
  // fixed notice instead of failing.
  global(game()).language = static_cast<Language>(7);
  EXPECT_EQ(scr_localization(game(), 501), "Yes ");
  EXPECT_EQ(scr_localization(game(), 9999), "No String Found ");
  global(game()).language = Language::english;
  EXPECT_EQ(scr_localization(game(), 608), "His name was Zozura,\nand he was very brave. ");
}

// A file that is there but cannot be read has no marker to give, so the new save that takes its place keeps
// to the older format, in which it reads back the same.
TEST_F(Saves, ASaveBegunOverADamagedFileKeepsToTheOlderFormat) {
  files().write(kSaveFile, "\xff junk");
  restart();
  save(save_key::gold, 500);
  // A save begun with no file at all gets marker 1. Here the older coding gives the same NTAw for
  // 500 as a file without a marker.
  EXPECT_EQ(on_disk().at("VLT_SINI:ENCODING"), "0");
  EXPECT_EQ(on_disk().at("save1:gold"), "NTAw");
  restart();
  EXPECT_EQ(saved(save_key::gold), 500);
}

// The decoder makes up missing padding and takes a letter outside the alphabet, "=" too, for a missing one.
TEST_F(Saves, TheDecoderReadsEveryGroupOfFour) {
  const std::pair<std::string_view, std::string> cases[]{
      {"NTAw", "500"}, {"NQ", "5"}, {"Q?==", "@"}, {"QU=C", "A\x02"}, {"*", std::string(1, '\0')}, {"", ""}};
  for (const auto& [text, bytes] : cases) EXPECT_EQ(vlt_sini_b64_to_bytes(text), bytes) << text;
}

}  // namespace
}  // namespace corvaleth
