/*
 * Reads art files into sprites and parts, and finds both by name. add() parses a text, sorts its
 * statements and reads the sprites' declarations at once, while drawing statements are kept with
 * the sprite. Sprite names are unique across the library; part names belong to their file and are
 * reached from others through use statements. Sprites, parts and uses point into the stored file,
 * so it must stay in place and unchanged afterwards.
 */
#include "library.h"

#include <algorithm>
#include <numeric>

#include "command.h"

namespace sheets {
namespace {

constexpr int kMostFrames = 1000;

int read_count(Command& command) {
  const int count = command.whole();
  if (count < 1 || count > kMostFrames) throw std::invalid_argument("expected a count from 1 to 1000");
  return count;
}

void read_mask(Sprite& sprite, Command& command) {
  const std::string first = command.word();
  sprite.exact_mask = first == "exact";
  if (first == "exact" || first == "full") return;
  // The word already taken serves as the left edge. Braces guarantee that the rest are read in
  // order. Right and bottom are given as the last pixels inside: 2 3 9 12 becomes a box from (2,
  // 3) to (10, 13), 8 by 10.
  sprite.mask = {nearest(command.number_from(first)), command.whole(), command.whole() + 1,
                 command.whole() + 1};
  if (sprite.mask->empty()) throw std::invalid_argument("a mask is left, top, right, bottom");
}

void read_statement(Sprite& sprite, const Statement& statement) {
  static const std::set<std::string> kDeclarations = {"size",  "origin", "mask", "frames", "fps",
                                                      "poses", "holds",  "wrap", "frame"};
  const std::string& verb = statement.verb();
  // A frame statement counts twice: it stays among the drawing statements and also adds a hold
  // below.
  if (!kDeclarations.contains(verb) || verb == "frame") sprite.drawing.push_back(statement);
  if (!kDeclarations.contains(verb)) return;

  // Declarations see no variables and start with fresh dice, so their values cannot depend on a
  // frame.
  const Variables none;
  Dice dice(0);
  Command command(statement, none, dice);
  if (verb == "size") {
    sprite.width = command.whole();
    sprite.height = command.whole();
  } else if (verb == "origin") {
    sprite.origin_x = command.whole();
    sprite.origin_y = command.whole();
  } else if (verb == "mask") {
    read_mask(sprite, command);
  } else if (verb == "frames") {
    sprite.frames = read_count(command);
  } else if (verb == "fps") {
    sprite.fps = command.number();
  } else if (verb == "poses") {
    // poses and holds replace the list so far, while frame appends to it, so their order in the
    // sprite matters.
    sprite.holds.assign(read_count(command), 1);
  } else if (verb == "holds") {
    sprite.holds = command.numbers(1);
  } else if (verb == "frame") {
    sprite.holds.push_back(command.number_or(1));
  } else {
    sprite.wrap_x = true;
    sprite.wrap_y = command.more() && command.word() == "both";
  }
  command.expect_all_used();
}

// The statement must have a name as its second word, which add() checks beforehand.
Sprite read_sprite(const Statement& source, const ArtFile& file) {
  Sprite sprite{
      .name = source.words[1], .where = source.where, .file = &file, .preview = source.verb() == "preview"};
  for (const Statement& statement : source.body) {
    try {
      read_statement(sprite, statement);
    } catch (const std::invalid_argument& error) {
      // The readers do not know their place in the file; it is added here.
      throw SourceError(statement.where, error.what());
    }
  }
  if (sprite.box().empty()) throw SourceError(source.where, sprite.name + " needs a size");
  // These checks wait for the whole body, because frames may stand after holds. Without any holds,
  // each frame gets a drawing of its own.
  if (sprite.holds.empty()) sprite.holds.assign(sprite.frames, 1);
  if (std::ssize(sprite.holds) > sprite.frames) throw SourceError(source.where, "more drawings than frames");
  return sprite;
}

}  // namespace

int Sprite::drawing_of(int frame) const {
  // The middle of the frame is placed on the total length of the holds. With 4 frames and holds 1
  // and 3, frame 0 is at 0.5, in the first drawing; frame 1 is at 1.5, past the first hold and so
  // in the second. The loop stops at the last drawing even if rounding overshoots.
  double moment = (frame + 0.5) / frames * std::accumulate(holds.begin(), holds.end(), 0.0);
  int index = 0;
  while (index + 1 < std::ssize(holds) && moment > holds[index]) moment -= holds[index++];
  return index;
}

void Library::add(const std::string& name, std::string_view text) {
  // The file is stored before its statements are read, because what is read keeps pointers to it.
  ArtFile& file = files_.emplace_back(ArtFile{name, parse_source(text, name + ".sprite")});
  for (const Statement& statement : file.statements) {
    const std::string& verb = statement.verb();
    if (statement.words.size() < 2)
      throw SourceError(statement.where, "expected a name after '" + verb + "'");
    if (verb == "use") {
      file.uses.push_back(&statement);
    } else if (verb == "part" || verb == "pixels") {
      // part and pixels share one set of names within a file; another file may use the same name.
      if (!file.parts.emplace(statement.words[1], Part{&file, &statement}).second) {
        throw SourceError(statement.where, "a second part named " + statement.words[1]);
      }
    } else if (verb == "sprite" || verb == "preview") {
      file.sprites.push_back(read_sprite(statement, file));
    } else {
      throw SourceError(statement.where, "expected sprite, preview, part, pixels or use");
    }
  }
  // A separate pass, so that pointers to the sprites are taken once the list has stopped growing.
  for (const Sprite& sprite : file.sprites) {
    if (const auto [first, fresh] = sprites_.emplace(sprite.name, &sprite); !fresh) {
      throw SourceError(sprite.where, sprite.name + " is already declared at " + first->second->where);
    }
  }
}

const Sprite* Library::find_sprite(const std::string& name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

const Part* Library::find_part(const ArtFile& from, const std::string& name) const {
  std::vector<const ArtFile*> searched{&from};
  // The list is both queue and record of files seen: it grows during the loop, hence the index,
  // and files that use each other are searched once. The own file comes first, then the ones it
  // uses, so the nearest part of a name wins.
  for (size_t i = 0; i < searched.size(); ++i) {
    const ArtFile& file = *searched[i];
    if (const auto found = file.parts.find(name); found != file.parts.end()) return &found->second;
    for (const Statement* use : file.uses) {
      // Names are looked up during the search, so a file may be added after the one that uses it.
      const auto used = std::ranges::find(files_, use->words[1], &ArtFile::name);
      if (used == files_.end()) throw SourceError(use->where, "no art file " + use->words[1]);
      if (std::ranges::find(searched, &*used) == searched.end()) searched.push_back(&*used);
    }
  }
  return nullptr;
}

}  // namespace sheets
