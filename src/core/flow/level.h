#pragma once

#include "catalog/objects.h"
#include "core/flow/conversation.h"
#include "runtime/instance.h"

namespace corvaleth {

// Runs a play room: records the arrival, brings in the hero, keeps the music going, and holds the state of
// the room's conversation, whose every line it speaks.
class objLevel final : public Instance, public Speaker {
 public:
  void create() override;
  void begin_step() override;
  void alarm(int slot) override;
  void global_pointer_pressed() override;
  void global_pointer_released() override;
  void system_event(const SystemEvent& event) override;

  // Counts `dialogue` up and runs that step. Every dialogue box calls this as it closes.
  void continue_conversation();
  void start_conversation_at(int step) {
    dialogue = step - 1;
    continue_conversation();
  }
  // Opens the death screen and saves the heroes, the dying one too.
  void on_hero_died();

  int dialogue = -1;       // the step that ran last
  int last_dialogue = -1;  // the offer to which a shop's cancel button returns
  Character character = Character::story;
  int story = 0;                // the town's chapter, 0 to 9
  bool level_completed = true;  // false when this level's conversation is due
  int price = 0;                // of the offer
  int upgrade = 0;              // the level on offer

 private:
  static constexpr int kTouchControlsAlarm = 5;
  static constexpr int kStoryAlarm = 10;
  static constexpr int kMusicAlarm = 11;

  void arrange_touch_controls();
  void record_arrival();
  void open_due_chapter();
  void read_developer_keys();
  void bring_in_hero();
  void scroll_backgrounds();
  void turn_touches_into_keys();
  void hold_dialogue_key(bool down);

  bool CreatePlayer = true;
};

}  // namespace corvaleth
