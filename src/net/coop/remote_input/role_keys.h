#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/input_event.h"

// A player in a role has a fixed set of keys, whose states travel as two numbers. The game gives nobody a
// role.

namespace corvaleth {

class Keyboard;

// Role by role, in the order in which they travel.
enum RoleKey : std::uint8_t {
  keyGunnerFire,
  keyGunnerTargetUp,
  keyGunnerTargetDown,
  keyGunnerTargetLeft,
  keyGunnerTargetRight,
  keyGunnerPreviousTorpedo,
  keyGunnerNextTorpedo,
  keyGunnerSelectLeftTube,
  keyGunnerSelectFrontTube,
  keyGunnerSelectRightTube,
  keyGunnerSelectRearTube,
  keyGunnerLoadTorpedo,
  keyGunnerUnloadTorpedo,
  keyGunnerCancel,
  keyPilotForward,
  keyPilotBack,
  keyPilotLeft,
  keyPilotRight,
  keyPilotUp,
  keyPilotDown,
  keyPilotCancel,
  keyPilotStop,
  keyRadioLeft,
  keyRadioRight,
  keyRadioUp,
  keyRadioDown,
  keyRadioTrack,
  keyRadioScan,
  keyRadioTransmitToGunner,
  keyRadioTurnSilent,
  keyRadioCancel,
  kRoleKeys,
};

// A service of the game.
struct RoleSettings {
  std::string currentView;  // this player's role: "Gunner", "Pilot" or "Radio"
  std::array<Key, kRoleKeys> keys{};
};

// Of a key, or of a button of the pointer, in one step.
struct KeyFlags {
  bool held = false;
  bool pressed = false;
  bool released = false;

  friend bool operator==(const KeyFlags&, const KeyFlags&) = default;
};

using KeyMap = std::map<Key, KeyFlags>;

// Each is a marker bit and then three bits for each key; the first has the role's code behind its marker.
// Both are 0 while no key of the role is touched.
using KeyWords = std::array<std::uint32_t, 2>;

KeyFlags scr_mp_map_key(const Keyboard& keyboard, Key key);
KeyWords scr_mp_map_key_collect(const RoleSettings& settings, const Keyboard& keyboard,
                                std::string_view role);
// Words that are not those of a role change nothing.
void scr_mp_map_key_receive(const RoleSettings& settings, KeyWords words, KeyMap& key_map);

}  // namespace corvaleth
