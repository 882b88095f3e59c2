/*
 * Drives a shop conversation from walking up to the keeper through to the deal, with keys, pointer
 * or pad chosen by one field that a test sets before walking up. Each answer first lets the box
 * listen and finish typing, then goes through one shared input helper.
 */
#pragma once

#include "story_test.h"

namespace corvaleth {

enum class Device { keys, pointer, pad };

struct UpgradeShop {
  TypeId keeper;
  SaveKey<int> goods;
  // Text id that the shop's other lines are counted from: 1 to 15 above it are the offers by
  // level, then sold out, question, deal and video. For 82, the first offer is 83 and the question
  // 99.
  int greeting;
};

inline constexpr std::array<UpgradeShop, 4> kUpgradeShops{{{type::objMeleeStore, save_key::melee, 82},
                                                           {type::objRangedStore, save_key::ranged, 102},
                                                           {type::objSpecialStore, save_key::special, 122},
                                                           {type::objArmorStore, save_key::armor, 142}}};

// Goes shopping with one kind of input alone.
class ShopTest : public StoryTest {
 protected:
  void walk_up_to(TypeId keeper, int gold) {
    save(save_key::dialogue, 1);
    visit(rm_town, "put " + std::string(game().catalog().types.name(keeper)) + " 104 191");
    if (device == Device::pad) run_script("pad connect");
    step(2);
    purse() = gold;
  }

  int& purse() { return the<objPlayer>().gold; }

  void address_keeper() {
    const View& view = game().view();
    // The keeper stands at room position (104, 191), so the view's corner is subtracted to get a
    // screen point.
    use(Key::enter, PadButton::face4, {104 - view.x, 180 - view.y});
    ASSERT_TRUE(step_until([this] { return talking(); }, 5));
  }
  // Goes on to the line that follows the greeting.
  void start_talk() {
    address_keeper();
    go_on();
  }
  void go_on() {
    read_line();
    use(Key::enter, PadButton::face1, {5, 60});
  }
  void confirm() { press(type::objConfirmTextBox, Key::enter, PadButton::face1); }
  void cancel() { press(type::objCancelTextBox, Key::del, PadButton::face2); }

  Device device = Device::keys;

 private:
  void press(TypeId button, Key key, PadButton pad_button) {
    read_line();
    // The button is looked up whatever the device, so it must exist even when a key answers.
    use(key, pad_button, {the(button).x, the(button).y});
  }
  void use(Key key, PadButton pad_button, Point point) {
    if (device == Device::keys) tap(key);
    if (device == Device::pad) tap(pad_button);
    if (device == Device::pointer) click(point);
    step();
  }
};

}  // namespace corvaleth
