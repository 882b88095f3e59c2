/*
 * Runs a play room from arrival to the hero's death. Creation saves where the player is and either
 * opens a town chapter or sets an alarm for the level's talk; the first begin_step then brings in
 * the hero with HUD and camera. From there on, alarms keep the music going and begin_step scrolls
 * the backgrounds. Conversations advance through continue_conversation, whose step counter the
 * Conversation service reads from this object, and taps reach dialogue boxes as simulated key
 * presses.
 */
#include "core/flow/level.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/flow/camera.h"
#include "core/flow/gamepads.h"
#include "core/flow/hud.h"
#include "core/flow/spawn_point.h"
#include "core/hero/adventurer.h"
#include "core/save/save.h"
#include "core/settings/key_bindings.h"
#include "core/sound.h"
#include "platform/services.h"

namespace corvaleth {
namespace {

constexpr int kStoryDelay = 5;
constexpr int kFirstTouchControlsDelay = 20;
constexpr int kMusicCheckSteps = 30;

// A background layer keeps up with that share of the view's movement: the farther, the more.
struct Scroll {
  std::string_view layer;
  double share;
  double offset = 0;
};
constexpr std::array<Scroll, 4> kScrolls{
    {{"Backgrounds_1", 0.02}, {"Backgrounds_2", 0.3}, {"Background", 0.75}, {"Backgrounds_3", 0.45}}};
// Names the same layer as the third entry of kScrolls, so it must be placed after that one to take
// effect.
constexpr Scroll kMistySky{"Background", 0.95, 200};
constexpr int kMistyWorld = 8;

}  // namespace

void objLevel::create() {
  Save save(game());  // open throughout, so that the arrival is written once
  spawn(type::objTransition, 0, 0);
  arrange_touch_controls();
  // A room can be entered without a control object; a hidden one counts, so that there is never a
  // second from here.
  if (world().all_even_hidden(type::objControl).empty()) spawn(type::objControl, x, y);

  record_arrival();
  if (room().id == rm_town) {
    // The town looks for a chapter at once, other rooms start their talk after five steps, and
    // boss rooms start none here.
    open_due_chapter();
  } else if (!is_boss_room(room().id)) {
    set_alarm(kStoryAlarm, kStoryDelay);
  }
  save.set(save_key::first_game, false);

  scr_play_bg_music(game());
  set_alarm(kMusicAlarm, kMusicCheckSteps);
}

void objLevel::arrange_touch_controls() {
  if (!wants_touch_controls(game()) || exists(type::objDpad)) return;
  // With the saved story counter still at 0 the controls come 20 steps late, through an alarm.
  if (Save(game()).get(save_key::dialogue) == 0) {
    set_alarm(kTouchControlsAlarm, kFirstTouchControlsDelay);
  } else {
    spawn(type::objDpad, 0, 0);
  }
}

void objLevel::record_arrival() {
  Save save(game());
  save.set(save_key::last_level, room().id);
  save.set(save_key::spawn_point, global(game()).level_spawn);
  if (const std::optional<Stage> stage = stage_of(room().id)) {
    save.set(save_key::unlocked(*stage), true);
    // The level's talk is due only while the saved counter equals this stage's story number. Rooms
    // that are no stage keep the default, true.
    level_completed = stage->is_boss_room() || save.get(save_key::dialogue) != stage->story_number();
  }
}

// The first chapter opens a new game; each of the others follows its world's boss.
void objLevel::open_due_chapter() {
  const Save save(game());
  const int counter = save.get(save_key::dialogue);
  const int chapter = counter / kRoomsPerWorld;
  // A chapter is due only when the counter is a whole multiple of kRoomsPerWorld. Twice that
  // number means chapter 2, which also needs world 2 to be completed; chapter 0 needs no world.
  if (counter % kRoomsPerWorld != 0 || chapter < 0 || chapter > kWorlds) return;
  if (chapter > 0 && !save.get(save_key::world_completed(chapter))) return;
  // Must be set before the conversation starts, as the step that runs is handed this level and its
  // state.
  story = chapter;
  continue_conversation();
}

void objLevel::begin_step() {
  read_developer_keys();
  // Clears the flag while reading it, so this happens once per level object.
  if (std::exchange(CreatePlayer, false)) bring_in_hero();
  scroll_backgrounds();
  if (game().platform().system == SystemType::ios) turn_touches_into_keys();
}

void objLevel::read_developer_keys() {
  for (const WorldInfo& info : kWorldTable) {
    if (!unbound_key_pressed(game(), static_cast<Key>('0' + info.number))) continue;
    global(game()).level_spawn = kEntranceMarker;
    game().goto_room(info.boss_room());
  }
}

void objLevel::bring_in_hero() {
  objHUD& hud = spawn<objHUD>(0, 0);
  objCamera& camera = spawn<objCamera>(0, 0);

  const auto markers = all<objPlayerSpawnPoint>();
  // A reference: falling back to the entrance below also corrects the global number, not just a
  // local copy.
  int& number = global(game()).level_spawn;
  const auto is_wanted = [&](const objPlayerSpawnPoint* marker) { return marker->spawn_point == number; };
  // A save made during a fade can name a marker that this room lacks.
  if (std::none_of(markers.begin(), markers.end(), is_wanted)) number = kEntranceMarker;

  // Each matching marker gets a hero. If several share the number, HUD and camera follow the last;
  // if none matches even after the fallback, both stay without a target.
  for (const objPlayerSpawnPoint* marker : markers) {
    if (!is_wanted(marker)) continue;
    objAdventurer& hero = spawn<objAdventurer>(marker->x, marker->y);
    if (number == kExitMarker) hero.facing = -1;
    hud.target = &hero;
    camera.target = &hero;
  }
}

void objLevel::scroll_backgrounds() {
  const auto place = [this](const Scroll& scroll) {
    // Rooms need not have all these layers; a missing one is passed over.
    if (Layer* layer = game().room().layer(scroll.layer)) {
      layer->x = game().view().x * scroll.share + scroll.offset;
    }
  };
  for (const Scroll& scroll : kScrolls) place(scroll);
  // The order of the two tests matters: stage_of may return nothing, and its result is used
  // unchecked. With the view at x 1000, the layer is first put at 750 and then, in the misty
  // world, at 950 + 200 = 1150.
  if (is_level_room(room().id) && stage_of(room().id)->world == kMistyWorld) place(kMistySky);
}

void objLevel::alarm(int slot) {
  switch (slot) {
    case kTouchControlsAlarm:
      // Asked again because a pad may have been connected, or the controls created, during the
      // delay.
      if (wants_touch_controls(game()) && !exists(type::objDpad)) spawn(type::objDpad, 0, 0);
      break;
    case kStoryAlarm: continue_conversation(); break;
    case kMusicAlarm:
      scr_play_bg_music(game());
      // An alarm rings once, so it is set anew each time to repeat the check every 30 steps.
      set_alarm(kMusicAlarm, kMusicCheckSteps);
      break;
  }
}

void objLevel::turn_touches_into_keys() {
  for (int finger = 0; finger < kPointers; ++finger) {
    if (input().pointer(finger).pressed) hold_dialogue_key(true);
    if (input().pointer(finger).released) hold_dialogue_key(false);
  }
}

void objLevel::global_pointer_pressed() {
  // On iOS begin_step reads the fingers itself; leaving the event out there keeps one tap from
  // pressing the key twice.
  if (game().platform().system != SystemType::ios) hold_dialogue_key(true);
}

void objLevel::global_pointer_released() {
  if (game().platform().system != SystemType::ios) hold_dialogue_key(false);
}

// While a shop asks yes or no, a tap must not answer for the player.
void objLevel::hold_dialogue_key(bool down) {
  if (exists(type::objConfirmTextBox)) return;
  if (down) {
    input().simulate_press(kDialogueKey);
  } else {
    input().simulate_release(kDialogueKey);
  }
}

void objLevel::system_event(const SystemEvent& event) {
  if (event.type == kReviewAnswered) Save(game()).set(save_key::game_reviewed, true);
}

void objLevel::continue_conversation() {
  ++dialogue;
  // Ordinary steps clear the reward. A jump to dialogue_end keeps it: start_conversation_at(10000)
  // sets 9999, and the count up makes it 10000, which is no longer below the limit.
  if (dialogue < dialogue_end) global(game()).reward = 0;
  game().service<Conversation>().run_step(*this);
}

void objLevel::on_hero_died() {
  const Save save(game());  // open throughout, so that the death is written once
  spawn(type::objGameOver_new, 0, 0);
  // Hidden heroes are included, so one who is hidden at that moment is saved as well.
  for (objPlayer* hero : world().all_even_hidden<objPlayer>()) hero->save_progress();
}

}  // namespace corvaleth
