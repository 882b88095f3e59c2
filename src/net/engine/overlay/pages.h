#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/engine/overlay/overlay.h"
#include "platform/colour.h"
#include "runtime/geometry.h"

namespace corvaleth {

// What one page of the overlay says. Texts are lines joined by '\n'.
struct PageText {
  // Beside an instance in the room.
  struct Label {
    Point at;
    std::string text;
    Colour colour;
  };

  std::string title;
  bool paged = false;
  std::string rows;
  std::vector<Label> labels;

  // Texts from the wire pass here, so that they cannot break a line.
  void add_row(std::string_view line);
};

inline constexpr std::string_view kDoubleRule = "========";
inline constexpr std::string_view kShortRule = "--------";
inline constexpr std::string_view kLongRule = "---------------------------";

enum class InstanceKind : std::uint8_t { all, visible, invisible, cached };

// The table of synced instances, of any owner for "", or the details of the one chosen from it.
PageText nexo_doDrawInstanceTable(Nexo& nexo, OverlayChoice& choice, std::string title, InstanceKind kind,
                                  std::string_view owner = "");
PageText nexo_doPlayers(Nexo& nexo, OverlayChoice& choice);
PageText nexo_doGlobalSync(const Nexo& nexo);
PageText nexo_doChat(const Nexo& nexo);
PageText nexo_doSignedPacketsSent(Nexo& nexo);
PageText nexo_doSignedPacketsInbox(Nexo& nexo);
PageText nexo_doMapsAndLists(const Nexo& nexo);

// Whether the key of that letter or digit went down in this step while `modifier` is held.
bool chord_pressed(const Nexo& nexo, Key modifier, char letter);

}  // namespace corvaleth
