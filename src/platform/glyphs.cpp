#include "platform/glyphs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvaleth {
namespace {

constexpr char32_t kFirstHangul = 0x3131;
// The strokes of a syllable run together in a smaller face.
constexpr int kLeastClearHangul = 12;
constexpr double kUnclearMisfit = 0.3;
// A letter that is too large runs into its neighbours, which is worse than a gap.
constexpr double kOversizeWeight = 1.5;
constexpr double kLargestSize = 512;

int byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
char32_t word_at(std::string_view bytes, std::size_t at) {
  return byte_at(bytes, at) | byte_at(bytes, at + 1) << 8;
}

// As a share of the wanted size.
double misfit(const Glyph& glyph, double size, bool hangul) {
  const double excess = glyph.height * glyph.multiple / size - 1;
  const double unclear =
      hangul && glyph.height < kLeastClearHangul && glyph.multiple > 1 ? kUnclearMisfit : 0;
  return unclear + (excess > 0 ? excess * kOversizeWeight : -excess);
}

}  // namespace

Glyphs::Glyphs(std::string bytes) : file(std::move(bytes)) {
  for (std::string_view rest = file; !rest.empty();) {
    if (rest.size() < glyph_file::kFaceHeader) throw std::runtime_error("the file of letters is broken");
    const int size = byte_at(rest, 0);
    const std::size_t length = word_at(rest, 1) * glyph_file::record_size(size);
    rest.remove_prefix(glyph_file::kFaceHeader);
    if (size == 0 || rest.size() < length) throw std::runtime_error("the file of letters is broken");
    faces.push_back({size, rest.substr(0, length)});
    rest.remove_prefix(length);
  }
}

std::optional<Glyph> Glyphs::Face::find(char32_t letter) const {
  const std::size_t stride = glyph_file::record_size(size);
  std::size_t low = 0;
  std::size_t high = records.size() / stride;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::string_view record = records.substr(middle * stride, stride);
    if (word_at(record, 0) == letter) {
      return Glyph{
          .width = byte_at(record, 2), .height = size, .bits = record.substr(glyph_file::kRecordHeader)};
    }
    if (word_at(record, 0) < letter) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

std::optional<Glyph> Glyphs::find(char32_t letter, double size) const {
  // Text that shrinks away must vanish, though no face is that small.
  if (faces.empty() || !(size >= faces.front().size / 2.0) || size > kLargestSize) return std::nullopt;

  const bool hangul = letter >= kFirstHangul;
  std::optional<Glyph> best;
  for (const Face& face : faces) {
    std::optional<Glyph> glyph = face.find(letter);
    if (!glyph) continue;
    for (const double multiple : {std::floor(size / face.size), std::ceil(size / face.size)}) {
      glyph->multiple = std::max(1, static_cast<int>(multiple));
      const double gain = best ? misfit(*best, size, hangul) - misfit(*glyph, size, hangul) : 1;
      // Among equals Hangul takes the finest face, and the others the coarsest, whose pixels match the art's.
      if (gain > 0 || (gain == 0 && hangul)) best = glyph;
    }
  }
  return best || letter == U'?' ? best : find(U'?', size);
}

}  // namespace corvaleth
