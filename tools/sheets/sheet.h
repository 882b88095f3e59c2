#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "painter.h"

namespace sheets {

// The name of the picture that holds an art file's frames: "foes/goblin" gives "foes_goblin.png".
std::string sheet_name(const ArtFile& file);

// Packs a file's distinct frames into one picture and adds its sprites to the index.
Image pack_sheet(const ArtFile& file, Painter& painter, nlohmann::json& index);

// Red, green, blue and opacity of each pixel in the image's box, row by row.
std::string rgba_bytes(const Image& image);

void write_png(const Image& image, const std::string& path);

}  // namespace sheets
