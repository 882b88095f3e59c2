// The overlay's tables of synced instances, and the details of one.

#include <algorithm>
#include <array>
#include <utility>

#include "net/engine/nexo.h"
#include "net/engine/overlay/pages.h"
#include "runtime/game.h"
#include "runtime/sprite.h"

namespace corvaleth {
namespace {

// One key per row, 35 in all: the first nine rows get digits, the tenth gets A and the
// thirty-fifth Z. Rows after that are shown without a key.
constexpr std::string_view kSelectionKeys = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Indexed by the numeric value of a group's type, so the order here has to match that enumeration;
// at() throws for a value past the end.
constexpr auto kSyncTypeNames = std::to_array<std::string_view>({"FAST", "IMPORTANT", "SMART"});

// As the details list them, which is not quite the order of the wire.
constexpr auto kBuiltinKeys = std::to_array<std::string_view>(
    {"x", "y", "image_alpha", "image_angle", "image_blend", "image_index", "image_speed", "image_xscale",
     "image_yscale", "visible", "direction", "gravity", "gravity_direction", "friction", "hspeed", "vspeed"});
// add_group breaks its line before this key.
constexpr std::string_view kFirstKeyOfSecondLine = "image_xscale";

// A replica with neither instance nor backup has nothing to show. The functions below count on
// this filter: without an instance, add_variables reads the backup unchecked.
bool is_listed(const Replica& replica) { return replica.instance || replica.backup; }

bool is_visible(const Replica& replica) {
  return replica.instance && replica.instance->visible && replica.instance->sprite_index != SpriteId::none;
}

// For a listed replica exactly one of the three narrower kinds is true, since a cached one has no
// instance and so is neither visible nor invisible here.
bool is_of_kind(const Replica& replica, InstanceKind kind) {
  switch (kind) {
    case InstanceKind::visible: return is_visible(replica);
    case InstanceKind::invisible: return replica.instance && !is_visible(replica);
    case InstanceKind::cached: return !replica.instance;
    default: return true;
  }
}

std::string id_text(const Replica& replica) {
  return replica.instance ? std::to_string(number_of(replica.instance->id())) : "n/a";
}

void add_label(PageText& page, const Replica& replica) {
  if (!is_visible(replica)) return;
  const SyncedInstance& it = *replica.instance;
  // For a positive scale this is the lower right corner of the unrotated sprite, in room
  // coordinates. With x 100, origin_x 16, scale 1 and width 32 the label stands at 100 - 16 + 32 =
  // 116.
  const Point corner{it.x - it.sprite().origin_x * it.image_xscale + it.sprite_width(),
                     it.y - it.sprite().origin_y * it.image_yscale + it.sprite_height()};
  // Labels do not go through add_row, so the hash is made printable here.
  page.labels.push_back(
      {corner, fmt::format("{} \nx;y: {};{}", printable(replica.hash), number_text(it.x), number_text(it.y)),
       replica.local ? kRed : kWhite});
}

void add_heading(PageText& page, std::string_view rule, std::string_view heading) {
  for (const std::string_view line : {rule, heading, rule}) page.add_row(line);
}

void nexo_do_createMicro(PageText& page, const Nexo& nexo, const Replica& replica) {
  // A cached replica is marked both (CACHED) and (INVISIBLE), because is_visible needs an
  // instance.
  page.add_row(fmt::format("{}{}{}{}", replica.hash, replica.local ? " (LOCAL)" : "",
                           replica.instance ? "" : " (CACHED)", is_visible(replica) ? "" : " (INVISIBLE)"));
  page.add_row("PLAYER:  " + replica.owner);
  page.add_row(fmt::format("OBJECT:  {}", nexo.game.catalog().types.name(replica.object)));
  page.add_row("INST-ID:  " + id_text(replica));
  if (!replica.local) return;
  page.add_row("VARGROUPS: ");
  for (const VarGroup& group : *replica.groups) {
    page.add_row(fmt::format("  {}: Syncing in {}", group.name, number_text(group.counter)));
  }
}

void add_variables(PageText& page, const Replica& replica) {
  page.add_row("");
  add_heading(page, kDoubleRule, "SAVED VARIABLES: ");
  const SyncedInstance* instance = replica.instance.get();
  if (instance) add_heading(page, kShortRule, "Via mp_sync_in: ");
  for (const auto& [name, value] : instance ? instance->synced_values() : replica.backup->backupVars) {
    page.add_row(name + ": " + value.shown());
  }
  // The builtin values are read from the live instance, so the listing of a cached replica ends
  // with its saved ones.
  if (!instance) return;

  add_heading(page, kShortRule, "Builtin variables: ");
  for (const std::string_view key : kBuiltinKeys) {
    // The result of the search is dereferenced at once, so any key added to kBuiltinKeys must also
    // be in all_builtin_values().
    const BuiltinValue& builtin = *std::ranges::find(all_builtin_values(), key, &BuiltinValue::key);
    // The wire counts opacity in 255ths.
    const double value = key == "image_alpha" ? instance->image_alpha : builtin.get(*instance);
    page.add_row(fmt::format("{}: {}", key, number_text(value)));
  }
}

void add_group(PageText& page, const VarGroup& group, bool local) {
  add_heading(page, kShortRule, group.name + ":");
  if (local) page.add_row("Syncing in " + number_text(group.counter));
  page.add_row(fmt::format("SyncType {}", kSyncTypeNames.at(static_cast<std::size_t>(group.type))));
  page.add_row(fmt::format("Datatype: {}", value_type_name(group.datatype)));
  page.add_row("Variables:");

  std::string line = "  ";
  for (const std::string& name : group.variables) line += name + ',';
  const auto carried = builtin_values(group.datatype);
  for (const std::string_view key : kBuiltinKeys) {
    if (std::ranges::find(carried, key, &BuiltinValue::key) == carried.end()) continue;
    // The line so far is emitted and a new one begun, so the names from image_xscale on stand in a
    // second row. A datatype that does not carry that key keeps everything in one row.
    if (key == kFirstKeyOfSecondLine) page.add_row(std::exchange(line, "  "));
    line += fmt::format("{},", key);
  }
  page.add_row(line);
}

PageText details(const Nexo& nexo, const Replica& replica) {
  PageText page{.title = "INSTANCE DETAILS OF " + printable(replica.hash), .paged = true};
  const SyncedInstance* instance = replica.instance.get();
  page.add_row("Hash:        " + replica.hash);
  page.add_row(fmt::format("IsVisible:   {:d}", is_visible(replica)));
  page.add_row(fmt::format("isNotCached: {:d}", instance != nullptr));
  page.add_row(fmt::format("isLocal:     {:d}", replica.local));
  page.add_row("Persistent:  " + (instance ? fmt::format("{:d}", instance->persistent) : "n/a"));
  page.add_row(fmt::format("stayAllive:  {:d}", replica.nexo_isStayAlive()));
  page.add_row("Instance ID: " + id_text(replica));
  page.add_row(fmt::format("Object:      {}", nexo.game.catalog().types.name(replica.object)));
  page.add_row(
      fmt::format("Player:      Player {} - {}", nexo_getPlayerNumber(replica.owner), replica.owner));
  add_variables(page, replica);

  page.add_row("");
  add_heading(page, kDoubleRule, "VARGROUPS: ");
  for (const VarGroup& group : *replica.groups) add_group(page, group, replica.local);
  add_label(page, replica);
  return page;
}

}  // namespace

PageText nexo_doDrawInstanceTable(Nexo& nexo, OverlayChoice& choice, std::string title, InstanceKind kind,
                                  std::string_view owner) {
  if (!choice.dbgcntx2.empty()) {
    const Replica* chosen = nexo.replication.find(choice.dbgcntx2);
    // The choice is kept as a hash and looked up again at every drawing, so no pointer outlives
    // its replica. If the replica has gone meanwhile, the choice is cleared and the table comes
    // back.
    if (chosen && is_listed(*chosen)) return details(nexo, *chosen);
    choice.dbgcntx2.clear();
  }

  PageText page{.title = std::move(title), .paged = true};
  std::size_t row = 0;
  for (const auto& replica : nexo.replication.replicas()) {
    if (!is_listed(*replica) || !is_of_kind(*replica, kind) || (!owner.empty() && replica->owner != owner))
      continue;
    nexo_do_createMicro(page, nexo, *replica);
    add_label(page, *replica);
    // `row` counts just the replicas that passed the filter, so a replica's key can change when
    // the table does.
    if (row < kSelectionKeys.size()) {
      const char key = kSelectionKeys[row++];
      page.add_row(fmt::format("Press SHIFT+{} for details", key));
      // The check for a choice has already run in this call, so the details appear from the next
      // one.
      if (chord_pressed(nexo, Key::shift, key)) choice.dbgcntx2 = replica->hash;
    }
    page.add_row(kLongRule);
  }
  return page;
}

}  // namespace corvaleth
