/*
 * Draws sprites by running their statements, and keeps the finished drawings for later callers. A
 * request for a sprite paints each of its drawings in turn: the statements for that drawing are
 * gathered into a block and run one by one against a scope of canvas, variables and dice. Control
 * statements change the scope or run their body again, while the others make a layer that is
 * moved, given effects and composed onto the canvas. Groups, masses and parts run through the same
 * code on a canvas of their own, so the calls nest. The nesting depth and the file of the sprite
 * being painted are shared by all these levels.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shading.h"
#include "shapes.h"

namespace sheets {
namespace {

// Counts nested blocks, including those of parts and sprites put inside one another. It turns
// endless recursion into an error message.
constexpr int kDeepestNesting = 60;
// Its letter is neither empty nor a stencil, so these pixels survive the filter at the end of
// paint.
constexpr Pixel kStandIn{255, 0, 255, 255, '?'};

// Finds the knee or elbow between two joints. A positive length bends to the right on the way down.
void bend(Command& command, Variables& variables) {
  const std::string name = command.word();
  const double x = command.number(), y = command.number();
  const double dx = command.number() - x, dy = command.number() - y;
  // This is the length of both bones together, each taking half. For joints at (0, 0) and (0, 8)
  // and a length of 10, the joint lies sqrt(100 - 64) / 2 = 3 off the middle, at (3, 4), which is
  // 5 from either end.
  const double length = command.number();
  // The floor keeps the division below finite when the two joints coincide. A length shorter than
  // the span gives no bend, just the midpoint.
  const double span = std::max(std::hypot(dx, dy), 1e-6);
  const double out =
      std::copysign(std::sqrt(std::max(0.0, length * length - span * span)) / 2, length) / span;
  variables[name + "x"] = value_of(x + dx / 2 + dy * out);
  variables[name + "y"] = value_of(y + dy / 2 - dx * out);
}

void assign(Command& command, Variables& variables) {
  for (const std::string& key : command.keys()) variables[key] = command.take_parameter(key);
}

}  // namespace

const std::vector<Image>& Painter::drawings(const Sprite& sprite) {
  // Drawings are made on first request and kept by the sprite's address, so sprites must not move
  // or change afterwards. An entry is stored only when complete, so a sprite that contains itself
  // recurses until the nesting limit stops it. Entries of a std::map stay in place, which keeps
  // returned references valid while other sprites are added.
  if (!drawings_.contains(&sprite)) {
    std::vector<Image> images;
    images.reserve(sprite.holds.size());
    for (int i = 0; i < std::ssize(sprite.holds); ++i) images.push_back(paint(sprite, i));
    drawings_[&sprite] = std::move(images);
  }
  return drawings_[&sprite];
}

Image Painter::paint(const Sprite& sprite, int drawing) {
  Canvas canvas{Image(sprite.box()), sprite.box(), sprite.wrap_x, sprite.wrap_y};
  if (sprite.drawing.empty()) {
    sprite.mask.value_or(sprite.box()).each([&](int x, int y) { canvas.image.set(x, y, kStandIn); });
  }
  std::vector<Statement> block;
  int frame = 0;
  // Statements outside a `frame` go into each drawing, and the matching `frame` is spliced in
  // where it stands, which keeps the layering. With body, frame, frame, hat, drawing 1 runs body,
  // the second frame's statements, then hat.
  for (const Statement& statement : sprite.drawing) {
    if (statement.verb() != "frame") {
      block.push_back(statement);
    } else if (frame++ == drawing) {
      block.insert(block.end(), statement.body.begin(), statement.body.end());
    }
  }
  // Each drawing starts from the same seed, so its rolls do not depend on which drawings were
  // painted before.
  Dice dice(0);
  // Time runs from 0 to just short of 1: drawing 1 of 4 has 0.25.
  const double time = drawing / static_cast<double>(sprite.holds.size());
  Scope scope{
      *sprite.file, canvas, dice, {{"f", value_of(drawing)}, {"t", value_of(time)}, {"i", value_of(0)}}};
  // Painting nests when one sprite puts another in place, so the outer sprite's file is set aside
  // and put back afterwards.
  const ArtFile* const outer_file = std::exchange(sprite_file_, sprite.file);
  run(block, scope);
  sprite_file_ = outer_file;
  // Stencil pixels still left have nothing beneath them to act on, so they are cleared.
  canvas.image.change([](int, int, Pixel pixel) { return pixel.is_colour() ? pixel : Pixel{}; });
  return canvas.image.cropped(sprite.box());
}

void Painter::run(const std::vector<Statement>& block, Scope& scope) {
  ++depth_;
  for (const Statement& statement : block) {
    try {
      if (depth_ > kDeepestNesting) throw std::invalid_argument("a drawing contains itself");
      // Built only when its turn comes, so that it sees what earlier `let` and `bend` statements
      // have set.
      Command command(statement, scope.variables, scope.dice);
      run(statement, command, scope);
      // This has to come last, since the handlers take words and options as they go.
      command.expect_all_used();
    } catch (const std::invalid_argument& error) {
      throw SourceError(statement.where, statement.verb() + ": " + error.what());
    }
  }
  --depth_;
}

void Painter::run(const Statement& statement, Command& command, Scope& scope) {
  const std::string& verb = statement.verb();
  if (verb == "let") {
    assign(command, scope.variables);
  } else if (verb == "seed") {
    scope.dice = Dice(command.whole());
  } else if (verb == "bend") {
    bend(command, scope.variables);
  } else if (verb == "if") {
    // The body shares this scope, so variables set inside the `if` remain afterwards.
    if (command.number() != 0) run(statement.body, scope);
  } else if (verb == "repeat") {
    repeat(statement, command, scope);
  } else if (verb == "scatter") {
    scatter(statement, command, scope);
  } else if (verb == "outline") {
    // The colour word is read before `soft` is looked at, so that it is taken even when the flag
    // replaces it with an empty pixel.
    const Pixel colour = Paint(palette_, command.more() ? command.word() : "a").at(0);
    outline(scope.canvas.image, palette_, command.flag("soft") ? Pixel{} : colour);
  } else if (verb == "adjust") {
    // Works on everything the canvas holds so far, not on a new layer.
    pose(scope.canvas.image, command);
    apply_effects(scope.canvas.image, command, scope);
  } else {
    Image layer = draw_layer(statement, command, scope);
    // The layer is moved before its effects run, so that they see it where it will lie on the
    // canvas.
    layer.move(scope.x, scope.y);
    apply_effects(layer, command, scope);
    compose(scope.canvas, layer, command, palette_);
  }
}

void Painter::repeat(const Statement& statement, Command& command, const Scope& scope) {
  const int count = command.whole();
  const double dx = command.number_or(0), dy = command.number_or(0);
  const std::string counter = command.text("as", "i");
  for (int i = 0; i < count; ++i) {
    // Each turn gets a fresh copy, so variables set in the body do not reach the next turn. Canvas
    // and dice are references and carry on.
    Scope inner = scope;
    // The product is rounded, not the step, so errors do not add up: a step of 1.4 gives 0, 1, 3,
    // 4.
    inner.x += nearest(dx * i);
    inner.y += nearest(dy * i);
    inner.variables[counter] = value_of(i);
    run(statement.body, inner);
  }
}

void Painter::scatter(const Statement& statement, Command& command, const Scope& scope) {
  constexpr double kGoldenStep = 0.6180339887;  // spreads the heights evenly without forming rows
  const int count = command.whole();
  const double left = command.number(), top = command.number();
  const double width = command.number(), height = command.number();
  const int seed = nearest(command.option("seed", 0));
  std::vector<std::pair<int, int>> spots;
  for (int i = 0; i < count; ++i) {
    // Places come from the seed and the index alone, not from the scope's dice, so a scatter
    // neither uses up rolls nor shifts when statements before it change theirs.
    const double down = hash_unit(seed, 0, 1) + i * kGoldenStep + hash_unit(seed, i, 2) * 0.3;
    // Dropping the whole part wraps the height back into the area: 1.7 becomes 0.7 of the way
    // down. Across, spot i starts in its own slot, so 4 spots in a width of 40 start 10 apart.
    spots.emplace_back(nearest(top + (down - std::floor(down)) * height),
                       nearest(left + (i + hash_unit(seed, i, 3)) * width / count));
  }
  // The pairs hold height first, so sorting draws the upper spots before the lower ones, which
  // then overlap them. The variable i counts in this order too.
  std::ranges::sort(spots);
  for (int i = 0; i < count; ++i) {
    Scope inner = scope;
    inner.y += spots[i].first;
    inner.x += spots[i].second;
    inner.variables["i"] = value_of(i);
    run(statement.body, inner);
  }
}

void Painter::apply_effects(Image& layer, Command& command, const Scope& scope) {
  finish(layer, command, palette_, scope.canvas,
         [&](const std::string& name) { return draw_part(name, nullptr, scope); });
}

Image Painter::draw_layer(const Statement& statement, Command& command, const Scope& scope) {
  const std::string& verb = statement.verb();
  // Shapes are tried first. For another verb this returns nothing and has taken no words, so the
  // branches below start with an untouched command.
  if (std::optional<Image> shape = draw_shape(verb, command, palette_)) {
    if (!statement.body.empty()) throw std::invalid_argument("nothing may be indented under it");
    pose(*shape, command);
    return *std::move(shape);
  }
  Image layer;
  if (verb == "put") {
    if (!statement.body.empty()) throw std::invalid_argument("nothing may be indented under it");
    layer = draw_part(command.word(), &command, scope);
  } else if (verb == "group") {
    layer = draw_block(statement.body, scope.file, scope.variables, scope.dice);
  } else if (verb == "mass") {
    const Paint paint(palette_, command.word());
    layer = draw_block(statement.body, scope.file, scope.variables, scope.dice);
    shade(layer, paint, command, layer.box().width());
  } else if (verb == "terrain") {
    layer = draw_terrain(statement.body, drawings(sprite_named(command.word())));
  } else if (verb != "grid") {
    throw std::invalid_argument("no such statement");
  }
  // A grid's ramp is written after its position, so the grid can only be drawn once these are
  // read.
  const int x = nearest(command.number_or(0)), y = nearest(command.number_or(0));
  if (verb == "grid")
    layer = draw_grid(statement.body, command.more() ? palette_.ramp(command.word()) : "", palette_);
  if (command.has("crop")) {
    // The option gives left, top, width and height: 2, 3, 10, 5 becomes the box from (2, 3) to
    // (12, 8), in the layer's own coordinates because posing and moving follow.
    const auto value = [&](size_t index) { return nearest(command.option("crop", 0, index)); };
    layer = layer.cropped({value(0), value(1), value(0) + value(2), value(1) + value(3)});
  }
  pose(layer, command);
  layer.move(x, y);
  return layer;
}

// The variables are a copy, so what the block sets stays inside it, while the dice are shared and
// roll on. Unlike paint, this leaves stencils in the result, so that they can still act on
// whatever the layer is laid over.
Image Painter::draw_block(const std::vector<Statement>& block, const ArtFile& file, Variables variables,
                          Dice& dice) {
  Canvas canvas;
  Scope scope{file, canvas, dice, std::move(variables)};
  run(block, scope);
  return canvas.image.cropped(canvas.image.bounds());
}

Image Painter::draw_part(const std::string& name, Command* caller, const Scope& scope) {
  if (name == "none") return {};
  const Part* part = library_.find_part(scope.file, name);
  // A shared part may name a part that only the sprite's own file defines, so that file is tried
  // second.
  if (part == nullptr) part = library_.find_part(*sprite_file_, name);
  Variables variables;
  // Only these three pass into a part; other values must come as parameters. Each scope starts
  // with them, which is why `at` finds them.
  for (const char* inherited : {"f", "t", "i"}) variables[inherited] = scope.variables.at(inherited);
  if (caller != nullptr && caller->has("f")) variables["f"] = value_of(caller->option("f", 0));
  if (part == nullptr) {
    const auto& images = drawings(sprite_named(name));
    // The frame number wraps around: 5 in a sprite of 4 drawings shows drawing 1.
    return images[wrapped(nearest(variables["f"].number.value_or(0)), static_cast<int>(images.size()))];
  }

  Command header(*part->source, variables, scope.dice);
  header.word();
  if (part->source->verb() == "pixels") {
    const int pivot_x = nearest(header.number_or(0)), pivot_y = nearest(header.number_or(0));
    Image image = draw_grid(part->source->body, header.more() ? palette_.ramp(header.word()) : "", palette_);
    // Puts the pivot at the origin: with a pivot of (4, 7), the pixel at (4, 7) moves to (0, 0).
    image.move(-pivot_x, -pivot_y);
    return image;
  }
  for (const std::string& key : header.keys()) {
    // The header lists the parameters and their defaults, and the caller's value wins. A key that
    // the header does not declare is not taken from the caller.
    variables[key] = (caller != nullptr && caller->has(key) ? *caller : header).take_parameter(key);
  }
  return draw_block(part->source->body, *part->file, std::move(variables), scope.dice);
}

const Sprite& Painter::sprite_named(const std::string& name) const {
  const Sprite* sprite = library_.find_sprite(name);
  if (sprite == nullptr) throw std::invalid_argument("no part or sprite named '" + name + "'");
  return *sprite;
}

}  // namespace sheets
