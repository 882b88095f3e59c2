// corvaleth-fonts FONT_FOLDER OUT: bakes the bitmap fonts into the file that platform/glyphs.h describes.

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/glyphs.h"

namespace corvaleth {
namespace {

// Faces are written in this order. The smallest has to stay first, since append_records takes
// front() for it. Each size needs both an "h" and a "b" font file.
constexpr std::array kFaceSizes{10, 12, 14, 16, 24};

struct Letters {
  char32_t first, last;
};

// The "h" fonts hold the narrow form of every letter that has two; only the "b" fonts hold Hangul.
constexpr std::array kNarrowLetters{
    Letters{0x20, 0x17F},     // Latin
    Letters{0x400, 0x45F},    // Cyrillic
    Letters{0x2010, 0x203A},  // punctuation
    Letters{0x20AC, 0x20AC},  // the euro
    Letters{0x2116, 0x2122},  // signs
    Letters{0x2190, 0x2193},  // arrows
    Letters{0x25A0, 0x266F},  // shapes
};
constexpr std::array kWideLetters{
    Letters{0x3131, 0x318E},  // Hangul letters
    Letters{0xAC00, 0xD7A3},  // Hangul syllables
};

// FreeType would inflate the file anew for each backward seek.
std::string inflate_file(const std::string& path) {
  const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::string content;
  std::array<char, 65536> block{};
  for (int length = 0; (length = gzread(file.get(), block.data(), block.size())) > 0;) {
    content.append(block.data(), length);
  }
  return content;
}

// Writes 16 bits, low byte first: 0x20AC becomes AC 20. Higher bits are lost, so letters and
// counts have to stay below 0x10000.
void append_word(std::string& bytes, std::size_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
}

// One size of a font, opened from memory. FreeType does not copy the bytes it is given, so file
// has to live as long as face; that, and the library handle that the destructor frees, is why it
// cannot be copied.
class BitmapFont {
 public:
  BitmapFont(const std::string& path, int size) : file(inflate_file(path)), size(size) {
    const auto* bytes = reinterpret_cast<const FT_Byte*>(file.data());
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(file.size()), 0, &face) != 0 ||
        FT_Select_Size(face, 0) != 0) {
      throw std::runtime_error(path + " is no bitmap font");
    }
  }
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;
  // This also frees the faces opened from the library, so face needs no call of its own.
  ~BitmapFont() { FT_Done_FreeType(library); }

  void append_records(std::string& records, Letters letters) const {
    for (char32_t letter = letters.first; letter <= letters.last; ++letter) {
      // The smallest face's full stop is a cross, which reads as a plus sign; its colon's lower dot is not.
      const bool half_colon = letter == U'.' && size == kFaceSizes.front();
      // Index 0 means that the font lacks the letter. Such letters get no record, so a reader
      // cannot work out a record's place from the letter's code alone.
      const FT_UInt index = FT_Get_Char_Index(face, half_colon ? U':' : letter);
      if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
      append_word(records, letter);
      records += static_cast<char>(face->glyph->advance.x / kUnitsPerPixel);
      // For the full stop of size 10, the colon's rows 0 to 4 are dropped and only its lower dot
      // stays. The record still carries the code of the full stop.
      records += loaded_bits(half_colon ? size / 2 : 0);
    }
  }

 private:
  static constexpr int kUnitsPerPixel = 64;

  // Reads the glyph that FT_Load_Glyph loaded last, so it has to follow that call. The result has
  // the same length for every glyph of a size, which lets bake_face count records by division.
  std::string loaded_bits(int first_row) const {
    std::string bits(glyph_file::record_size(size) - glyph_file::kRecordHeader, '\0');
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Both heights are measured from the baseline: with an ascender of 8 pixels and a bitmap_top
    // of 6, the bitmap starts at row 2.
    const int top = static_cast<int>(face->size->metrics.ascender / kUnitsPerPixel) - face->glyph->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
        // FreeType keeps the leftmost pixel in the highest bit, and pitch is the bytes from one
        // row to the next. Column 10 is byte 1, mask 0x20.
        const bool inked = (bitmap.buffer[row * bitmap.pitch + column / 8] & 0x80 >> column % 8) != 0;
        const int x = face->glyph->bitmap_left + column;
        const int y = top + row;
        if (!inked || x < 0 || y < first_row || x >= size || y >= size) continue;
        // Here the lowest bit comes first and rows follow each other without padding: at size 10,
        // x 3 and y 2 give bit 23, which is byte 2, mask 0x80.
        const int bit = y * size + x;
        bits[bit / 8] = static_cast<char>(bits[bit / 8] | 1 << bit % 8);
      }
    }
    return bits;
  }

  std::string file;
  int size;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

std::string bake_face(const std::string& folder, int size) {
  const BitmapFont narrow(fmt::format("{}/h{}.pcf.gz", folder, size), size);
  const BitmapFont wide(fmt::format("{}/b{}.pcf.gz", folder, size), size);
  std::string records;
  for (const Letters letters : kNarrowLetters) narrow.append_records(records, letters);
  for (const Letters letters : kWideLetters) wide.append_records(records, letters);

  std::string header(1, static_cast<char>(size));
  // The ranges above add up to 11,983 letters at most, so the count fits 16 bits.
  append_word(header, records.size() / glyph_file::record_size(size));
  return header + records;
}

void bake(const std::string& folder, const std::string& path) {
  std::string faces;
  // All faces are baked before the output is opened, so a font that cannot be read leaves an
  // existing file as it was.
  for (const int size : kFaceSizes) faces += bake_face(folder, size);
  std::ofstream out(path, std::ios::binary);
  // Flushing here brings a write error out while it can still be reported.
  if (!(out << faces).flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace
}  // namespace corvaleth

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: corvaleth-fonts FONT_FOLDER OUT");
  corvaleth::bake(argv[1], argv[2]);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
