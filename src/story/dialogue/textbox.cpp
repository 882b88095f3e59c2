/*
 * Runs a dialogue box from opening to closing: it lays out a page, types it, takes input and moves
 * on to the page's successor. step() handles keys and choices, and alarms end pauses, commit
 * choices and refresh the layout, while the typing itself is advanced by the drawing code through
 * type_next_letter(). charCount ties these together, since it decides whether the page is still
 * typing, how many letters show and when the next blip is due.
 */
#include "story/dialogue/textbox.h"

#include "catalog/fonts.h"
#include "catalog/sprites/story.h"
#include "core/flow/level.h"
#include "core/globals.h"
#include "core/hero/player.h"
#include "core/pad_scan.h"
#include "core/sound.h"
#include "runtime/text.h"
#include "story/dialogue/emote.h"
#include "story/dialogue/page_actions.h"

namespace corvaleth {
namespace {

constexpr std::string_view kTextLayer = "Text";

// Steps.
constexpr int kDeafTime = 30;  // a new box ignores input, so that a busy thumb cannot skip it unread
constexpr int kLayoutDelay = 20;
constexpr int kCommitDelay = 10;
constexpr int kShortPause = 10;
constexpr int kLongPause = 20;

constexpr double kLettersPerBlip = 2;
constexpr double kOpenMouthFrame = 1;
constexpr double kEmoteGap = 2;

int pause_after(char32_t letter) {
  if (letter == U',' || letter == U'.') return kShortPause;
  if (letter == U'?' || letter == U'!') return kLongPause;
  return 0;
}

bool is_vowel(char32_t letter) {
  return std::u32string_view(U"aeiouAEIOU").find(letter) != std::u32string_view::npos;
}

}  // namespace

void Textbox::create() {
  put_on_layer(*this, kTextLayer);
  box = BoxLayout(game().sprites(), game().screen().gui);
  if (features.lays_out_again) set_alarm(kLayoutAlarm, kLayoutDelay);
}

void Textbox::open(Instance& creator, const Speaker& voice, std::vector<Page> all_pages) {
  pages = std::move(all_pages);
  // An empty list becomes one blank page, because current() indexes pages without a check.
  if (pages.empty()) pages.emplace_back();
  for (Page& each : pages) {
    if (!each.speaker) each.speaker = &creator;
    if (!each.voice) each.voice = voice;
  }
  // Has to follow the loop, as speaker() dereferences the page's voice.
  stringHeight = text_height(speaker().myFont, "M");
  set_up_page();
}

void Textbox::alarm(int slot) {
  if (slot == kPauseAlarm) {
    pause = false;
    // Steps past the mark that caused the pause. At speed 0.5 a comma at 5 stops the count at 5;
    // going on to 5.5 would find the same comma and pause again.
    ++charCount;
  } else if (slot == kCommitAlarm) {
    // Cleared before leaving, since the next page may be a choice too and steer_choice() ignores
    // keys while this is set.
    chosen = false;
    const Option& option = current().options[choice];
    leave_page(option.action, option.nextline);
  } else if (slot == kLayoutAlarm) {
    box = BoxLayout(game().sprites(), game().screen().gui);
  }
}

void Textbox::step() {
  // Only input waits for step 31; the text is already being typed by then.
  if (++timer <= kDeafTime) return;
  if (current().is_choice()) {
    steer_choice();
  } else if (advance_pressed()) {
    if (typing()) {
      // The first press completes the text, and the next one leaves the page.
      finish_typing();
    } else {
      leave_page(current().action, current().nextline);
    }
  }
}

void Textbox::on_destroy() {
  world().destroy_all(type::objConfirmTextBox);
  world().destroy_all(type::objCancelTextBox);
  for (objLevel* level : all<objLevel>()) level->continue_conversation();
  // The hero did not see the button go up while he listened.
  for (objPlayer* hero : all<objPlayer>()) hero->release_weapons();
}

// ---- Pages

const Font& Textbox::text_font() const {
  return global(game()).korean() ? fnt_dialogue_korean : speaker().myFont;
}

void Textbox::set_up_page() {
  charCount = audio_c = 0;
  portrait_talk_c = portrait_idle_c = finishede_count = 0;
  text_speed_c = 0;
  box.centre(speaker().myPortrait != SpriteId::none);
  // The width of an M serves as the cell width of every letter, in layout and in drawing.
  charSize = text_width(text_font(), "M");

  if (current().is_choice()) {
    // The highlight stays where the last choice left it, if this one is long enough.
    if (choice >= std::ssize(current().options)) choice = 0;
  } else {
    // Decoded so that counts, cells and run starts all index whole characters, not UTF-8 bytes.
    text_NE = decode_utf8(current().text);
    cells = features.korean_rows && global(game()).korean()
                ? lay_out_korean(text_NE, charSize, box.boxWidth)
                : lay_out_words(text_NE, charSize, box.text_width());
  }
  if (current().emote) show_emote(*current().emote);
}

void Textbox::show_emote(int emote) {
  Instance* owner = current().speaker.get();
  if (!owner) return;
  auto& bubble = spawn<obj_emote>(owner->x, owner->y - owner->sprite_height() - kEmoteGap);
  put_on_layer(bubble, kTextLayer);
  bubble.image_index = emote;
  bubble.creator = owner;
  bubble.mode = obj_emote::Mode::page;
}

// The action runs before the page changes or the box closes. With three pages, page 0 goes to 1 on
// kNextPage and to 2 on 2, while kCloseBox or 5 closes the box. The last page closes it whatever
// its successor.
void Textbox::leave_page(const PageAction& action, int successor) {
  script_execute_alt(action);
  const int last = static_cast<int>(pages.size()) - 1;
  if (page == last || successor < kNextPage || successor > last) {
    destroy();
    return;
  }
  page = successor == kNextPage ? page + 1 : successor;
  set_up_page();
}

// ---- Input

bool Textbox::advance_pressed() const {
  const Keyboard& keys = input().keyboard();
  if (keys.pressed(kDialogueKey)) return true;
  // The other keys belong to the shop's buttons while there are any.
  if (exists(type::objConfirmTextBox)) return false;
  const Gamepad& pad = menu_pad(input());
  return (features.advances_on_enter && keys.released(Key::enter)) || pad.pressed(PadButton::face1) ||
         pad.pressed(PadButton::face2);
}

void Textbox::steer_choice() {
  if (chosen) return;
  const Keyboard& keys = input().keyboard();
  if (keys.pressed(kDialogueKey)) {
    chosen = true;
    set_alarm(kCommitAlarm, kCommitDelay);
    scr_play_sfx(*this, sndChoiceSelect);
  }
  if (const int move = keys.pressed(Key::down) - keys.pressed(Key::up); move != 0) {
    const int count = static_cast<int>(current().options.size());
    // Adding count keeps the remainder from going negative: up from option 0 of 3 gives (0 - 1 +
    // 3) % 3 = 2.
    choice = (choice + move + count) % count;
    scr_play_sfx(*this, sndChoiceMove);
  }
}

// ---- The typewriter

bool Textbox::type_next_letter() {
  if (!typing() || pause) return false;

  const auto& speeds = current().text_speed;
  // Only the next run is tested, so runs must be in ascending order and charCount must land
  // exactly on a start.
  if (text_speed_c + 1 < speeds.size() && equal(charCount, speeds[text_speed_c + 1].start)) ++text_speed_c;
  charCount += speeds.empty() ? kUsualTextSpeed : speeds[text_speed_c].value;

  const int position = floor_int(charCount);
  // At speed 0.5 the first call reaches 0.5, which is position 0 and no letter yet; a fast run can
  // also overshoot the end.
  if (position < 1 || position > str_len()) return false;
  const char32_t letter = text_NE[position - 1];
  if (is_blank(letter)) return false;
  if (const int steps = pause_after(letter); steps > 0) {
    pause = true;
    set_alarm(kPauseAlarm, steps);
    return false;
  }
  if (speaker().myPortraitTalk == SpriteId::none) {
    if (at_least(charCount, audio_c)) blip();
    return false;
  }
  move_mouth(letter);
  return true;
}

void Textbox::move_mouth(char32_t letter) {
  const SpriteId talking = speaker().myPortraitTalk;
  portrait_talk_c += frames_per_step(talking);
  if (is_vowel(letter)) {
    // A vowel snaps the mouth to its open frame, while other letters let the animation run on.
    portrait_talk_c = kOpenMouthFrame;
    if (greater(charCount, audio_c)) blip();
  }
  if (greater(portrait_talk_c, game().sprites()[talking].frame_count())) portrait_talk_c = 0;
}

void Textbox::blip() {
  scr_play_sfx(*this, speaker().myVoice);
  // A blip at count 1 sets this to 3. A speaker without a talking sprite sounds again at 3, one
  // with a mouth at the first vowel beyond it.
  audio_c = charCount + kLettersPerBlip;
}

}  // namespace corvaleth
