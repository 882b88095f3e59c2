/*
 * Shows one peer's projectiles on the others as a frame of five slots. On the owner, begin_step
 * samples the projectiles held in slots and hands the frame to the recorder; on a copy it plays a
 * due frame into bullets, and draw paints from there. Only replay fills bullets, so the owner
 * draws nothing here. Layout, sampling and replay share one field order and have to change
 * together.
 */
#include "net/coop/room/bullet_handler.h"

#include <algorithm>
#include <utility>

#include "core/combat/arrows.h"
#include "net/coop/recorder/numbering.h"
#include "net/coop/room/avatar.h"
#include "net/coop/session.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

using enum ValueType;
using Bullet = obj_Bullet_Handler::Bullet;

constexpr double kPositionInterval = 99'999;  // seconds: it goes only when it is forced
constexpr double kHundredths = 100;

// In the order of Bullet's members. The flag lets a field's path be straightened: place, image and
// angle, but not the sprite and object numbers, where a value in between would name something
// else.
constexpr std::array<RecordedField, 6> kSlotLayout{
    {{s16, true}, {s16, true}, {u16}, {u16, true}, {u16}, {s16, true}}};

// A zero, then the slots.
constexpr auto Network_Recorder_Projectile_Record = [] {
  std::array<RecordedField, 1 + obj_Bullet_Handler::kSlots * kSlotLayout.size()> layout{{{u8, true}}};
  // Field 0 keeps the leading zero's type. Fields 1 and 7 both give index 0, the x of the first
  // and second slot; five slots of six make 31 fields in all.
  for (std::size_t field = 1; field < layout.size(); ++field) {
    layout[field] = kSlotLayout[(field - 1) % kSlotLayout.size()];
  }
  return layout;
}();

// Sixteen bits hold a little less than a full turn of hundredths.
int encoded_angle(double degrees) {
  // 319 degrees goes as 31900, while 350 becomes -10 and goes as -1000, the same direction. One
  // turn is taken off at most, so an angle has to stay within about 687 degrees either way.
  constexpr double kLargest = 320, kTurn = 360;
  return round_int((std::abs(degrees) < kLargest ? degrees : degrees - sign(degrees) * kTurn) * kHundredths);
}

Bullet bullet_of(const objProjectile& shot) {
  return {round_int(shot.x),           round_int(shot.y),      number_of(shot.sprite_index),
          floor_int(shot.image_index), number_of(shot.type()), encoded_angle(shot.image_angle)};
}

}  // namespace

void obj_Bullet_Handler::create() {
  mp_sync();
  mp_addPosition("Pos", kPositionInterval);
}

void obj_Bullet_Handler::begin_step() {
  if (!riding_recorder) riding_recorder.emplace(Network_Recorder_Projectile_Record, nexo_mp_id);
  if (nexo_isLocal()) {
    riding_recorder->record(Network_Recorder_Projectile_STEP(), local_carrier(game()));
  } else if (const std::optional<RecordedFrame> frame = riding_recorder->Network_Recorder_Play()) {
    Network_Recorder_Projectile_DRAW_Fill_Data(*frame);
  }
}

// A spent projectile is recorded once more, where it stopped.
RecordedFrame obj_Bullet_Handler::Network_Recorder_Projectile_STEP() {
  RecordedFrame frame{0};
  for (const Ref<objProjectile>& slot : slots) {
    const auto [at_x, at_y, sprite, image, object, angle] = slot ? bullet_of(*slot) : Bullet{};
    for (const int field : {at_x, at_y, sprite, image, object, angle}) frame.push_back(field);
    // Comes after the sampling, which still has to read the shot's place and sprite.
    if (slot && slot->spent) slot->destroy();
  }
  return frame;
}

void obj_Bullet_Handler::Network_Recorder_Projectile_DRAW_Fill_Data(const RecordedFrame& frame) {
  // Kept before the new frame overwrites it, as the trails lead from the older place to the newer.
  last_bullets = bullets;
  auto field = frame.begin() + 1;
  const auto next = [&field] { return floor_int(*field++); };
  // Braces evaluate from left to right, so the six calls take x, y, sprite, frame, object and
  // angle in turn. The frame has to hold all 31 values.
  for (Bullet& bullet : bullets) bullet = {next(), next(), next(), next(), next(), next()};
}

void obj_Bullet_Handler::draw(Canvas& canvas) {
  if (room_sleeps(game())) return;
  for (std::size_t slot = 0; slot < bullets.size(); ++slot) {
    const Bullet& bullet = bullets[slot];
    if (!bullet.is_shown()) continue;
    Network_Recorder_Projectile_ON_DRAW_EVENT(bullet, last_bullets[slot]);
    canvas.sprite(sprite_numbered(game(), bullet.sprite), bullet.frame, bullet.x, bullet.y,
                  {.angle = bullet.angle / kHundredths});
  }
}

// An arrow leaves two pieces of trail over its last step, one from each end.
void obj_Bullet_Handler::Network_Recorder_Projectile_ON_DRAW_EVENT(const Bullet& now,
                                                                   const Bullet& before) const {
  // In the first frame of a shot its slot was empty before, and a trail would start at the room's
  // corner.
  if (!before.is_shown() || now.object != number_of(type::objArrow)) return;
  for (const auto& [start, end] : {std::pair{now, before}, std::pair{before, now}}) {
    auto& trail = spawn<objArrowTrail>(start.x, start.y);
    trail.x1 = end.x;
    trail.y1 = end.y;
  }
}

void obj_Bullet_Handler::Network_Recorder_Projectile_RUN_ON_EVENT_OFFLINE(bool is_controller) const {
  // The owner has the real projectiles, which end by themselves.
  if (is_controller) return;
  const Catalog& catalog = game().catalog();
  for (const Bullet& bullet : bullets) {
    const auto kind = static_cast<TypeId>(bullet.object);
    // The object number came from another peer: it has to name a type at all before its ancestry
    // can be asked for.
    if (!bullet.is_shown() || !catalog.types.has(bullet.object) || !catalog.is_a(kind, type::objProjectile))
      continue;
    Instance& shot = spawn(kind, bullet.x, bullet.y);
    shot.sprite_index = sprite_numbered(game(), bullet.sprite);
    shot.image_index = bullet.frame;
    shot.image_angle = bullet.angle / kHundredths;
    // Last, so that the shot already has its replayed look when its end takes effect.
    shot.destroy();
  }
}

bool obj_Bullet_Handler::Network_Recorder_Projectile_Create_Got_Empty_Spot() const {
  return std::ranges::any_of(slots, std::logical_not{});
}

void obj_Bullet_Handler::Network_Recorder_Projectile_Create_Add(objProjectile& projectile) {
  const auto slot = std::ranges::find_if(slots, std::logical_not{});
  if (slot == slots.end()) return;
  *slot = &projectile;
  projectile.pooled = true;
}

void obj_Bullet_Handler::Network_Recorder_Projectile_Create(TypeId kind, double direction) {
  // Asked before spawning, so that no shot comes into being without a slot to carry it.
  if (!Network_Recorder_Projectile_Create_Got_Empty_Spot()) return;
  auto& projectile = *spawn(kind, x, y).as<objProjectile>();
  projectile.set_motion(projectile.speed(), direction);
  projectile.image_angle = direction;
  Network_Recorder_Projectile_Create_Add(projectile);
}

obj_Bullet_Handler* local_bullet_handler(Game& game) {
  for (auto* handler : game.world().all<obj_Bullet_Handler>()) {
    if (handler->nexo_isLocal()) return handler;
  }
  return nullptr;
}

// Expects 0 to 360 degrees. The diagonals 45 and 135 count as up, 225 as left and 315 as down.
Heading Network_Recorder_Projectile_Convert_Direction(double angle) {
  constexpr double kEighth = 45;
  if (angle < kEighth || angle > 7 * kEighth) return Heading::right;
  if (angle <= 3 * kEighth) return Heading::up;
  return angle <= 5 * kEighth ? Heading::left : Heading::down;
}

}  // namespace corvaleth
