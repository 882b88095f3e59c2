/*
 * Runs the chat as a state machine that begin_step advances: a key opens a line, edit_line fills
 * it, and sending or aborting takes effect in the following step. A line typed here goes out as
 * remote calls and is shown at once, while lines from others come in through Chat_Received. Both
 * meet in show, which extends the log, restarts the panel's timer and replaces the speaker's
 * bubble. The keyboard stays captured from Chat_Start to close_line, so a way out of an open line
 * must pass through close_line.
 */
#include "net/matchmaking/chat/chat_handler.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/sprites/lobby.h"
#include "net/engine/nexo.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/fit_box.h"
#include "platform/clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr Key Chat_All_Key{'Y'};
constexpr Key Chat_Whisper_Key{'U'};
constexpr Key Chat_Back_Key = Key::backspace;

constexpr std::size_t Chat_Max_Messages_To_Display = 8;
// Counted in characters, not UTF-8 bytes, both when typing and when receiving.
constexpr std::size_t Chat_Max_Message_Size = 50;
constexpr int Chat_Show_Timer = 10 * kStepsPerSecond;
constexpr int kBlinkSteps = kStepsPerSecond / 2;
constexpr int kHoldToSendSteps = kStepsPerSecond;

// Shares of the screen.
constexpr double kPanelWidth = 0.4;
constexpr double kPanelHeight = 0.3;
// Shares of the room in which the game began.
constexpr double kBubbleWidth = 0.4;
constexpr double kBubbleHeight = 0.08;
// 15 pixels above the middle of a hero, whose origin is at his feet.
constexpr double kBubbleLift = 15 + 11;

bool is_letter_or_digit(char32_t letter) {
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
         (letter >= '0' && letter <= '9');
}

std::string player_name(std::string_view hash) { return fmt::format("P{}", nexo_getPlayerNumber(hash)); }

std::vector<SyncedInstance*> avatars(const World& world) {
  return World::cast<SyncedInstance>(world.all(type::obj_MultiplayerPlayer));
}

}  // namespace

void obj_chat_handler::create() {
  bubble_size = {kBubbleWidth * room().width, kBubbleHeight * room().height};
}

void obj_chat_handler::clean_up() {
  // If the handler ended in the middle of a line without this, the keyboard would stay captured.
  if (ChatState != State::wait_for_chat_key) close_line();
}

void obj_chat_handler::begin_step() {
  switch (ChatState) {
    case State::wait_for_chat_key: {
      // If both keys go down in one step, the whisper wins.
      const bool whisper = input().keyboard().pressed(Chat_Whisper_Key);
      if (whisper || input().keyboard().pressed(Chat_All_Key)) scr_Connection_Handler_Chat_Start(whisper);
      break;
    }
    // The line is open, so its keys come from the captured keyboard and not from the ordinary one.
    case State::input: edit_line(input().captured_keyboard()); break;
    case State::send:
      send_line();
      close_line();
      break;
    case State::abort: close_line(); break;
  }
  age_bubbles();
}

void obj_chat_handler::scr_Connection_Handler_Chat_Start(bool whisper) {
  ChatState = State::input;
  ChatWhisper = whisper;
  Chat_Same_Key_Send_Counter = 0;
  input().capture_keyboard(true);
  // Opening a line also brings the list of players up to date and shows the panel with the recent
  // messages.
  scr_Connection_Handler_Chat_Update_Messages();
}

void obj_chat_handler::edit_line(const Keyboard& keys) {
  if (--Chat_Input_Blink_Counter < 0) {
    Chat_Input_Blink_Counter = kBlinkSteps;
    cursor_shown = !cursor_shown;
  }

  // Nothing is typed or deleted while Backspace is down; its release decides. A hold long enough
  // to send leaves the input state first, so its release deletes nothing.
  if (keys.held(Chat_Back_Key)) {
    if (++Chat_Same_Key_Send_Counter > kHoldToSendSteps) scr_Connection_Handler_Chat_Send();
    return;
  }
  Chat_Same_Key_Send_Counter = 0;
  if (!keys.released(Chat_Back_Key)) {
    // The line never exceeds the limit, so the subtraction cannot go below zero. With 48
    // characters in the line, only two more are taken.
    ChatString += keys.typed().substr(0, Chat_Max_Message_Size - ChatString.size());
  } else if (ChatString.empty()) {
    scr_Connection_Handler_Chat_Abort();
  } else {
    ChatString.pop_back();
  }
}

void obj_chat_handler::scr_Connection_Handler_Chat_Send() {
  // A line needs at least one ASCII letter or digit, so "?!" is dropped instead of sent.
  ChatState = std::ranges::any_of(ChatString, is_letter_or_digit) ? State::send : State::abort;
}

void obj_chat_handler::scr_Connection_Handler_Chat_Abort() {
  ChatState = State::abort;
  // Closing an empty line hides the panel at once. A line that Chat_Send drops leaves the counter
  // alone, and the panel stays for the rest of its time.
  Chat_Show_Counter = -1;
}

void obj_chat_handler::send_line() {
  std::vector<std::string> recipients;
  // A whisper goes to the owners of the heroes in this room, one call for each. With nobody else
  // here nothing is sent, but the line is still shown to its writer.
  if (ChatWhisper) {
    // A player with several heroes hears it once.
    for (const SyncedInstance* avatar : avatars(world())) {
      const std::string& player = avatar->nexo_mp_player;
      if (!avatar->nexo_isLocal() && std::ranges::count(recipients, player) == 0)
        recipients.push_back(player);
    }
  } else {
    // The empty recipient stands for everybody.
    recipients = {""};
  }

  const std::string text = encode_utf8(ChatString);
  // The order of the arguments is a contract with Chat_Received, which reads the team at 0, the
  // addressees at 1 and the text at 3.
  for (const std::string& recipient : recipients) {
    nexorpc_send(game(), nexo_hash(game()), RemoteScript::scr_Connection_Handler_Chat_Received, recipient,
                 {ChatTeamID, ChatSpecificPlayerNumbers, ChatWhisper, text});
  }
  show(text, nexo_playerhash(game()));
}

void obj_chat_handler::close_line() {
  ChatString.clear();
  ChatState = State::wait_for_chat_key;
  input().capture_keyboard(false);
}

void obj_chat_handler::scr_Connection_Handler_Chat_Received(const RemoteCall& call) {
  // Teams are compared as text. For a player of team 2, lines marked "-4" or "2" pass. A line that
  // names addressees is not shown.
  const std::string team = call.arguments.at(0).shown();
  const bool for_us = team == std::to_string(kNoTeam) || team == std::to_string(ChatTeamID);
  // A line to everybody comes back to its sender, who has shown it already.
  if (!for_us || !call.text(1).empty() || call.from == nexo_playerhash(game())) return;
  // The limit is applied again, since the sender decides how long the text is. It is decoded
  // before the cut so that no character is split.
  show(encode_utf8(decode_utf8(call.arguments.at(3).shown()).substr(0, Chat_Max_Message_Size)), call.from);
}

void obj_chat_handler::show(const std::string& text, const std::string& speaker) {
  ChatMessages.push_back(player_name(speaker) + ":" + text);
  scr_Connection_Handler_Chat_Update_Messages();
  scr_Connection_Handler_Chat_Display_Add(text, speaker);
}

void obj_chat_handler::scr_Connection_Handler_Chat_Update_Messages() {
  players_online = "Online:";
  for (const std::string& player : nexo_getPlayers(game())) {
    // Only before the first name does the text end with a colon, which gives "Online:P1,P2".
    players_online += (players_online.ends_with(':') ? "" : ",") + player_name(player);
  }
  while (ChatMessages.size() > Chat_Max_Messages_To_Display) ChatMessages.pop_front();
  Chat_Show_Counter = Chat_Show_Timer;
}

void obj_chat_handler::scr_Connection_Handler_Chat_Display_Add(const std::string& text,
                                                               const std::string& speaker) {
  // A speaker has one bubble at most; a new line replaces the old one and gets the full time.
  std::erase_if(Display_Over_Player, [&](const Bubble& bubble) { return bubble.speaker == speaker; });
  if (!text.empty()) Display_Over_Player.push_back({text, speaker, Chat_Show_Timer});
}

void obj_chat_handler::age_bubbles() {
  if (Display_Over_Player.empty()) return;
  // The handler takes its depth from the heroes, starting anew from 0. Negative depths pull it
  // down and positive ones up: -120 and -340 give -340.
  depth = 0;
  for (const SyncedInstance* avatar : avatars(world())) {
    depth = avatar->depth > 0 ? std::max(depth, avatar->depth) : std::min(depth, avatar->depth);
  }
  for (Bubble& bubble : Display_Over_Player) --bubble.steps_left;
  std::erase_if(Display_Over_Player, [](const Bubble& bubble) { return bubble.steps_left < 0; });
}

void obj_chat_handler::draw(Canvas& canvas) {
  for (const Bubble& bubble : Display_Over_Player) {
    // A player with several heroes gets the bubble above each of them, and one without a hero in
    // this room gets none.
    for (const SyncedInstance* avatar : avatars(world())) {
      if (avatar->nexo_mp_player != bubble.speaker) continue;
      const double left = avatar->x - bubble_size.x / 2;
      const double bottom = avatar->y - kBubbleLift;
      scr_Connection_Handler_TextFitBox(canvas, {left, bottom - bubble_size.y, left + bubble_size.x, bottom},
                                        bubble.text, {.wrap = true, .shaded = true});
    }
  }
}

std::string obj_chat_handler::panel_text() const {
  // Outside of input the last line is normally empty, because close_line clears ChatString.
  const std::string text = fmt::format("{}#{}#", players_online, fmt::join(ChatMessages, "#"));
  if (ChatState != State::input) return text + encode_utf8(ChatString);
  return text + player_name(nexo_playerhash(game())) + ":" + encode_utf8(ChatString) +
         (cursor_shown ? "_" : "");
}

void obj_chat_handler::draw_gui(Canvas& canvas) {
  // The panel's time runs down here, once for each drawing. An open line keeps the panel visible
  // even after the counter has reached 0.
  if (Chat_Show_Counter <= 0 && ChatState != State::input) return;
  if (Chat_Show_Counter > 0) --Chat_Show_Counter;

  const Size gui = game().screen().gui;
  // On a GUI of 1000 by 500 the panel is 400 wide and reaches from 350 down to 500.
  const Rectangle panel{0, (1 - kPanelHeight) * gui.height, kPanelWidth * gui.width,
                        static_cast<double>(gui.height)};
  canvas.sprite_stretched(sprChatPanel, 0, panel);
  scr_Connection_Handler_TextFitBox(
      canvas, panel, panel_text(), {.most_scale = 1, .halign = Horizontal::left, .valign = Vertical::bottom});
}

bool scr_Connection_Handler_Chat_PAUSE(Game& game) {
  const auto* chat = game.world().first<obj_chat_handler>();
  return chat && chat->ChatState == obj_chat_handler::State::input;
}

}  // namespace corvaleth
