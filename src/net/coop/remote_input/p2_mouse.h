#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/objects.h"
#include "net/coop/recorder/synced_recorder.h"
#include "net/coop/remote_input/role_keys.h"
#include "net/engine/sync/synced_instance.h"

namespace corvaleth {

// Carries one player's pointer and role keys to the other peers, where its copy follows the pointer and
// presses what lies under it. The game creates none. A second finger stands for the right button, which
// raises no events.
class obj_p2_mouse final : public SyncedInstance, public RecordedByCall {
 public:
  using Instances = std::vector<Ref<>>;

  void create() override;
  void step() override;
  SyncedRecorder& called_recorder() override { return recorder.value(); }

  // On a copy: acts as the frame says.
  void replay(const RecordedFrame& frame);

  KeyFlags left_mouse;
  KeyFlags right_mouse;
  KeyMap key_map;
  std::string ThisMouseControl;  // whose input it stands for
  // What lies under the remote pointer. Whoever uses the proxy fills it.
  Instances new_coll_card_ds_list;

 private:
  RecordedFrame sample();
  void raise_pointer_events();
  void leave_all();

  std::optional<SyncedRecorder> recorder;
  Instances old_coll_card_ds_list;
};

// All of that family that cover the point, the caller left out.
obj_p2_mouse::Instances scr_mp_collision_point_multiple(const Instance& caller, Point at, TypeId family,
                                                        Precision precision);

}  // namespace corvaleth
