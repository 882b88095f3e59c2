#pragma once

#include <string>

#include "core/physics/body.h"

namespace corvaleth {

class CoopHooks;

// A body that the peers of a co-op game share: creatures, items, terrain and rocks. It is placed by the
// room, dynamic (made through the host), or local to this peer. In single play every rule below says yes
// and every report goes nowhere.
class SharedObject : public Body {
 public:
  static constexpr int kNoMultiplayerId = -4;
  static constexpr InstanceId kNoCarrier{kCarrierIdBase};

  void room_end() override { OnlyRoomChange = true; }

  CoopHooks& coop() const;

  // ---- The rules that many kinds share.

  // All peers know it by one number.
  bool is_shared() const { return is_placed() || StateDynamic; }
  // One peer runs it and the others replay that. Bosses say no: each peer runs its own.
  virtual bool is_recorded() const { return is_shared(); }
  // It moves and decides on this peer.
  bool is_simulated_here() const;
  // It goes because the world's record says that it went before this peer came.
  bool is_replayed_removal() const;
  // Its end shows a corpse, debris or sparkles.
  bool shows_effects() const { return !is_replayed_removal() || StateDynamic; }
  bool may_drop_loot() const;

  // For on_destroy(): frees its recorder and tells the others, unless the news came from them.
  void report_removal();
  // A hero touched it. grant_take() follows, at once in single play, else if the host says he was first.
  void request_take();
  // Gives its effect through on_taken(), and destroys it without a report.
  void grant_take();
  // Once gone, it stays gone for the life of a co-op world.
  void scr_Multiplayer_ONCE_Enviroment() { StateOnce = true; }
  // The first of its type to call this stays in the room; later ones remove themselves.
  void scr_Multiplayer_DONT_CREATE_IF_ALREADY_EXIST_IN_ROOM_Enviroment();

  // Called in each Step in which it is replayed, to keep it from moving by itself.
  virtual void scr_Multiplayer_STOP_Control_Receiver() {}

  // ---- Co-op fields.

  bool StateWasLoaded = false;           // its removal is replayed from the world's record
  bool StateWasLoadedDynamicly = false;  // it was made from the world's record
  bool StateSenderToOthers = true;       // cleared before a removal that came from elsewhere
  bool StateOnce = false;
  bool StateDynamic = false;
  bool StateLocalCollect = false;  // taken without asking the host
  bool StateDontCreateIfAlreadyExistInRoom_Check = true;
  bool StateDontCreateIfAlreadyExistInRoom = false;
  bool StateWasStopedThisStep = false;  // frozen, so this step's move is skipped
  bool OnlyRoomChange = false;
  int multiplayer_id = kNoMultiplayerId;                // the host's number for a dynamic object
  InstanceId Multiplayer_Relative_Pos_ID = kNoCarrier;  // the block that carried it last
  std::string multiplayer_data;

 protected:
  virtual void on_taken() {}

 private:
  bool reports() const;
  void send_removal(bool silent);
};

}  // namespace corvaleth
