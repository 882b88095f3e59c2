#pragma once

#include <memory>

#include "catalog/objects.h"
#include "net/engine/nexo.h"
#include "net/engine/overlay/overlay.h"
#include "runtime/instance.h"

namespace corvaleth {

// The networking engine's place in the game: it owns the Nexo and gives it its events. Destroying it ends
// the connection.
class obj_nexo final : public Instance {
 public:
  void create() override { nexo_init(); }
  void step() override;
  void network_event(NetworkEvent& event) override { engine->receive(event); }
  void room_start() override;
  void room_end() override { engine->replication.nexo_roomend(); }
  void game_end() override { destroy(); }
  void clean_up() override;
  void draw(Canvas& canvas) override { overlay.nexo_debugoverlay(*engine, canvas); }

 private:
  void nexo_init();
  void set_up_punch() const;

  std::unique_ptr<Nexo> engine;
  Overlay overlay;
};

// Marks a peer that wants the whole global pool, which every joiner is sent in any case.
class obj_mp_global_sync final : public Instance {
 public:
  bool Get_All_Globals = true;
};

}  // namespace corvaleth
