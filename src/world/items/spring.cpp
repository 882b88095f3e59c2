/*
 * Throws a creature off a pad and then refuses others until the animation has run. Collision calls
 * the virtual launch, clears ready and starts the animation, and animation_end sets ready again.
 * The lasting and the once-only spring build on this, and both throw shards through shatter when
 * destroyed.
 */
#include "world/items/spring.h"

#include "catalog/sounds.h"
#include "catalog/sprites/world.h"
#include "core/sound.h"
#include "world/debris/piece.h"
#include "world/roll.h"
#include "world/sounds.h"

namespace corvaleth {

void Spring::create() {
  objItem::create();
  // An angle past straight up leans left: 160 sets the facing to -1, while 20 and 90 leave it as
  // it was.
  if (angle > kUp) facing = -1;
  collide_with(type::obj_MultiplayerPlayer);
  collide_with(type::objEntity);
}

bool Spring::set_value(const RoomValue& value) {
  return value.assign("angle", angle) || objItem::set_value(value);
}

void Spring::animation_end() {
  ready = true;
  image_speed = 0;
  image_index = 0;
}

// Another player's avatar was thrown on his own machine; here only the pad moves.
void Spring::collision(Instance& other) {
  if (!ready) return;
  if (auto* creature = other.as<objEntity>()) launch(*creature);
  ready = false;
  image_speed = 1;
}

void Spring::launch(objEntity& creature) {
  constexpr double kBounce = 7;
  creature.set_speed(kBounce, angle);
}

std::vector<Instance*> Spring::shatter() {
  constexpr int kShards = 5;

  std::vector<Instance*> shards;
  // A replayed removal throws no shards, so callers must accept an empty list. The lasting spring
  // still plays its sound then.
  if (is_replayed_removal()) return shards;
  for (int made = 0; made < kShards; ++made) shards.push_back(&throw_shard(*this, sprPotPiece));
  return shards;
}

void objSpringUp::create() {
  Spring::create();
  hp = 100'000'000;
  fall_damage = 0;  // held just above a floor, it would strike that floor in every step
}

void objSpringUp::on_destroy() {
  constexpr Range kShardLife{1.5, 3};

  Spring::on_destroy();
  for (Instance* shard : shatter()) shard->image_alpha = roll(random(), kShardLife);
  play_sparingly(*this, sndExplosionZap);
}

void objSpringUp::collision(Instance& other) {
  if (!other.is_a(type::objIMP)) Spring::collision(other);
}

void objSpringUp::end_step() {
  Spring::end_step();
  // Undoes whatever moved the spring in this step, which keeps it in place.
  x = xprevious;
  y = yprevious;
}

void objSpringUp::launch(objEntity& creature) {
  Spring::launch(creature);
  creature.jumps = 1;
  scr_play_sfx(*this, random().choose({sndSpring1, sndSpring2, sndSpring3, sndSpring4}));
}

void objSpringUp_Once::create() {
  Spring::create();
  scr_Multiplayer_ONCE_Enviroment();
}

void objSpringUp_Once::on_destroy() {
  Spring::on_destroy();
  shatter();
}

}  // namespace corvaleth
