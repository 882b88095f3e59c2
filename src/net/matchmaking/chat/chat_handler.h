#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

class Keyboard;
struct RemoteCall;

// The chat of a co-op game: a panel in the lower left corner, and each player's latest line above their hero.
// Y opens a line to everybody and U one to the players in this room. Backspace deletes, closes an empty line
// and, held for a second, sends. While a line is open nothing else sees the keyboard.
class obj_chat_handler final : public Instance {
 public:
  enum class State : std::uint8_t { wait_for_chat_key, input, send, abort };

  struct Bubble {
    std::string text;
    std::string speaker;  // a player hash
    int steps_left = 0;
  };

  static constexpr int kNoTeam = -4;

  void create() override;
  void begin_step() override;
  void draw(Canvas& canvas) override;
  void draw_gui(Canvas& canvas) override;
  void clean_up() override;

  // The arguments are the team, the list of addressees, the whisper flag and the text.
  void scr_Connection_Handler_Chat_Received(const RemoteCall& call);
  void scr_Connection_Handler_Chat_Set_Our_Team(int team) { ChatTeamID = team; }
  void scr_Connection_Handler_Chat_Set_PlayerNumbers_To_Send(std::string numbers) {
    ChatSpecificPlayerNumbers = std::move(numbers);
  }

  State ChatState = State::wait_for_chat_key;
  std::u32string ChatString;             // the line being typed
  std::deque<std::string> ChatMessages;  // "P2:hello", oldest first
  std::vector<Bubble> Display_Over_Player;
  int Chat_Show_Counter = -1;  // the steps for which the panel stays

  // The panel's lines, "#" between them; the last is the line being typed, with the cursor while it shows.
  std::string panel_text() const;

 private:
  void scr_Connection_Handler_Chat_Start(bool whisper);
  void scr_Connection_Handler_Chat_Send();
  void scr_Connection_Handler_Chat_Abort();
  void scr_Connection_Handler_Chat_Update_Messages();
  void scr_Connection_Handler_Chat_Display_Add(const std::string& text, const std::string& speaker);

  void edit_line(const Keyboard& keys);
  void send_line();
  void close_line();
  void show(const std::string& text, const std::string& speaker);
  void age_bubbles();

  bool ChatWhisper = false;
  int ChatTeamID = kNoTeam;
  std::string ChatSpecificPlayerNumbers;
  std::string players_online;
  int Chat_Input_Blink_Counter = 0;
  bool cursor_shown = false;
  int Chat_Same_Key_Send_Counter = 0;  // the steps for which Backspace has been held
  Point bubble_size;
};

// Whether a line is being typed.
bool scr_Connection_Handler_Chat_PAUSE(Game& game);

}  // namespace corvaleth
