#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/coop/coop_hooks.h"
#include "core/hero/adventurer.h"
#include "core/save/save.h"
#include "platform/headless/headless_platform.h"

namespace corvaleth {

// A co-op game as the test says it is, which notes what the objects tell it.
class StagedCoop final : public CoopHooks {
 public:
  using CoopHooks::CoopHooks;

  bool scr_Multiplayer_IS_CONNECTED() const override { return connected; }
  bool scr_Multiplayer_Owner_Of_Enviroment() const override { return owner; }
  void scr_Multiplayer_Send_Destroy_Enviroment(SharedObject& placed) override {
    removed.push_back(placed.id());
  }
  void scr_Multiplayer_Request_Object_From_Server(SharedObject& object, bool) override {
    requested.push_back(object.id());
  }
  void scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(const objPlayer&, const objProjectile&,
                                                                   double) override {
    ++announced_arrows;
  }

  bool connected = false;
  bool owner = true;
  std::vector<InstanceId> removed, requested;
  int announced_arrows = 0;
};

// One room with the core's objects alone. Foes, moving blocks, ropes and the like are their plain bases,
// which do nothing unless the test makes them.
class Playground : public testing::Test {
 protected:
  static constexpr Key kJump = Key::space;
  static constexpr Key kSword{'Z'}, kBow{'X'}, kRope{'C'};

  // Rows with the terrain keys of legend.inc, and @ for the hero, f for a foe, m for a moving block and r for
  // a rope's anchor. The room has had two steps.
  void build(const std::vector<std::string>& rows);
  // A hall 40 cells wide whose floor has its top at kFloor. `ground` is the row that stands on it.
  void build_hall(const std::string& ground);
  static constexpr int kFloor = 160;
  static constexpr double kStanding = kFloor - 1;

  void step(int count = 1);
  bool step_until(const std::function<bool()>& condition, int most_steps);
  // The steps, counted from 1, within the next `steps` on which that sound was started.
  std::vector<int> steps_heard(const std::string& sound, int steps);
  // How many more steps the hero stays in that state, up to `most`.
  int steps_in(State state, int most = 30);
  void hold(Key key) { machine.window.press(key); }
  void release(Key key) { machine.window.release(key); }
  // Holds it for that many steps, and takes one more with it up.
  void tap(Key key, int steps = 1);

  void unlock(const SaveKey<bool>& ability) { Save(game).set(ability, true); }
  World& world() { return game.world(); }
  int count(TypeId family) { return world().count(family); }
  StagedCoop& coop() { return static_cast<StagedCoop&>(coop_hooks(game)); }

  template <class T>
  T& the(TypeId family = type_of<T>) {
    Instance* instance = world().first(family);
    if (!instance) throw std::logic_error("the room has no such instance");
    return static_cast<T&>(*instance);
  }
  objAdventurer& hero() { return the<objAdventurer>(); }
  objEntity& foe() { return the<objEntity>(type::objEnemy); }
  static constexpr double kFoeHealth = 1000;

  HeadlessPlatform machine;
  Game game{catalog(), machine.platform()};

 private:
  static const Catalog& catalog();

  bool started = false;
};

}  // namespace corvaleth
