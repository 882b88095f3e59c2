#pragma once

#include <string>

#include "world/ways/passage.h"

namespace corvaleth {

// A tall door that stands open.
class objBossDoor final : public Passage {
 public:
  void create() override;

 private:
  int prompt_text() const override;
  void draw_prompt(Canvas& canvas) const override;
  void sound_press() const override;
};

// A tall door that a lever opens.
class objDoorAnimation final : public Passage {
 public:
  void animation_end() override;
  void step() override;
  bool is_open() const override { return raised; }

  void start_opening() { image_speed = 1; }

 private:
  int prompt_text() const override;
  void draw_prompt(Canvas& canvas) const override;
  bool hides_during_talk() const override { return true; }
  void sound_press() const override;

  bool raised = false;
};

// The lower doors, whose prompt keeps out of three bosses' fights.
class LowDoor : public Passage {
 public:
  void create() override;

 protected:
  enum Frame { kShut, kOpen, kPassing };

  bool boss_is_about() const;
  void draw_prompt(Canvas& canvas) const override;
};

// Opens for a hero who has the level's key, or who came in by it.
class objKeyDoor final : public LowDoor {
 public:
  void step() override;
  bool is_open() const override { return unlocked; }

 private:
  int prompt_text() const override;
  void sound_press() const override;

  bool unlocked = false;
};

// Shut everywhere, but for the one before the last arena.
class objOpenDoor final : public LowDoor {
 public:
  void step() override;
  bool is_open() const override;

 private:
  int prompt_text() const override;
  void draw_prompt(Canvas& canvas) const override;
  bool hides_during_talk() const override { return true; }
};

// The mouth of a cave.
class objOpenDoorCave final : public LowDoor {
 private:
  void draw_prompt(Canvas& canvas) const override;
};

// Where co-op heroes arrive when the boot object's `Travel_Door_Key` names it.
class objDoor final : public Instance {
 public:
  void scr_Door_Init(RoomId room, std::string key) {
    travel_room = room;
    door_index = std::move(key);
  }

  RoomId travel_room = RoomId::none;
  std::string door_index;
};

}  // namespace corvaleth
