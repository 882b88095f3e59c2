#pragma once

#include <cstdint>
#include <optional>

#include "catalog/objects.h"
#include "net/engine/session.h"
#include "runtime/instance.h"

namespace corvaleth {

// While this exists and `offline` is set, a game that is hosted is hidden: it goes by another name, is hardly
// ever announced, and neither punches nor opens the router.
class obj_nexo_offline_mode final : public Instance {
 public:
  // The switch, a service of the game.
  struct Switch {
    bool offline = false;
  };

  void create() override;
  void step() override;

  bool hides() const { return wanted; }
  void hide(NexoSettings& settings);
  void restore(NexoSettings& settings);

 private:
  bool wanted = false;
  std::optional<NexoSettings> saved;  // the engine's, as first seen
};

enum class OfflineOccasion : std::uint8_t { player_kicked, server_start };

void nexo_handle_offline_mode(Session& session, OfflineOccasion occasion);

}  // namespace corvaleth
