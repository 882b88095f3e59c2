/*
 * Turns foes, moving platforms and items into frames and back, with one subclass for each kind. On
 * the room's owner, record takes a sample and passes it on with the carrier; on the other peers,
 * replay holds the object still and shows a frame when one is due. The factory picks the subclass
 * by the object's type. In each subclass sample, show and the layout have to agree on the order of
 * fields.
 */
#include "net/coop/room/controlled.h"

#include <utility>

#include "catalog/objects.h"
#include "core/physics/entity.h"
#include "core/terrain/block.h"
#include "net/coop/recorder/numbering.h"
#include "net/coop/room/pose.h"

namespace corvaleth {
namespace {

using enum ValueType;

void move_to(Instance& body, const RelativePosition& position) {
  const Point at = Network_Recorder_Relative_Pos_Receive_Get(body.game(), position);
  body.x = at.x;
  body.y = at.y;
}

// A number that names no sprite leaves the last one showing.
void show_sprite(Instance& instance, double number) {
  if (const SpriteId sprite = sprite_numbered(instance.game(), number); sprite != SpriteId::none)
    instance.sprite_index = sprite;
}

// Its sprite's number is negated while it blinks out.
class ControlledFoe final : public Controlled {
 public:
  explicit ControlledFoe(SharedObject& foe) : Controlled(foe, Network_Recorder_Enemy_Record) {}

 private:
  // The cast rests on make, which builds this class for an objEnemy only. The object has to exist
  // still when a frame is taken or shown.
  objEntity& foe() const { return static_cast<objEntity&>(*object); }

  RecordedFrame sample() override {
    Pose pose = Pose::of(foe());
    if (foe().blinked_out()) pose.sprite = -pose.sprite;
    return pose.recorded();
  }

  void show(const RecordedFrame& frame) override {
    constexpr int kOneHiddenStep = 2;  // its End Step counts this down before it is drawn
    const Pose pose = Pose::from(frame);
    move_to(foe(), pose.position);
    show_sprite(foe(), std::abs(pose.sprite));
    // A sprite of -12 shows sprite 12 but keeps the foe hidden for this step; the next negative
    // frame renews that.
    if (pose.sprite < 0) foe().invincible = kOneHiddenStep;
    foe().image_index = pose.frame;
    foe().xscale = std::abs(pose.xscale) / Pose::kFullScale;
    foe().yscale = pose.yscale / Pose::kFullScale;
    // One number carries width and facing: -150 gives a scale of 1.5 and a facing of -1. Zero has
    // no sign, so the foe keeps the facing it had.
    if (pose.xscale != 0) foe().facing = sign(pose.xscale);
  }
};

// It is only told where to be: it goes there in its End Step, and takes its riders along.
class ControlledPlatform final : public Controlled {
 public:
  explicit ControlledPlatform(SharedObject& platform) : Controlled(platform, Network_Recorder_Solid_Record) {}

 private:
  enum Field { kX, kY, kFrame, kSprite };
  static constexpr std::array<RecordedField, 4> Network_Recorder_Solid_Record{{{s16}, {s16}, {u8}, {s16}}};

  // Platforms send their plain place in the room, since they are what the offsets of others are
  // measured from.
  RecordedFrame sample() override {
    const std::array fields{round_int(object->x), round_int(object->y), floor_int(object->image_index),
                            number_of(object->sprite_index)};
    return {fields.begin(), fields.end()};
  }

  void show(const RecordedFrame& frame) override {
    auto& platform = static_cast<objBlock&>(*object);
    platform.received_xnew = frame[kX];
    platform.received_ynew = frame[kY];
    platform.image_index = frame[kFrame];
    show_sprite(platform, frame[kSprite]);
  }
};

// Its frame travels only when it moves, so that one which lies and glitters sends nothing.
class ControlledItem final : public Controlled {
 public:
  explicit ControlledItem(SharedObject& item) : Controlled(item, Network_Recorder_Item_Record) {}

 private:
  enum Field { kX, kY, kPlatform, kFrame, kWhite };
  static constexpr std::array<RecordedField, 5> Network_Recorder_Item_Record{
      {{s16}, {s16}, {s16}, {u8}, {u8}}};

  objEntity& item() const { return static_cast<objEntity&>(*object); }

  RecordedFrame sample() override {
    const RelativePosition at = Network_Recorder_Relative_Pos_Send_Get(item());
    // Compares the rounded offset, so an item that rides a platform without sliding counts as
    // lying still. One that rests while its image runs from 3 to 4 goes on sending 3.
    if (at.x != last_sent.x || at.y != last_sent.y) last_frame = floor_int(item().image_index);
    last_sent = at;
    const std::array fields{at.x, at.y, at.platform_code, last_frame, item().white};
    return {fields.begin(), fields.end()};
  }

  void show(const RecordedFrame& frame) override {
    move_to(item(), {floor_int(frame[kX]), floor_int(frame[kY]), floor_int(frame[kPlatform])});
    const int shown = floor_int(frame[kFrame]);
    // Set only when the number changes, so that the item's own animation can run on in between.
    // Received frames 3, 3 and 5 set the image twice, not three times.
    if (std::exchange(last_frame, shown) != shown) item().image_index = shown;
    item().white = floor_int(frame[kWhite]);
  }

  RelativePosition last_sent;
  int last_frame = 0;  // sent, or shown
};

}  // namespace

// Recorded objects of any other kind get null too, so a caller has to expect it.
std::unique_ptr<Controlled> Controlled::make(SharedObject& object) {
  if (!object.is_recorded()) return nullptr;
  if (object.is_a(type::objEnemy)) return std::make_unique<ControlledFoe>(object);
  if (object.is_a(type::objItem)) return std::make_unique<ControlledItem>(object);
  if (object.is_a(type::objSolidMoving) || object.is_a(type::objSemiSolidMoving))
    return std::make_unique<ControlledPlatform>(object);
  return nullptr;
}

std::string Controlled::network_number_of(const SharedObject& object) {
  return std::to_string(object.StateDynamic ? object.multiplayer_id : number_of(object.id()));
}

void Controlled::record(SyncedRecorder& carrier) { recorder.record(sample(), &carrier); }

void Controlled::replay() {
  // Done in each call, even when no frame is due; otherwise the object could move by itself
  // between two frames.
  object->scr_Multiplayer_STOP_Control_Receiver();
  if (const std::optional<RecordedFrame> frame = recorder.Network_Recorder_Play()) show(*frame);
}

}  // namespace corvaleth
