/*
 * Registers everything the player sees or touches outside the action itself: the pause menu, touch
 * controls and their layout editor, title and consent screens, question panels and rewards, and
 * the listeners for adverts. Buttons that differ only in label, number or answer share a class and
 * receive that value as the last argument of bind_kind. Two interfaces, PauseButton and Adverts,
 * get their implementations here too, so that other code can ask for them without naming the
 * class.
 */
#include "catalog/sprites/frontend.h"

#include "app/bindings/bindings.h"
#include "core/flow/screen_depths.h"
#include "frontend/panel/panel_buttons.h"
#include "frontend/panel/question_panel.h"
#include "frontend/pause/menu.h"
#include "frontend/pause/pause_button.h"
#include "frontend/reward/gold_burst.h"
#include "frontend/reward/reward_button.h"
#include "frontend/reward/reward_card.h"
#include "frontend/screens/consent.h"
#include "frontend/screens/language_flags.h"
#include "frontend/screens/start_text.h"
#include "frontend/screens/text_button.h"
#include "frontend/screens/title.h"
#include "frontend/store/adverts.h"
#include "frontend/store/notice.h"
#include "frontend/touch/layout_editor.h"
#include "frontend/touch/touch_controls.h"

namespace corvaleth {
namespace {

constexpr int kCloudDepth = 550;  // between the sky and the farthest hills
// The title's sword at 10 lies in front of objTitle2 and the banner at 20.
constexpr int kBackDepth = 20, kMiddleDepth = 10;
// Smaller is nearer to the viewer, so buttons sit one step in front of their panel and the burst
// of gold one step in front of the buttons. Both are derived from kPanelDepth and move with it.
constexpr int kOnPanelDepth = kPanelDepth - 1;
constexpr int kBurstDepth = kPanelDepth - 2;

void bind_pause(Catalog& catalog) {
  catalog.bind<objPause>({.sprite = sprButtonPause, .depth = kHudDepth});
  // The menu takes the depth of the frozen frame, the same as objBossEffect in bind_flow.
  catalog.bind<menu>({.depth = kFrozenFrameDepth});
  catalog.provide<PauseButton, RoomPauseButton>();
}

void bind_touch(Catalog& catalog) {
  catalog.bind<objDpad>({.sprite = sprDpad});
  catalog.bind<objButtonJump>({.sprite = sprButtonJump});
  catalog.bind<objButtonWeapon>({.sprite = sprButtonWeapon});
  catalog.bind<objChangeWeapon>({.sprite = sprChangeWeapon});

  // Each handle shows the picture of the control it stands for, so objMoveDpad looks like objDpad,
  // and holds a pointer to that control's description. The address is passed, not a copy, so the
  // pointed-to object must live as long as the catalog may use it.
  catalog.bind_kind<LayoutHandle>(type::objMoveDpad, {.sprite = sprDpad}, &kDpadControl);
  catalog.bind_kind<LayoutHandle>(type::objMoveButtonWeapon, {.sprite = sprButtonWeapon}, &kWeaponControl);
  catalog.bind_kind<LayoutHandle>(type::objMoveButtonJump, {.sprite = sprButtonJump}, &kJumpControl);
  catalog.bind_kind<LayoutHandle>(type::objMoveChangeWeapon, {.sprite = sprChangeWeapon}, &kSwitchControl);

  // Registered plain first, then reused as class and parent for the six tools, which share one
  // picture and differ by the EditorTool they carry out.
  catalog.bind<objMenuButton>();
  const auto tool = [&](TypeId type, EditorTool does) {
    catalog.bind_kind<objMenuButton, objMenuButton>(type, {.sprite = sprMenuButton}, does);
  };
  tool(type::objMoveButton, EditorTool::move);
  tool(type::objResizeButton, EditorTool::resize);
  tool(type::objJoystickButton, EditorTool::joystick);
  tool(type::objDefaultButton, EditorTool::defaults);
  tool(type::objCancelButton, EditorTool::cancel);
  tool(type::objConfirmButton, EditorTool::confirm);
}

void bind_screens(Catalog& catalog) {
  catalog.bind<objBanner>({.sprite = sprBanner, .depth = kBackDepth});
  catalog.bind<objPrivacyAge>({.sprite = sprConsentButton});
  catalog.bind<objAgeSelector>();
  // Starts out hidden, with the same picture as the age button.
  catalog.bind<objPrivacyAccept>({.sprite = sprConsentButton, .visible = false});
  catalog.bind<objLanguageFlags>({.sprite = sprLanguageFlags});

  catalog.bind<objCloud>({.sprite = sprCloud, .depth = kCloudDepth});
  catalog.bind<objTitle2>({.sprite = sprTitle2, .depth = kBackDepth});
  catalog.bind<objTitleSword>({.sprite = sprTitleSword, .depth = kMiddleDepth});
  // A child of objTitle2 that names its own sprite and no depth.
  catalog.bind<objTitle, objTitle2>({.sprite = sprTitle});
  catalog.bind<objStart>();

  // One set of traits for the whole family, so play, back and player count buttons share a look
  // and differ by label or number.
  const Traits button{.sprite = sprButton};
  catalog.bind<objButton>(button);
  catalog.bind<objMultiButton, objButton>(button);
  catalog.bind<objNetworkButton, objButton>(button);
  catalog.bind_kind<objButton, objButton>(type::objPlayButton, button, "Singleplayer");
  catalog.bind_kind<objButton, objButton>(type::objBackButton, button, "Back");
  // The number passed has to match the one in the type's name, since nothing else links the two:
  // obj3PlayerButton gets 3.
  catalog.bind_kind<PlayerCountButton, objButton>(type::obj2PlayerButton, button, 2);
  catalog.bind_kind<PlayerCountButton, objButton>(type::obj3PlayerButton, button, 3);
  catalog.bind_kind<PlayerCountButton, objButton>(type::obj4PlayerButton, button, 4);
  catalog.bind<objControls>({.sprite = sprControls});
}

void bind_panels(Catalog& catalog) {
  catalog.bind<objQuestionPanel>({.sprite = sprPanel, .depth = kPanelDepth});
  catalog.bind<objShopPanel>({.visible = false});

  const Traits button{.sprite = sprPanelButton, .depth = kOnPanelDepth};
  // The parent of all panel buttons, and of the daily reward objects further down.
  catalog.bind<objButton1>(button);
  catalog.bind_kind<PanelButton, objButton1>(type::objAcceptButton, button, PanelButton::Answer::accept);
  // Accept and claim are two types with the same class, picture and answer. Code that handles the
  // answer cannot tell them apart by it, only by type.
  catalog.bind_kind<PanelButton, objButton1>(type::objClaimButton, button, PanelButton::Answer::accept);
  catalog.bind_kind<PanelButton, objButton1>(type::objCancelButton1, button, PanelButton::Answer::cancel);

  // Does not use the shared button traits and names no depth, while objDailyReward below is placed
  // on the panel.
  catalog.bind<objDailyRewardButton, objButton1>({.sprite = sprDailyRewardButton});
  catalog.bind<objDailyReward, objButton1>({.sprite = sprRewardCard, .depth = kOnPanelDepth});
  catalog.bind<objMenuGold>({.depth = kBurstDepth});
  catalog.bind<ObjectRipple>({.sprite = sprRipple, .depth = kBurstDepth});
}

void bind_store(Catalog& catalog) {
  // Listeners are never drawn, outlast rooms and run through a pause, so a reply that comes late
  // still finds its object.
  const Traits listener{.visible = false, .persistent = true, .always_active = true};
  catalog.bind<Obj_AdNetwork>(listener);
  catalog.bind<obj_admediation>(listener);
  // Neither persistent nor always active, so it does not share the long life of the two listeners
  // above.
  catalog.bind<InAppReviewObj>({.visible = false});
  catalog.bind<objNotice>({.depth = kPanelDepth});
  catalog.provide<Adverts, StoreAdverts>();
}

}  // namespace

void bind_frontend(Catalog& catalog) {
  bind_pause(catalog);
  bind_touch(catalog);
  bind_screens(catalog);
  bind_panels(catalog);
  bind_store(catalog);
}

}  // namespace corvaleth
