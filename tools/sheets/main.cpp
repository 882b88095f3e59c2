// Turns the art files into sprite sheets and their index, or into a contact sheet to look at.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "contact.h"
#include "sheet.h"

namespace sheets {
namespace {

namespace fs = std::filesystem;

// The stream is tested before reading, so a missing file stops the run with its path in the
// message. An empty file is accepted and gives an empty string.
std::string read_text(const fs::path& path) {
  const std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void load(Library& library, const fs::path& folder) {
  // Directory iteration has no fixed order, so the paths are sorted first. Files then enter the
  // library, and are later packed and reported, in the same order on every run.
  std::set<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".sprite") paths.insert(entry.path());
  }
  for (const fs::path& path : paths) {
    // The name is the path below the folder, without its extension and with forward slashes:
    // npc/smith.sprite becomes npc/smith.
    library.add(path.lexically_relative(folder).replace_extension().generic_string(), read_text(path));
  }
}

// A pattern is a sprite's name, the start of several names, or an art file.
std::vector<const Sprite*> select(const Library& library, const std::vector<std::string>& patterns) {
  std::vector<const Sprite*> chosen;
  for (const std::string& pattern : patterns) {
    const size_t before = chosen.size();
    // A full name shuts out longer ones: with sprites wolf and wolf_run, the name wolf picks just
    // the first, while wol picks both.
    const bool exact = library.find_sprite(pattern) != nullptr;
    for (const ArtFile& file : library.files()) {
      // The slashes put in front make the match begin at a folder boundary: art/npc/smith.sprite
      // fits the file npc/smith, but old_smith.sprite does not fit smith.
      const bool whole_file = pattern == file.name || ("/" + pattern).ends_with("/" + file.name + ".sprite");
      for (const Sprite& sprite : file.sprites) {
        const bool named = exact ? sprite.name == pattern : sprite.name.starts_with(pattern);
        if (whole_file || named) chosen.push_back(&sprite);
      }
    }
    // Each pattern has to add something, so a misspelt one fails even when others match. A sprite
    // matched by two patterns is listed twice.
    if (chosen.size() == before) throw std::runtime_error("no sprite matches " + pattern);
  }
  if (chosen.empty()) throw std::runtime_error("name the sprites to show");
  return chosen;
}

void require_pixels(const Library& library, Painter& painter) {
  std::string faults;
  for (const ArtFile& file : library.files()) {
    for (const Sprite& sprite : file.sprites) {
      if (sprite.drawing.empty() || std::ranges::none_of(painter.drawings(sprite), &Image::has_colour)) {
        faults += "\n" + sprite.where + ": " + sprite.name + " has no pixels";
      }
    }
  }
  if (!faults.empty()) throw std::runtime_error("some sprites are not drawn" + faults);
}

void write_sheets(const Library& library, Painter& painter, const fs::path& folder) {
  fs::create_directories(folder);
  nlohmann::json index = nlohmann::json::object();
  std::set<std::string> names;
  for (const ArtFile& file : library.files()) {
    const Image sheet = pack_sheet(file, painter, index);
    if (sheet.box().empty()) continue;
    if (!names.insert(sheet_name(file)).second)
      throw std::runtime_error("two files make " + sheet_name(file));
    write_png(sheet, folder / sheet_name(file));
  }
  std::ofstream out(folder / "index.json");
  // The flush comes before the test below, so that a full disk shows in the stream's state and not
  // after the program has reported success.
  out << index << '\n' << std::flush;
  if (!out) throw std::runtime_error("cannot write the index in " + folder.string());
}

int run(int argc, char** argv) {
  std::string art = CORVALETH_ART_DIR;
  std::string out;
  std::string contact;
  std::string ground = "d";
  std::vector<std::string> patterns;
  bool pixels_required = false;
  ContactOptions options;

  CLI::App app("Builds the sprite sheets of Corvaleth");
  app.add_option("--art", art, "The folder of art files")->capture_default_str();
  app.add_option("--out", out, "Write the sheets and index.json to this folder");
  app.add_flag("--require-pixels", pixels_required, "Fail if a sprite is not drawn");
  app.add_option("--contact", contact, "Write a contact sheet to this PNG file");
  app.add_option("--zoom", options.zoom, "Its enlargement")->check(CLI::Range(1, 16));
  app.add_option("--ground", ground, "The palette letter of its ground");
  app.add_flag("--marks", options.marks, "Show origins and masks on it");
  app.add_flag("--stack", options.stack, "Lay the sprites over one another as backdrop layers");
  app.add_option("sprites", patterns, "What it shows: names, starts of names, or art files");
  CLI11_PARSE(app, argc, argv);

  const Palette palette(parse_source(read_text(fs::path(art) / "palette"), "palette"));
  Library library;
  load(library, art);
  // The painter keeps references to the library and the palette, so both must outlive it.
  Painter painter(library, palette);
  // This check runs before anything is written, so a failure leaves the output folder as it was.
  if (pixels_required) require_pixels(library, painter);
  if (!out.empty()) write_sheets(library, painter, out);
  if (!contact.empty()) {
    options.ground = palette.colour(ground[0]);
    write_png(contact_sheet(select(library, patterns), painter, options), contact);
  }
  return 0;
}

}  // namespace
}  // namespace sheets

int main(int argc, char** argv) {
  try {
    return sheets::run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
