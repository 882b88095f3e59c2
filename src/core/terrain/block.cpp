/*
 * Moves a block at the end of a step, along with the creatures on it and the instances fastened to
 * it. end_step() chooses between a local move, the owner's delayed move and a move to the received
 * position, and each of them goes through carry_through(). That fills on_top with the block back
 * at the start of the move, then lets block_move_entities() shift the riders with the block at its
 * end. Riders are therefore searched for at the start but tested for obstacles at the end.
 */
#include "core/terrain/block.h"

#include <utility>

#include "core/coop/coop_hooks.h"
#include "core/effects/effect.h"
#include "core/physics/entity.h"
#include "core/settings/engine_settings.h"

namespace corvaleth {
namespace {

constexpr int kShards = 4;

void throw_shards(const objBlock& block) {
  Random& random = block.random();
  const Box box = block.bbox();
  for (int count = 0; count < kShards; ++count) {
    const int x = random.integer(box.left, box.right);
    Instance& shard = block.spawn(type::objPieceTrail, x, random.integer(box.top, box.bottom));
    shard.image_alpha = random.real(1.5, 4);  // what is above 1 delays the fade
    shard.sprite_index = block.piece_sprite;
  }
}

}  // namespace

void objBlock::create() {
  hsp_max = vsp_max = 5;
  image_speed = 0;
  received_xnew = x;
  received_ynew = y;
  set_alarm(kLookAlarm, 1);
}

bool objBlock::set_value(const RoomValue& value) {
  return value.assign("hsp", hsp) || value.assign("vsp", vsp) || SharedObject::set_value(value);
}

void objBlock::on_destroy() {
  if (piece_sprite != SpriteId::none && shows_effects()) throw_shards(*this);
  // The list is emptied before the loop, so an unfasten() call during one of these destroys cannot
  // change the vector being walked.
  for (const Ref<>& fastened : std::exchange(stuck, {})) {
    if (fastened) fastened->destroy();
  }
  report_removal();
}

void objBlock::alarm(int slot) {
  if (slot == kLookAlarm) image_index = random_look();
}

int objBlock::random_look() const {
  // The remainder turns a draw equal to image_number() into frame 0, and max() prevents a division
  // by zero when there are no frames.
  return random().integer(0, image_number()) % std::max(image_number(), 1);
}

void objBlock::end_step() {
  collide_x = collide_y = false;
  const bool moving = is_moving();
  // With a delay line even a block without speed goes on: recorded moves may still be due, and a
  // follower has to reach the received position.
  if (!moving && !delay_line) return;

  const CoopHooks& hooks = coop();
  if (hooks.scr_Multiplayer_PAUSE_WHILE_RECONNECTING()) return;
  if (!hooks.scr_Multiplayer_IS_CONNECTED() || !delay_line) {
    if (moving && is_simulated_here()) carry_through(advance());
    // Makes the next connected step start the line afresh, so that moves recorded before the break
    // are not replayed.
    was_connected = false;
    return;
  }

  // A host left alone moves its platforms without recording them.
  if (!std::exchange(was_connected, true)) start_delay_line();
  if (hooks.scr_Multiplayer_Owner_Of_Enviroment()) {
    carry_delayed(advance());
  } else {
    follow_owner();
  }
}

void objBlock::draw(Canvas& canvas) {
  const Point at = live_position();
  canvas.sprite(sprite_index, image_index, at.x, at.y,
                {image_xscale, image_yscale, image_angle, image_blend, image_alpha});
}

void objBlock::fasten(Instance& instance) {
  std::erase_if(stuck, [](const Ref<>& fastened) { return !fastened; });
  stuck.emplace_back(&instance);
}

void objBlock::unfasten(const Instance& instance) {
  std::erase_if(stuck, [&](const Ref<>& fastened) { return fastened == &instance; });
}

void objBlock::start_delay_line() {
  unfix();
  const PlatformState start{.at = {x, y}, .previous = {xprevious, yprevious}};
  delay_line = std::make_unique<DelayLine>(engine_settings(game()).GameGhostMoves, start);
  received_xnew = x;
  received_ynew = y;
  was_connected = true;
}

Point objBlock::live_position() const {
  const bool delayed =
      delay_line && coop().scr_Multiplayer_IS_CONNECTED() && coop().scr_Multiplayer_Owner_Of_Enviroment();
  return delayed ? delay_line->live().at : Point{x, y};
}

void objBlock::stand_at(Point at, Point previous) {
  x = at.x;
  y = at.y;
  xprevious = previous.x;
  yprevious = previous.y;
}

PlatformState objBlock::advance() {
  unfix();
  limit_speed();
  const Point start{x, y};
  const int step_x = take_whole_pixels(cx, hsp);
  const int step_y = take_whole_pixels(cy, vsp);

  // x is settled before y, so the vertical checks start from the new column. With a step of 3 and
  // a wall one pixel away, the block moves 1, drops the other 2 and turns hsp round, while step_x
  // still reports 3.
  collide_x = !slide(std::abs(step_x), sign(step_x), 0);
  if (collide_x) hsp = -hsp;
  collide_y = !slide(std::abs(step_y), 0, sign(step_y));
  if (collide_y) vsp = -vsp;
  return {{x, y}, step_x, step_y, start, collide_x, collide_y};
}

// False if something stopped it on the way.
bool objBlock::slide(int pixels, int dx, int dy) {
  for (; pixels > 0; --pixels) {
    // Tested before each pixel is taken, so the block stops short of the obstacle instead of
    // inside it.
    if (check_collision(dx, dy) || meets_at(dx, dy, type::objPlatformReverse)) return false;
    x += dx;
    y += dy;
  }
  return true;
}

void objBlock::carry_through(const PlatformState& move) {
  stand_at(move.previous, move.previous);
  on_top = block_get_entities(move.step_x, move.step_y, move.step_x, move.step_y);
  stand_at(move.at, move.previous);
  block_move_entities();
}

void objBlock::carry_delayed(const PlatformState& newest) {
  delay_line->record(newest);
  carry_through(delay_line->live());
  // The riders went through the older, live move, but the next advance() has to go on from the
  // newest place.
  stand_at(newest.at, newest.previous);

  // If this peer gives the room up, the platform waits here for the new owner's word.
  received_xnew = x;
  received_ynew = y;
}

void objBlock::follow_owner() {
  carry_through({.at = {received_xnew, received_ynew},
                 .step_x = round_int(received_xnew - x),
                 .step_y = round_int(received_ynew - y),
                 .previous = {x, y}});
}

std::vector<Ref<objEntity>> objBlock::block_get_entities(double left, double top, double right,
                                                         double bottom) const {
  Rectangle area = rectangle_of(bbox());
  // Reaches at least one pixel up and down, to find creatures that merely touch the block: a step
  // of -4 gives 4 up and 1 down, a step of 0 gives 1 each way.
  area.y1 += std::min(-1.0, top);
  area.y2 += std::max(1.0, bottom);
  if (!semi_solid) {
    area.x1 += left;
    area.x2 += right;
  }

  std::vector<Ref<objEntity>> riders;
  for (objEntity* creature : all<objEntity>()) {
    const bool hangs = creature->state == State::ledge_hang && creature->ledge_grab_block == this;
    // A creature that a semi-solid block would overlap one pixel lower is passing through it, not
    // standing on it.
    const bool rides =
        creature->touches(area, Precision::box) && !(semi_solid && place_meeting(x, y + 1, *creature));
    // A creature that is replayed here is carried by the room's owner.
    if (hangs || (rides && creature->is_simulated_here())) riders.emplace_back(creature);
  }
  return riders;
}

void objBlock::block_move_entities() {
  const double dx = x - xprevious;
  const double dy = y - yprevious;

  bool blocked = false;
  for (const Ref<objEntity>& rider : on_top) {
    if (rider && !carry(*rider, dx, dy)) blocked = true;
  }
  if (blocked) {
    x = xprevious;
    y = yprevious;
    return;
  }

  for (const Ref<>& fastened : stuck) {
    const auto is_it = [&](const Ref<objEntity>& rider) { return rider == fastened.get(); };
    // What already rode along in on_top would otherwise be moved twice.
    if (!fastened || std::any_of(on_top.begin(), on_top.end(), is_it)) continue;
    fastened->x += dx;
    fastened->y += dy;
  }
}

// False if the rider is wedged and holds the block back.
bool objBlock::carry(objEntity& rider, double dx, double dy) const {
  rider.Multiplayer_Relative_Pos_ID = id();
  // The full shift comes first, then one axis at a time: under a ceiling, a shift of (2, -1) still
  // takes the rider 2 sideways.
  for (const Point way : {Point{dx, dy}, Point{dx, 0}, Point{0, dy}}) {
    if (rider.meets_at(way.x, way.y, type::objSolid)) continue;
    rider.x += way.x;
    rider.y += way.y;
    return true;
  }
  // A rider that cannot move but is not inside a solid is left behind and the block goes on. One
  // inside a solid holds the block back, or is destroyed if can_crush is set.
  if (semi_solid || !rider.meets_at(0, 0, type::objSolid)) return true;
  if (!can_crush) return false;

  create_hit_spark(rider);
  rider.destroy();
  return true;
}

void objSemiSolid::create() {
  objBlock::create();
  semi_solid = true;
}

void destroy_block(objBlock& block) {
  if (block.breakable) block.destroy();
}

}  // namespace corvaleth
