#pragma once

#include "core/terrain/block.h"

namespace corvaleth {

// What tells one kind of motionless terrain from another.
struct TileKind {
  bool breakable = false;
  SpriteId shards = SpriteId::none;
  bool once = false;  // broken for good in a co-op world
};

// Terrain with no behaviour of its own. Once it has picked its look it rests, and costs a step nothing.
template <class Base>
class Tile : public Base {
 public:
  explicit Tile(const TileKind& kind = {}) : kind(kind) {}

  void create() override {
    Base::create();
    this->breakable = kind.breakable;
    this->piece_sprite = kind.shards;
    if (kind.once) this->scr_Multiplayer_ONCE_Enviroment();
  }

  void alarm(int slot) override {
    Base::alarm(slot);
    if (is_idle() && this->hsp == 0 && this->vsp == 0) this->rest();
  }

 protected:
  virtual bool is_idle() const { return true; }

 private:
  TileKind kind;
};

// Creatures climb it and pass through it.
class objLadder : public Tile<objBlock> {
 public:
  using Tile::Tile;
};

// The one-way platform on a ladder's topmost tile. It brings that tile along if the room gave none.
class objLadderTop final : public Tile<objSemiSolid> {
 public:
  void room_start() override;
};

// A block that changes how those who stand on it move.
class FootingBlock final : public Tile<objSolid> {
 public:
  enum class Footing : std::uint8_t { ice, mud };

  FootingBlock(const TileKind& kind, Footing footing) : Tile(kind), footing(footing) {}

  void end_step() override;

 private:
  bool is_idle() const override { return false; }

  Footing footing;
};

// A barrier that stands only while a foe is near, and never against a hero who comes in by the exit.
class objEnemyLimit final : public Tile<objSolid> {
 public:
  using Tile::Tile;

  void end_step() override;

 private:
  bool is_idle() const override { return false; }
  bool is_guarded() const;
  bool hero_came_from_behind() const;
};

}  // namespace corvaleth
