#pragma once

#include <memory>
#include <string>

#include "core/coop/shared_object.h"
#include "net/coop/recorder/offline_recorder.h"

namespace corvaleth {

// The recorder of one foe, item or moving platform, with the way that its kind becomes a frame and back.
class Controlled {
 public:
  // Null for an object that every peer runs for itself.
  static std::unique_ptr<Controlled> make(SharedObject& object);
  // The same for one object on every peer: a placed one's id, a dynamic one's number.
  static std::string network_number_of(const SharedObject& object);

  virtual ~Controlled() = default;

  // On the room's owner, in each Step.
  void record(SyncedRecorder& carrier);
  // On the others: keeps the object from moving by itself, and shows it as the owner has it.
  void replay();

  const Ref<SharedObject> object;
  OfflineRecorder recorder;

 protected:
  Controlled(SharedObject& object, RecordLayout layout)
      : object(&object), recorder(layout, network_number_of(object)) {}

 private:
  virtual RecordedFrame sample() = 0;
  virtual void show(const RecordedFrame& frame) = 0;
};

}  // namespace corvaleth
