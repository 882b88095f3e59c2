/*
 * Runs the question board from its slide in to its slide away. An alarm one step after creation
 * builds the buttons, because the creator sets title and text only after the spawn. From then on
 * end_step slides the board, fades the backdrop and lets keys and pads reach accept or cancel.
 * These act on the title, write to the save and, in most cases, send the board off through leave.
 * When a panel is destroyed it may open a follow-up one, for the privacy policy or for missing
 * videos.
 */
#include "frontend/panel/question_panel.h"

#include <array>

#include "catalog/fonts.h"
#include "catalog/sprites/frontend.h"
#include "core/flow/control.h"
#include "core/helpers/approach.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "frontend/look.h"
#include "frontend/panel/panel_buttons.h"
#include "frontend/reward/gold_burst.h"
#include "frontend/reward/reward_card.h"
#include "frontend/stick_pulses.h"
#include "frontend/store/store_settings.h"

namespace corvaleth {
namespace {

struct Wording {
  std::string_view title, yes, no;  // without a `yes` the other button stands alone
};

// In the order of Question.
constexpr std::array<Wording, 9> kWordings{{
    {"DAILY REWARD", "Claim", "Close"},
    {"NOT ENOUGH COINS", "Yes", "No"},
    {"CONFIRM PURCHASE", "Confirm", "Cancel"},
    {"CONFIRM UPGRADE", "Confirm", "Cancel"},
    {"FIRST THINGS FIRST", "YES", "NO"},
    {"PRIVACY POLICY", "Accept", "Policy"},
    {"NO ADS AVAILABLE", "", "Accept"},
    {"VIDEO NOT COMPLETED", "", "Accept"},
    {"REWARD READY", "", "Claim"},
}};

constexpr int kButtonsAlarm = 0;
constexpr double kSlideEase = 0.1;
constexpr double kBackdropFade = 0.02;
// As many steps as the full backdrop takes to clear: 0.8 / 0.02 = 40.
constexpr int kLeaveSteps = 40;

// Title, board and buttons together fit the lowest view, 141 pixels.
constexpr Point kButtonOffset{70, 61};
constexpr double kTitleRise = 56;
constexpr Colour kBodyColour{245, 240, 202}, kBodyShadow{79, 48, 22};
constexpr Colour kTitleColour{179, 177, 191}, kTitleShadow{25, 23, 29};

constexpr int kFocusPads = 3;
constexpr double kStickThreshold = 0.3;

constexpr int kLeastCoins = 40, kMostCoins = 60;

bool pad_pressed(const Input& input, PadButton button) {
  for (int index = 0; index < kFocusPads; ++index) {
    if (input.pad(index).pressed(button)) return true;
  }
  return false;
}

// A push of exactly the threshold counts.
std::optional<Way> pushed_stick(const Input& input) {
  for (int index = 0; index < kFocusPads; ++index) {
    const Stick stick(input.pad(index));
    // The first pad with a push decides, and left and right are tried before up and down: a stick
    // past the threshold both right and down counts as right.
    for (const Way way : {Way::left, Way::right, Way::up, Way::down}) {
      if (at_least(stick.reach(way), kStickThreshold)) return way;
    }
  }
  return std::nullopt;
}

void open_panel(World& world, Question title, std::string text) {
  objQuestionPanel& panel = world.spawn<objQuestionPanel>(0, 0);
  panel.title = title;
  panel.text = std::move(text);
}

}  // namespace

void objQuestionPanel::create() {
  // The count includes this new panel, so a second one goes before it makes a sound or sets its
  // alarm.
  if (world().count(type::objQuestionPanel) > 1) return discard();
  scr_play_sfx(*this, sndPanel);
  const View& view = game().view();
  x = round_int(view.x + view.width / 2.0);
  // It starts one view height above the view's top edge. With the view at 0 and 180 high, y runs
  // from -180 to 90.
  y = view.y - view.height;
  target_y = round_int(view.y + view.height / 2.0);
  set_alarm(kButtonsAlarm, 1);
}

void objQuestionPanel::alarm(int /*slot*/) { build_buttons(); }

// The title must be final by now, as it picks the wording and the kind of button.
void objQuestionPanel::build_buttons() {
  const Wording& wording = kWordings[number_of(title)];
  const auto add = [this](TypeId type, std::string_view caption, double side) {
    // The cast is unchecked: each type passed to this lambda must be a PanelButton.
    auto& button = static_cast<PanelButton&>(spawn(type, x, y));
    button.attach(*this, caption, {side * kButtonOffset.x, kButtonOffset.y});
    return &button;
  };

  const bool rewards = title == Question::daily_reward;
  if (!wording.yes.empty()) yes = add(rewards ? type::objClaimButton : type::objAcceptButton, wording.yes, 1);
  // The yes button comes first because it decides the place of this one: 70 pixels left of the
  // centre beside a yes, and in the middle without.
  no = add(type::objCancelButton1, wording.no, yes ? -1 : 0);
  if (rewards) deal_reward_cards(*this);
}

void objQuestionPanel::end_step() {
  y = smooth_approach(y, target_y, kSlideEase);
  alpha = approach(alpha, alpha_target, kBackdropFade);
  // Until the alarm has run there is no button to focus, and move_focus uses `no` unchecked. A
  // mobile device needs a gamepad for this.
  if (no && (!global(game()).mobile || global(game()).gamepad)) move_focus();
}

void objQuestionPanel::move_focus() {
  // While the stick rests after a counted push it is not read, so holding it does not flip the
  // focus in every step.
  const std::optional<Way> pushed = stick_rest.awake() ? pushed_stick(input()) : std::nullopt;
  if (pushed) stick_rest.counted();
  const auto pressed = [this](Key key, PadButton button) {
    return input().keyboard().pressed(key) || pad_pressed(input(), button);
  };
  const auto asked = [&](Key key, PadButton button, Way way) {
    return pressed(key, button) || pushed == way;
  };

  // Left and right together cancel out. Either one flips the focus, so it wraps: right on the
  // right-hand button goes to the left one.
  if (asked(Key::left, PadButton::left, Way::left) != asked(Key::right, PadButton::right, Way::right)) {
    yes_focused = !yes_focused;
  }
  const bool vertical =
      asked(Key::up, PadButton::up, Way::up) || asked(Key::down, PadButton::down, Way::down);
  // The focus starts on yes, so a panel without that button must move it here. Otherwise Enter
  // would call accept, and a reward_ready panel would leave without its coins.
  if (!yes || (vertical && title == Question::daily_reward)) yes_focused = false;
  if (yes) yes->focused = yes_focused;
  no->focused = !yes_focused;

  // Read after the focus has moved, so a direction and Enter in the same step choose the newly
  // focused button.
  if (pressed(Key::enter, PadButton::face1) || input().keyboard().pressed(Key::space)) {
    yes_focused ? accept() : cancel();
  } else if (pressed(Key::del, PadButton::face2)) {
    cancel();
  }
}

void objQuestionPanel::accept() {
  // The panel goes on reading keys while it slides away; without this a second Enter would buy
  // twice.
  if (leaving) return;
  Save save(game());
  switch (title) {
    // Claiming leaves the panel open.
    case Question::daily_reward: return claim_reward_cards(world());
    case Question::first_things_first:
      // on_destroy reads this back, and consent brings up the privacy policy next.
      save.set(save_key::personalized_ads, true);
      save.set(save_key::first_game, false);
      break;
    case Question::privacy_policy: save.set(save_key::first_game, false); break;
    case Question::confirm_purchase: buy_item(save, sale); break;
    case Question::confirm_upgrade:
      // False means that the skill has no next price. The panel then goes without asking
      // objControl for the first screen.
      if (!buy_upgrade(save, sale.skill, first<objShopPanel>())) return slide_away();
      break;
    // The Yes of not_enough_coins ends here: it only closes the panel.
    default: break;
  }
  leave();
}

// Closing a reward panel waits for its cards.
void objQuestionPanel::cancel() {
  if (leaving || without_cards()) return;
  // The panel stays open behind the policy, so the question can still be accepted.
  if (title == Question::privacy_policy) return open_privacy_policy(game());
  if (title == Question::first_things_first) {
    Save save(game());
    save.set(save_key::personalized_ads, false);
    save.set(save_key::first_game, false);
  } else if (title == Question::reward_ready) {
    // The coins burst at the pointer, even when a key or pad gave the answer.
    burst_of_gold(world(), input().pointer().room, random().integer(kLeastCoins, kMostCoins));
  }
  leave();
}

bool objQuestionPanel::without_cards() const {
  return title == Question::daily_reward && !exists(type::objDailyReward);
}

// The creator must set a new price before the next answer, since buy_item lets a price of 0
// through.
void objQuestionPanel::refresh_sale() {
  sale.gold = Save(game()).get(save_key::gold);
  sale.price = 0;
}

// A view 180 high gives -108. The panel is not marked as leaving and its backdrop stays.
void objQuestionPanel::retract() { target_y = kRetractedHeight * game().view().height; }

void objQuestionPanel::slide_away() {
  leaving = true;
  target_y = game().view().y - game().view().height;
  alpha_target = 0;
}

// The panel and all that belongs to it end with the room, which the boot object starts afresh.
void objQuestionPanel::leave() {
  slide_away();
  if (objControl* control = first<objControl>()) control->open_first_screen_in(kLeaveSteps);
}

void objQuestionPanel::on_destroy() {
  SaveKey<bool> consent = save_key::personalized_ads;
  // Changed on a copy: here a consent that was never saved counts as refused, whatever the key's
  // own fallback.
  consent.fallback = false;
  if (title == Question::first_things_first && Save(game()).get(consent)) {
    open_panel(world(), Question::privacy_policy,
               "Great! To start\nplaying, please\naccept our privacy\npolicy");
  } else if (!rewarded_videos) {
    // The new panel keeps its default rewarded_videos of true, so this message does not open
    // another after itself.
    open_panel(world(), Question::no_ads_available,
               "Sorry, no rewarded\nvideos available,\nplease try\nagain later");
  }
}

void objQuestionPanel::draw(Canvas& canvas) {
  const Point at = centre();
  // The backdrop goes first, so that the board and its text stay bright on top of it.
  canvas.fill({kBlack, alpha});
  canvas.sprite(sprite_index, 0, at.x, at.y);
  if (title != Question::daily_reward) {
    canvas.sprite(sprShopBack, 0, at.x, at.y);
    draw_text_shadowed(canvas, at.x, at.y, text, centred(font1, kBodyColour), kBodyShadow);
  }
  for (const int side : {-1, 1}) canvas.sprite(sprMenuBorder, 0, at.x, at.y + side * sprite_height() / 2);
  canvas.sprite(sprShopBackGrey, 0, at.x, at.y - kTitleRise);
  draw_text_shadowed(canvas, at.x, at.y - kTitleRise, kWordings[number_of(title)].title,
                     centred(font1, kTitleColour), kTitleShadow);
}

}  // namespace corvaleth
