#pragma once

#include "catalog/objects.h"
#include "core/town/speech_bubble.h"
#include "runtime/instance.h"
#include "world/ways/room_graph.h"

namespace corvaleth {

// A door or a gate. A hero who touches it sees its prompt; if he presses it, he is drawn in and travels.
class Passage : public Instance {
 public:
  void create() override;
  void step() override;
  void collision(Instance& other) override;
  void draw_end(Canvas& canvas) final;

  virtual bool is_open() const { return true; }

 protected:
  static constexpr int kEnterText = 800;

  virtual int prompt_text() const { return kEnterText; }
  virtual void draw_prompt(Canvas& canvas) const = 0;
  virtual bool hides_during_talk() const { return false; }
  virtual void sound_press() const {}
  virtual std::optional<Destination> destination() const { return way_from(room().id, type()); }

  SpeechBubble prompt;
  bool key_press = false;  // it has been pressed

 private:
  void draw_in(objPlayer& hero, Destination to);
};

}  // namespace corvaleth
