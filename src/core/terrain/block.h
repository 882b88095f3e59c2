#pragma once

#include <memory>
#include <vector>

#include "core/coop/delay_line.h"
#include "core/coop/shared_object.h"

namespace corvaleth {

class objEntity;

// The root of all terrain. Given a speed, its End Step moves it, turns it round at obstacles and carries
// its riders: in single play, as the owner of a co-op room, or by following the owner.
class objBlock : public SharedObject {
 public:
  static constexpr int kLookAlarm = 0;  // picks a random frame, one step after creation

  void create() override;
  // Takes `hsp` and `vsp`.
  bool set_value(const RoomValue& value) override;
  void on_destroy() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void scr_Multiplayer_STOP_Control_Receiver() override { hsp = vsp = 0; }

  // The mover in `entity` has just run into it, from any side.
  virtual void on_bumped() {}

  // What is fastened to it moves with it and is destroyed with it.
  void fasten(Instance& instance);
  void unfasten(const Instance& instance);

  // A kind that moves in a way of its own sets `on_top` from the first before its move, and calls the
  // second after it, with its previous position at the start of that move.
  std::vector<Ref<objEntity>> block_get_entities(double left, double top, double right, double bottom) const;
  void block_move_entities();

  // Starts its delay line afresh from where it stands.
  void start_delay_line();
  // Where creatures meet it and players see it: on the owner of a co-op room, a few steps back.
  Point live_position() const;
  void stand_at(Point at, Point previous);

  bool breakable = true;
  bool semi_solid = false;
  bool can_crush = false;
  SpriteId piece_sprite = SpriteId::none;  // of its shards
  double cx = 0, cy = 0;
  bool collide_x = false, collide_y = false;  // it turned round in this step
  Ref<Body> entity;
  std::vector<Ref<>> stuck;
  std::vector<Ref<objEntity>> on_top;

  std::unique_ptr<DelayLine> delay_line;
  double received_xnew = 0, received_ynew = 0;  // where the room's owner has it

 protected:
  // A kind with a path of its own replaces these two. The second answers this step's move.
  virtual bool is_moving() const { return sign(hsp) != 0 || sign(vsp) != 0; }
  virtual PlatformState advance();
  // One of its sprite's frames, picked at random.
  int random_look() const;

 private:
  // Carries the riders through a move: finds them at its start, and leaves the block at its end, or at its
  // start if a rider is in the way.
  void carry_through(const PlatformState& move);
  // For the owner of a co-op room: records the move just made and carries the riders through the live one.
  void carry_delayed(const PlatformState& newest);
  // For the other peers: goes where the owner has it.
  void follow_owner();
  bool slide(int pixels, int dx, int dy);
  bool carry(objEntity& rider, double dx, double dy) const;

  bool was_connected = false;  // in its last step, so its delay line is up to date
};

// Terrain that blocks from every side.
class objSolid : public objBlock {};

// A one-way platform.
class objSemiSolid : public objBlock {
 public:
  void create() override;
};

// Destroys it if it is breakable.
void destroy_block(objBlock& block);

}  // namespace corvaleth
