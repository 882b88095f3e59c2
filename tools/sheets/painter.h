#pragma once

#include <map>
#include <vector>

#include "effects.h"
#include "library.h"

namespace sheets {

// Runs the statements of sprites and parts.
class Painter {
 public:
  Painter(const Library& library, const Palette& palette) : library_(library), palette_(palette) {}

  // The sprite's drawings, each the size of its frame, with the origin at (0, 0).
  const std::vector<Image>& drawings(const Sprite& sprite);

 private:
  // What a block of statements draws on and knows.
  struct Scope {
    const ArtFile& file;
    Canvas& canvas;
    Dice& dice;
    Variables variables;
    int x = 0, y = 0;  // how far `repeat` and `scatter` have moved the pen
  };

  Image paint(const Sprite& sprite, int drawing);
  void run(const std::vector<Statement>& block, Scope& scope);
  void run(const Statement& statement, Command& command, Scope& scope);
  void repeat(const Statement& statement, Command& command, const Scope& scope);
  void scatter(const Statement& statement, Command& command, const Scope& scope);
  void apply_effects(Image& layer, Command& command, const Scope& scope);
  Image draw_layer(const Statement& statement, Command& command, const Scope& scope);
  Image draw_block(const std::vector<Statement>& block, const ArtFile& file, Variables variables, Dice& dice);
  Image draw_part(const std::string& name, Command* caller, const Scope& scope);
  const Sprite& sprite_named(const std::string& name) const;

  const Library& library_;
  const Palette& palette_;
  std::map<const Sprite*, std::vector<Image>> drawings_;
  const ArtFile* sprite_file_ = nullptr;  // of the sprite being painted, which may lend parts to shared ones
  int depth_ = 0;
};

}  // namespace sheets
