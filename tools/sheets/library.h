#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "source.h"

namespace sheets {

struct ArtFile;

// A named drawing that sprites and other parts put in place.
struct Part {
  const ArtFile* file;
  const Statement* source;
};

// A sprite's declaration and the statements that draw it.
struct Sprite {
  std::string name;
  std::string where;
  const ArtFile* file = nullptr;
  bool preview = false;  // seen on contact sheets only
  int width = 0, height = 0;
  int origin_x = 0, origin_y = 0;
  std::optional<Box> mask;
  bool exact_mask = false;
  int frames = 1;
  double fps = 0;
  bool wrap_x = false, wrap_y = false;
  std::vector<double> holds;  // how long each drawing shows, in proportion to the others
  std::vector<Statement> drawing;

  // The frame, measured from the origin.
  Box box() const { return {-origin_x, -origin_y, width - origin_x, height - origin_y}; }
  // Which drawing a frame shows.
  int drawing_of(int frame) const;
};

struct ArtFile {
  std::string name;  // its path under the art folder, without ".sprite"
  std::vector<Statement> statements;
  std::vector<const Statement*> uses;
  std::map<std::string, Part> parts;
  std::vector<Sprite> sprites;
};

// Every art file, parsed.
class Library {
 public:
  void add(const std::string& name, std::string_view text);

  const std::deque<ArtFile>& files() const { return files_; }
  const Sprite* find_sprite(const std::string& name) const;
  // Looks in the file itself, then in those it uses, and theirs in turn.
  const Part* find_part(const ArtFile& from, const std::string& name) const;

 private:
  std::deque<ArtFile> files_;
  std::map<std::string, const Sprite*> sprites_;
};

}  // namespace sheets
