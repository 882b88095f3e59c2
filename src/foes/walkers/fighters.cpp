/*
 * Gives some of the walking melee foes a twist of their own: a second thought, a longer lunge,
 * another death or a delayed start. The goblin and the rat act again after the shared step only if
 * it left them alive.
 */
#include "foes/walkers/fighters.h"

#include "catalog/sprites/foes.h"
#include "core/sound.h"
#include "foes/weapons/blasts.h"

namespace corvaleth {

void objGoblin::end_step() {
  objNewEnemy::end_step();
  if (!destroyed()) think(Temper::restless);
}

void objRat::end_step() {
  constexpr double kLunge = 30;

  objNewEnemy::end_step();
  // Unlike the steady strike in think(), this does not wait for the running picture, so a rat can
  // also lunge out of a jump.
  if (const Instance* hero = world().first(type::objPlayer); hero && !destroyed())
    strike_within(kLunge, *hero);
}

// It dies on the peer that kills it and lives on elsewhere.
void Revenant::on_destroy() {
  if (shows_effects()) leave_corpse(*this, pictures.die).flying_enemy = true;
  scr_play_sfx(*this, snd_die);
  hide_bar();
}

// Each peer's ghoul bursts where it stands; none tells the others.
void objGhoul::on_destroy() {
  release_soul();
  hide_bar();
  Blast& blast = set_off(*this, type::objBigExplosionEnemy);
  blast.max_damage = 250;
  blast.target = type::objEntity;
}

void objGhoul::end_step() {
  constexpr double kBurstWithin = 15;

  objNewEnemy::end_step();
  if (const Instance* hero = world().first(type::objPlayer); hero && distance_to(*hero) < kBurstWithin)
    destroy();
}

void objIceGolemPhantomKnight::create() {
  objNewEnemy::create();
  target = type::objPlayer;
  can_damage = false;
  show(sprPhantomKnightCreate, 1);
}

void objIceGolemPhantomKnight::on_destroy() {
  dissolve(*this, pictures.die);
  scr_play_sfx(*this, snd_die);
  hide_bar();
  return_bar_to(type::objIceGolem, "Blizz");
}

void objIceGolemPhantomKnight::animation_end() {
  objNewEnemy::animation_end();
  // Later animations end here too; the flag lets only the first one lift the protection set in
  // create().
  if (!forming) return;
  forming = false;
  can_damage = true;
}

void objIceGolemPhantomKnight::end_step() {
  if (!forming) objNewEnemy::end_step();
}

}  // namespace corvaleth
