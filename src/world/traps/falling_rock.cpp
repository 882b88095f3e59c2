/*
 * Rocks gather speed as they fall and break on the first creature or solid they meet. Each derived
 * create() runs the base one first, then sets the harm, the shards' sprite and whether a warning
 * is drawn. A hit ends in destroy(), and on_destroy() adds the sound and the shards; a rock that
 * meets nothing is discarded far below the room.
 */
#include "world/traps/falling_rock.h"

#include "catalog/rooms.h"
#include "catalog/sprites/world.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "runtime/game.h"
#include "world/debris/piece.h"
#include "world/items/dead.h"
#include "world/roll.h"
#include "world/sounds.h"
#include "world/traps/haunt.h"

namespace corvaleth {

void Rock::create() {
  image_speed = 0;
  collide_with(type::objEntity);
  collide_with(type::objSolid);
}

void Rock::on_destroy() {
  constexpr double kFastDevice = 100;  // frames a second
  constexpr int kManyShards = 4, kFewShards = 2;

  play_crumble(*this);
  // Out of view, or when the removal is a replayed one, the rock leaves only its sound. Returning
  // here also skips the report below, so a replayed removal is not reported again.
  if (!is_near_view() || is_replayed_removal()) return;
  const bool fast = game().platform().clock.uncapped_frame_rate() >= kFastDevice;
  for (int left = fast ? kManyShards : kFewShards; left > 0; --left) {
    throw_rubble(*this, bbox(), piece_sprite).image_blend = image_blend;
  }
  report_removal();
}

void Rock::step() {
  constexpr double kAcceleration = 0.1, kTopSpeed = 5;
  constexpr double kLostBelow = 1000;  // pixels under the room

  // A rock at rest needs about 50 steps to reach the top speed of 5.
  vsp = std::min(kTopSpeed, vsp + kAcceleration);
  y += vsp;
  if (y > room().height + kLostBelow) discard();
}

void Rock::collision(Instance& other) {
  // Harm is added to what is already waiting, so two boulders that strike together cost 100. A
  // creature that cannot be damaged still breaks the rock.
  if (auto* creature = other.as<objEntity>(); creature && creature->can_damage)
    creature->take_damage += damage;
  destroy();
  if (other.is_a(type::objDead)) other.destroy();
}

void Rock::draw_gui(Canvas& canvas) {
  if (announced && global(game()).difficulty == 0) canvas.sprite(sprAlert, 0, x, 0);
}

bool Rock::is_near_view() const {
  constexpr double kBefore = 10, kBeyond = 20;

  const View& view = game().view();
  // For a view that starts at x 100 and is 640 wide, x must lie between 90 and 760.
  return x > view.x - kBefore && x < view.x + view.width + kBeyond && y > view.y - kBefore &&
         y < view.y + view.height + kBeyond;
}

void objFallingRock::create() {
  Rock::create();
  image_xscale = image_yscale = 0.5;
  damage = 50;
  piece_sprite = sprMountainPiece;
  announced = room().id == rm_boss_elaniof || room().id == rm_boss_rockgolem;
}

void objFallingIceRock::create() {
  constexpr Count kGhostOffset{-8, 8};

  Rock::create();
  image_index = roll_frame(random(), image_number());
  damage = 100;
  piece_sprite = sprIceRockPart;
  announced = true;
  if (room().id != rm_boss_elaniof) return;

  image_blend = kPhantomIce;
  image_alpha = kPhantomAlpha;
  Instance& ghost = spawn(type::objSoulGhost, x + roll(random(), kGhostOffset), y);
  // The ghost is given the type to haunt, not this one icicle.
  if (auto* haunt = dynamic_cast<Haunt*>(&ghost)) haunt->target = type::objFallingIceRock;
}

}  // namespace corvaleth
