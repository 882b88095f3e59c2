#pragma once

#include <optional>
#include <string>

#include "catalog/objects.h"
#include "net/engine/sync/synced_instance.h"

// The directory of a co-op game. Every peer holds a copy of each record in every room, and a record's
// nexo_mp_player is the hash to which calls for its owner go.

namespace corvaleth {

// The first to join a home host, who hosts the game on it.
inline constexpr int kHomeHostsPlayer = 2;

inline constexpr std::string_view kRecordTexts = "server_string";
inline constexpr std::string_view kRecordNumbers = "server_reals";

// Its two groups are sent to each newcomer, and otherwise only when forced: publish(), then
// nexo_syncGroupNow.
class PeerRecord : public SyncedInstance {
 public:
  void begin_step() override { publish(); }
  // On the owner: makes the fields as they stand the values to send.
  virtual void publish() = 0;

 protected:
  void enrol(std::string_view texts, std::string_view numbers, SyncType type);
};

// One for each player.
class obj_client_handler final : public PeerRecord {
 public:
  void create() override;
  void end_step() override;
  void publish() override;

  std::string StringData;
  int PlayerNumber = 0;
};

// The host's. Created on any other peer, it ends at once.
class obj_server_handler final : public PeerRecord {
 public:
  void create() override;
  void end_step() override;
  void publish() override;

  std::string CurrentStatus;
  std::string ServerTime;  // the world's clock
  int GameRandomSeed = 0;
  bool GamePaused = false;                  // only the status line heeds it
  std::optional<std::string> GetFromInput;  // whose remote input is read; not synced

 private:
  std::string LastServerTime;
};

// A home host's.
class obj_homehost_handler final : public PeerRecord {
 public:
  void create() override;
  void end_step() override;
  void publish() override;

  std::string CurrentStatus;
  int GameRandomSeed = 0;
};

// The player hash of the game's host; "" until its record has arrived.
std::string host_hash(Game& game);

}  // namespace corvaleth
