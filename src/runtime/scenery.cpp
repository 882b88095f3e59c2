/*
 * Puts a room's background in drawing order and draws what the view can see of it. arrange_scenery
 * must run first: it sorts by depth and files piece indices under the patches they touch. A
 * Backdrop then walks the sorted lists with two cursors that only move forward, and finds visible
 * pieces through those patches.
 */
#include "runtime/scenery.h"

#include <climits>

#include "platform/clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

Box box_of(const Piece& piece) {
  return {piece.x, piece.y, piece.x + piece.part.width() - 1, piece.y + piece.part.height() - 1};
}

template <class Visit>
void each_patch(const Scenery& scenery, const Box& box, Visit visit) {
  const auto patch = [](int pixel, int patches) {
    // Pixels outside the room clamp to the edge patches, in filing and in lookup alike, so a piece
    // that sticks out of the room is still found.
    return std::clamp(pixel / Scenery::kPatchSize, 0, patches - 1);
  };
  for (int row = patch(box.top, scenery.rows); row <= patch(box.bottom, scenery.rows); ++row) {
    for (int column = patch(box.left, scenery.columns); column <= patch(box.right, scenery.columns);
         ++column) {
      visit(row * scenery.columns + column);
    }
  }
}

}  // namespace

Box box_of(const View& view) {
  return Box{0, 0, view.width, view.height}.moved(floor_int(view.x), floor_int(view.y));
}

void arrange_scenery(Room& room) {
  const auto deeper = [](const auto& a, const auto& b) { return a.depth > b.depth; };
  std::stable_sort(room.layers.begin(), room.layers.end(), deeper);
  std::stable_sort(room.scenery.begin(), room.scenery.end(), deeper);

  for (Scenery& scenery : room.scenery) {
    scenery.columns = room.width / Scenery::kPatchSize + 1;
    scenery.rows = room.height / Scenery::kPatchSize + 1;
    scenery.patches.resize(static_cast<std::size_t>(scenery.columns) * scenery.rows);
    // The patches hold indices into pieces, so the order of pieces must not change after this.
    for (int piece = 0; piece < std::ssize(scenery.pieces); ++piece) {
      each_patch(scenery, box_of(scenery.pieces[piece]),
                 [&](int patch) { scenery.patches[patch].push_back(piece); });
    }
  }
}

Backdrop::Backdrop(Game& game, Canvas& canvas) : game(game), canvas(canvas), room(game.room()) {
  if (room.colour != kBlack) canvas.fill({room.colour});
  // With both cursors at the end, draw_down_to returns at once. The fill above still happens.
  if (game.service<Curtain>().closed) {
    next_layer = room.layers.size();
    next_scenery = room.scenery.size();
  }
}

void Backdrop::draw_down_to(int depth) {
  while (true) {
    const Layer* layer = next_layer < room.layers.size() ? &room.layers[next_layer] : nullptr;
    const Scenery* scenery = next_scenery < room.scenery.size() ? &room.scenery[next_scenery] : nullptr;
    // At equal depth the layer goes first. With layers at 100 and 50 and scenery at 100, a call
    // for 60 draws the layer at 100, then the scenery, and stops before 50.
    if (layer && layer->depth >= depth && (!scenery || layer->depth >= scenery->depth)) {
      draw(*layer);
      ++next_layer;
    } else if (scenery && scenery->depth >= depth) {
      draw(*scenery);
      ++next_scenery;
    } else {
      return;
    }
  }
}

void Backdrop::draw_rest() { draw_down_to(INT_MIN); }

// The frames that a sprite has played since the game began.
double Backdrop::played(SpriteId sprite) const {
  return game.sprites()[sprite].fps * static_cast<double>(game.steps()) / kStepsPerSecond;
}

void Backdrop::draw(const Layer& layer) {
  double y = layer.y;
  if (layer.pinned) {
    const View& view = game.view();
    // With a sprite 300 high, a view of 200 and a rise of 1, the offset from view.y goes from -100
    // at the room's bottom to 0 at its top. A sprite shorter than the view gets no rise.
    const int spare = game.sprites()[layer.sprite].height - view.height;
    const double travel = room.height - view.height;
    const double climbed = travel > 0 ? std::clamp(1 - view.y / travel, 0.0, 1.0) : 0;
    y += view.y - spare + std::max(0, spare) * layer.rise * climbed;
  }
  const double drift = layer.hspeed * static_cast<double>(game.steps());
  canvas.sprite_row(layer.sprite, played(layer.sprite), layer.x + drift, y);
}

void Backdrop::draw(const Scenery& scenery) {
  const Box sight = box_of(game.view());
  std::vector<int> seen;
  each_patch(scenery, sight, [&](int patch) {
    for (const int piece : scenery.patches[patch]) {
      if (box_of(scenery.pieces[piece]).overlaps(sight)) seen.push_back(piece);
    }
  });
  // A piece that spans several patches is seen more than once. Sorting brings its copies together
  // for unique and restores the order of pieces, which decides what is painted over what.
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());

  for (const int index : seen) {
    const Piece& piece = scenery.pieces[index];
    // A negative xscale draws leftwards, so a mirrored part 16 wide at x 100 starts from 116 to
    // fill the same place.
    const int x = piece.mirrored ? piece.x + piece.part.width() : piece.x;
    canvas.sprite_part(piece.sprite, piece.frame + played(piece.sprite), piece.part, x, piece.y,
                       {.xscale = piece.mirrored ? -1.0 : 1.0});
  }
}

}  // namespace corvaleth
