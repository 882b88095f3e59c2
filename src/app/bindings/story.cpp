/*
 * Registers the storytelling objects: conversations and their buttons, the intro and the tutorial.
 * ConversationTree is supplied wherever a Conversation is asked for. The remaining lines mostly
 * fix drawing order, from the tutorial's ghost behind the hero to the buttons in front of
 * everything else here.
 */
#include "catalog/sprites/story.h"

#include "app/bindings/bindings.h"
#include "catalog/sprites/hero.h"
#include "story/conversations/conversation_tree.h"
#include "story/conversations/shop_buttons.h"
#include "story/dialogue/emote.h"
#include "story/dialogue/skip_dialogue.h"
#include "story/intro/intro_controller.h"
#include "story/intro/intro_souls.h"
#include "story/intro/skip_intro.h"
#include "story/kit/dialogue_source.h"
#include "story/tutorial/recorder.h"
#include "story/tutorial/tutorial_box.h"
#include "story/tutorial/tutorial_player.h"
#include "story/tutorial/tutorial_text.h"

namespace corvaleth {
namespace {

constexpr int kGhostDepth = 1;    // just behind the hero
constexpr int kTextDepth = -500;  // in a room without a layer for it
// Far in front of text at -500 and the intro at -100, so a button is not covered by what it
// confirms, cancels or skips.
constexpr int kButtonDepth = -100'000;
constexpr int kIntroDepth = -100;

}  // namespace

void bind_story(Catalog& catalog) {
  catalog.provide<Conversation, ConversationTree>();
  catalog.bind<obj_textbox>({.depth = kTextDepth});
  catalog.bind<obj_emote>({.sprite = sprEmote, .depth = kTextDepth});
  catalog.bind<objConfirmTextBox>({.sprite = sprConfirmTextBox, .depth = kButtonDepth});
  catalog.bind<objCancelTextBox>({.sprite = sprCancelTextBox, .depth = kButtonDepth});
  catalog.bind<objSkipDialogue>({.sprite = sprSkipDialogue, .depth = kButtonDepth});

  catalog.bind<obj_textbox_old>({.depth = kTextDepth});
  catalog.bind<obj_textevent>();
  catalog.bind<par_speaker>();
  // Borrows the hero's idle picture but names no parent, so it is not related to objAdventurer or
  // objPlayer.
  catalog.bind<obj_player>({.sprite = sprAdventurerIdle});

  catalog.bind<objIntroController>({.depth = kIntroDepth});
  // Both souls are drawn at -101, one step in front of the controller at -100.
  catalog.bind<objDarkSoulIntro>({.sprite = sprIntroDarkSoul, .depth = kIntroDepth - 1});
  catalog.bind<objSoulIntro>({.sprite = sprIntroSoul, .depth = kIntroDepth - 1});
  catalog.bind<objSkipIntro>({.sprite = sprSkipIntro, .depth = kButtonDepth});

  // Has a sprite but is not drawn, unlike the tutorial's text and ghost.
  catalog.bind<objtutorialBox>({.sprite = sprTutorialZone, .visible = false});
  catalog.bind<objTutorialPlayer>({.depth = kGhostDepth});
  catalog.bind<objTutorialText>({.depth = kTextDepth});
  catalog.bind<objRecorder>();
}

}  // namespace corvaleth
