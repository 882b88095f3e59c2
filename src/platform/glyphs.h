#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvaleth {

// The file of letters that tools/fonts bakes. Each face is its size (a byte), its number of letters (two
// bytes, low first) and their records in ascending order. A record is the letter (two bytes), its width (a
// byte) and size x size bits, row by row, the lowest bit first.
namespace glyph_file {
inline constexpr std::string_view kName = "glyphs.bin";
inline constexpr std::size_t kFaceHeader = 3;
inline constexpr std::size_t kRecordHeader = 3;
constexpr std::size_t record_size(int face) { return kRecordHeader + (face * face + 7) / 8; }
}  // namespace glyph_file

// One letter in one face, and how many times it is magnified.
struct Glyph {
  int width = 0;
  int height = 0;
  int multiple = 1;
  std::string_view bits;

  bool inked(int x, int y) const {
    const int bit = y * height + x;
    return (static_cast<unsigned char>(bits[bit / 8]) >> (bit % 8) & 1) != 0;
  }
};

class Glyphs {
 public:
  // Throws if the file is cut short.
  explicit Glyphs(std::string file);
  Glyphs(const Glyphs&) = delete;
  Glyphs& operator=(const Glyphs&) = delete;

  // The face and whole multiple that suit that height best. A letter that no face has shows as '?'.
  std::optional<Glyph> find(char32_t letter, double size) const;

 private:
  struct Face {
    int size;
    std::string_view records;

    std::optional<Glyph> find(char32_t letter) const;
  };

  std::string file;
  std::vector<Face> faces;  // smallest first
};

}  // namespace corvaleth
