/*
 * Packs the states of a role's keys into two words, and unpacks them into a map of keys. kRoles
 * splits each role's run of keys between the words, and both directions walk that table in the
 * same order. The bits in front of the keys tell the receiver whose words they are, and two zeros
 * tell it to clear the map.
 */
#include "net/coop/remote_input/role_keys.h"

#include <algorithm>

#include "runtime/input.h"

namespace corvaleth {
namespace {

constexpr int kBitsPerField = 3;
constexpr std::uint32_t kMarker = 1;
constexpr std::uint32_t kHeld = 4, kPressed = 2, kReleased = 1;

struct Role {
  std::string_view name;
  std::uint32_t code;
  // Word 0 has the keys from the first up to the second, word 1 those up to the third.
  std::array<int, 3> bounds;

  KeyWords heads() const { return {kMarker << kBitsPerField | code, kMarker}; }
  // Word 0 has room for nine keys at most: 27 bits, with 4 more for marker and code. A tenth would
  // need 34 in all.
  int bits_in(std::size_t word) const { return (bounds.at(word + 1) - bounds.at(word)) * kBitsPerField; }
  bool owns(KeyWords words) const {
    // With the key bits shifted away, exactly the heads must remain. For "Gunner" they are 8 above
    // 27 bits and 1 above 15.
    return KeyWords{words[0] >> bits_in(0), words[1] >> bits_in(1)} == heads();
  }
};

constexpr auto kRoles = std::to_array<Role>({
    {"Gunner", 0, {keyGunnerFire, keyGunnerSelectRightTube, keyPilotForward}},
    {"Pilot", 1, {keyPilotForward, keyRadioLeft, keyRadioLeft}},
    {"Radio", 2, {keyRadioLeft, kRoleKeys, kRoleKeys}},
});

}  // namespace

KeyFlags scr_mp_map_key(const Keyboard& keyboard, Key key) {
  return {keyboard.held(key), keyboard.pressed(key), keyboard.released(key)};
}

KeyWords scr_mp_map_key_collect(const RoleSettings& settings, const Keyboard& keyboard,
                                std::string_view role) {
  const auto* known = std::ranges::find(kRoles, role, &Role::name);
  if (known == kRoles.end()) return {};

  KeyWords words = known->heads();
  bool touched = false;
  for (std::size_t word = 0; word < words.size(); ++word) {
    for (int key = known->bounds.at(word); key < known->bounds.at(word + 1); ++key) {
      const KeyFlags state = scr_mp_map_key(keyboard, settings.keys.at(key));
      touched |= state != KeyFlags{};
      // Earlier keys move up as later ones come in. With only keyGunnerFire held and pressed, word
      // 0 ends as 0x46000000 and word 1 as 0x8000.
      words[word] = words[word] << kBitsPerField | (state.held ? kHeld : 0) | (state.pressed ? kPressed : 0) |
                    (state.released ? kReleased : 0);
    }
  }
  return touched ? words : KeyWords{};
}

void scr_mp_map_key_receive(const RoleSettings& settings, KeyWords words, KeyMap& key_map) {
  if (words == KeyWords{}) key_map.clear();
  const auto* role =
      std::ranges::find_if(kRoles, [&](const Role& candidate) { return candidate.owns(words); });
  if (role == kRoles.end()) return;

  for (std::size_t word = 0; word < words.size(); ++word) {
    const int end = role->bounds.at(word + 1);
    for (int key = role->bounds.at(word); key < end; ++key) {
      // The last key sits in the lowest bits; keyGunnerFire, the first of nine, is shifted by 24.
      const std::uint32_t bits = words[word] >> (end - 1 - key) * kBitsPerField;
      key_map[settings.keys.at(key)] = {(bits & kHeld) != 0, (bits & kPressed) != 0, (bits & kReleased) != 0};
    }
  }
}

}  // namespace corvaleth
