#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/save/save_store.h"

// What keeps a save from being read or edited by hand. It deters; it does not protect a secret.

namespace corvaleth {

std::string vlt_sini_bytes_to_b64(std::string_view bytes);
// Missing padding is made up. A letter outside the alphabet counts as missing: each group of four gives its
// first byte, its second if the third letter is there and its third if the fourth is.
std::string vlt_sini_b64_to_bytes(std::string_view text);

enum class Shift { subtract = 0, add = 1 };
// Shifts each character by the key's, within printable ASCII. The key repeats.
std::string vlt_sini_vigenere_ascii(std::string_view text, std::string_view key, Shift mode);

// One value. Each store key shifts differently, so equal values do not look alike.
std::string scramble(std::string_view store_key, std::string_view value);
std::string unscramble(std::string_view store_key, std::string_view stored);

// The whole file: a line with a digest of the rest, then a line for each entry.
std::string seal(const SaveStore::Map& map);
// Nothing for a file that was cut short or changed.
std::optional<SaveStore::Map> unseal(std::string_view file);

}  // namespace corvaleth
