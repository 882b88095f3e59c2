/*
 * Wraps the shared save store in a scope: the first object opens the file, and later ones inside
 * its lifetime join it. Keys with a number get it filled in before the store sees them.
 */
#include "core/save/save.h"

#include "core/save/save_store.h"
#include "runtime/ini.h"

namespace corvaleth {
namespace {

constexpr std::string_view kSection = "save1";

std::string full_name(std::string_view name, int number) {
  return replace_all(name, "{}", std::to_string(number));
}

}  // namespace

// Asked before opening, because afterwards the store is open for everyone. Only the object that
// opened it may close it, or an inner one would end the outer one's access.
Save::Save(Game& game) : store(game.service<SaveStore>()), outermost(!store.is_open()) {
  if (outermost) store.vlt_sini_open(kSaveFile);
}

Save::~Save() {
  if (outermost) store.vlt_sini_close();
}

void Save::set_text(std::string_view name, std::string_view text) {
  store.vlt_sini_write_string(kSection, name, text);
}

void Save::erase_all() { store.vlt_sini_section_delete(kSection); }

std::optional<double> Save::read(std::string_view name, int number) const {
  return parse_number(store.vlt_sini_read_string(kSection, full_name(name, number), ""));
}

void Save::write(std::string_view name, int number, double value) {
  store.vlt_sini_write_real(kSection, full_name(name, number), value);
}

}  // namespace corvaleth
