#pragma once

#include <array>
#include <optional>

#include "catalog/objects.h"
#include "net/coop/recorder/offline_recorder.h"
#include "net/engine/sync/synced_instance.h"

namespace corvaleth {

// Another way to show a peer's arrows: it records up to five in flight, and its copies draw them, harmless.
// While one exists the bow uses it in place of a message for each shot.
class obj_Bullet_Handler final : public SyncedInstance {
 public:
  static constexpr int kSlots = 5;

  // One slot of a frame; all zero while the slot is free.
  struct Bullet {
    int x = 0, y = 0;
    int sprite = 0, frame = 0;
    int object = 0;
    int angle = 0;  // in hundredths of a degree

    bool is_shown() const { return x != 0 && y != 0 && (sprite != 0 || object != 0); }
  };

  void create() override;
  void begin_step() override;
  void draw(Canvas& canvas) override;

  bool Network_Recorder_Projectile_Create_Got_Empty_Spot() const;
  // These two do nothing while all slots are taken.
  void Network_Recorder_Projectile_Create_Add(objProjectile& projectile);
  void Network_Recorder_Projectile_Create(TypeId kind, double direction);

  // On a copy: has each projectile that it shows begin and end at once, for the effects of that.
  void Network_Recorder_Projectile_RUN_ON_EVENT() const {
    Network_Recorder_Projectile_RUN_ON_EVENT_OFFLINE(nexo_isLocal());
  }
  void Network_Recorder_Projectile_RUN_ON_EVENT_OFFLINE(bool is_controller) const;
  // These two forget what it shows; the second also where the trails lead from.
  void Network_Recorder_Projectile_Unload() { bullets = {}; }
  void Network_Recorder_Projectile_Init_Offline() { bullets = last_bullets = {}; }
  const std::array<Bullet, kSlots>& replayed() const { return bullets; }

  // Set up in its first step, when a copy knows its hash.
  std::optional<OfflineRecorder> riding_recorder;

 private:
  RecordedFrame Network_Recorder_Projectile_STEP();
  void Network_Recorder_Projectile_DRAW_Fill_Data(const RecordedFrame& frame);
  void Network_Recorder_Projectile_ON_DRAW_EVENT(const Bullet& now, const Bullet& before) const;

  std::array<Ref<objProjectile>, kSlots> slots;
  std::array<Bullet, kSlots> bullets, last_bullets;
};

// This peer's own, or null.
obj_Bullet_Handler* local_bullet_handler(Game& game);

enum class Heading : std::uint8_t { up = 1, right, down, left };
Heading Network_Recorder_Projectile_Convert_Direction(double angle);

// Counts for the objects of a connection that want numbers of their own.
class obj_Network_Numbers final : public Instance {
 public:
  int Network_Numbers_Counter = 0;
};

}  // namespace corvaleth
