#pragma once

#include "story/dialogue/textbox.h"

namespace corvaleth {

// Something that keeps pages of its own and speaks them. It starts without a face or a name.
class DialogueSource : public Instance, public Speaker {
 public:
  void reset_dialogue_defaults();
  void speak() { myTextbox = &create_dialogue(*this, myText); }

  std::vector<Page> myText;
  Ref<obj_textbox> myTextbox;

 protected:
  explicit DialogueSource(SoundId voice);
};

// Speaks once, for nobody in particular, and ends with its box.
class obj_textevent final : public DialogueSource {
 public:
  obj_textevent();

  void create() override;
  void step() override;
};

// Opens a box unless one is open. Null if it opened none.
obj_textevent* create_textevent(Game& game, std::vector<Page> pages);

// The base of characters who answer the dialogue key while the walker stands near.
class par_speaker : public DialogueSource {
 public:
  par_speaker();

  void step() override;

  TypeId playerobject = type::obj_player;
  double detection_radius = 32;  // half the side of a square

 protected:
  // The moment to fill myText.
  virtual void on_addressed() {}
};

// A walker, seen from above, for trying out conversations. It passes through everything.
class obj_player final : public DialogueSource {
 public:
  obj_player();

  void key_pressed(Key key) override;
  void step() override;

  double spd = 2;
};

}  // namespace corvaleth
