#include <fmt/core.h>

#include <charconv>
#include <iterator>
#include <sstream>

#include "routes/play_rooms.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

// What a placed instance is given beyond its placement, as "field=value" words: for one instance "load=20
// damage=15". Where and how a thing lies, faces and looks is the layout's, not a value.
using Group = std::string;

// The words of a group in the order of their fields, so that groups compare as sets of words.
Group in_order(const Group& group) {
  std::istringstream words(group);
  std::vector<std::string> sorted{std::istream_iterator<std::string>(words),
                                  std::istream_iterator<std::string>()};
  std::sort(sorted.begin(), sorted.end());
  Group joined;
  for (const std::string& word : sorted) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The values that each room gives, one group for each instance that takes some. Which instance takes which
// group is the layout's choice, so a room is held to its groups as a whole, in any order. A value equal to
// its type's default is still a value given (`load=0`, `spawn_point=1`). A room not named gives none, and so
// keeps every default: its arrival markers are all number 1.
struct RoomGives {
  RoomId room;
  std::vector<Group> groups;
  std::vector<Group> on_some = {};  // each on one instance at least, however many
};

// One group for each value, each perhaps with another field's value too.
std::vector<Group> each(std::string_view field, std::initializer_list<double> values,
                        std::string_view with = "") {
  std::vector<Group> groups;
  for (const double value : values)
    groups.push_back(fmt::format("{}={}{}{}", field, value, with.empty() ? "" : " ", with));
  return groups;
}

std::vector<Group> times(int count, const Group& group) { return std::vector<Group>(count, group); }

std::vector<Group> gates(std::initializer_list<std::string_view> sprites) {
  std::vector<Group> groups;
  for (const std::string_view sprite : sprites) groups.push_back(fmt::format("sprite={}", sprite));
  return groups;
}

template <class... Lists>
std::vector<Group> all(const Lists&... lists) {
  std::vector<Group> groups;
  (groups.insert(groups.end(), lists.begin(), lists.end()), ...);
  return groups;
}

std::vector<Group> markers(std::initializer_list<double> numbers) { return each("spawn_point", numbers); }
std::vector<Group> charges(std::initializer_list<double> loads) { return each("load", loads); }
std::vector<Group> tutorial(std::initializer_list<double> ghosts) { return each("tutorial", ghosts); }
std::vector<Group> knocks(std::initializer_list<double> sideways) { return each("spikehsp", sideways); }
std::vector<Group> angles(std::initializer_list<double> degrees) { return each("angle", degrees); }

const std::vector<Group> kExitMarker = markers({2});
const std::vector<Group> kMimic = {"mimic=1"};

const RoomGives kRoomsGive[] = {
    {rm_town,
     all(gates({"sprPortalGateYellow", "sprPortalGateOrange"}), markers({2, 3, 4}),
         gates({"sprPortalGateBrown", "sprPortalGateGreen", "sprPortalGatePurple", "sprPortalGateBlue",
                "sprPortalGateWhite", "sprPortalGateBlack", "sprPortalGateGreen2"}),
         markers({5, 6, 7, 8, 9, 10}))},
    {rm_level, all(kExitMarker, tutorial({0, 1, 2, -1}))},
    {rm_level2, all(kExitMarker, tutorial({3, 4, 5, -1, -1}))},
    {rm_level3, all(kExitMarker, tutorial({6, -1}))},
    {rm_level4, kExitMarker},
    {rm_level5, all(knocks({-3}), kExitMarker, charges({150, 125, 100, 50, 100}), tutorial({7, -1}))},
    {rm_level6, all(charges({120, 60, 30, 90, 150}), kMimic, kExitMarker)},
    {rm_level7, all(each("acc", {-0.025}), kMimic, kExitMarker, knocks({-3, 3}))},
    {rm_level8, all(times(3, "mimic=1"), kExitMarker)},
    {rm_level13, all(charges({75, 25, 95, 20}), tutorial({8, -1}))},
    {rm_level14, all(charges({60, 30, 90, 120, 150}), kExitMarker)},
    {rm_level16, all(angles({0, 180, 0, 180, 0}), charges({50, 100, 100, 50, 100, 50}))},
    {rm_level17, all(knocks({-3, -3}), tutorial({9, -1}))},
    {rm_level18, knocks({3})},
    {rm_level19, knocks({-3, -3, 3, 3})},
    {rm_level20, knocks({-3, 2})},
    {rm_level9, all(each("delay", {60, 30}), kExitMarker, tutorial({10, -1}))},
    {rm_level10, all(charges({45, 30, 15}), kExitMarker)},
    {rm_level12, all(knocks({-3, -3, 3, 3}), kExitMarker)},
    {rm_boss_minotaur, all(kExitMarker, knocks({-3, 3}))},
    {rm_level21, all(kExitMarker, std::vector<Group>{"damage=50"})},
    {rm_level22, all(kExitMarker, knocks({-2, 2}))},
    {rm_level23,
     all(kExitMarker, std::vector<Group>{"damage=50 attack_timer=100"},
         knocks({-3, -3, -3, -3, -3, -3, 3, -3, 3, 3, 3, 3}), times(2, "damage=50 hp=50"),
         times(3, "hp=400 damage=60")),
     {"spikevsp=3"}},  // the ceiling's spikes, which knock him down
    {rm_level25, all(kExitMarker, tutorial({11, -1}))},
    {rm_level26, all(kExitMarker, angles({0, 180, 0, 180}), knocks({-3, -3}))},
    {rm_level27, all(kExitMarker, angles({0}), each("load", {0, 10, 20, 30, 40, 50, 60}, "damage=15"))},
    {rm_level28,
     all(kExitMarker, each("load", {10, 20, 30, 60, 70, 80, 110, 120, 130, 180, 170, 160}, "damage=15"),
         angles({0, 180, 0}), knocks({-3}))},
    {rm_level30, all(kExitMarker, knocks({-3, -3, 3, 3}), angles({0, 180}),
                     knocks({3, 3, 3, -3, -3, -3, -3, -3, -3, 3, 3, 3, 3, 3}))},
    {rm_level31, all(kExitMarker, angles({0}), knocks({-3, -3, -3}))},
    {rm_level32, all(kExitMarker, knocks({-3, -3, 3, 3, 3, 3}))},
    {rm_level34, all(kExitMarker, knocks({-3, -3, -3, -3, 3, 3, 3, 3}))},
    {rm_level35, all(kExitMarker, knocks({-3, -3, 3, 3, -2, -2, 2, 2}))},
    {rm_level36, all(kExitMarker, charges({140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}),
                     knocks({-3, -3, -3, -3, -3, -3, 3, 3, 3, 3, 3, -3, -3, 3, -3}))},
};

// How a thing lies and looks, and so the layout's. A gate's sprite is its world's colour, and so a value.
const std::set<std::string_view> kPlacing{"depth",       "visible",     "facing",
                                          "image_index", "image_speed", "image_angle",
                                          "image_alpha", "mask",        "sprite"};

// Spike knocks and gold are reported apart from the other values, so that each can be read on its own.
enum class Share : std::uint8_t { knocks, gold, others };
constexpr std::array<std::string_view, 3> kShareNames{"spike knocks", "gold", "other values"};

Share share_of(std::string_view field) {
  if (field == "spikehsp" || field == "spikevsp") return Share::knocks;
  if (field == "min_gold" || field == "max_gold") return Share::gold;
  return Share::others;
}

std::string canonical(const RoomValue& value) {
  double number = 0;
  const char* end = value.text.data() + value.text.size();
  const auto [stop, error] = std::from_chars(value.text.data(), end, number);
  return error == std::errc() && stop == end ? fmt::format("{}", number) : value.text;
}

struct Found {
  Group group;
  std::string where;
};

class RoomValues : public GameTest, public testing::WithParamInterface<RoomId> {
 protected:
  // Each instance's groups, one a share; a later value of a field replaces an earlier, as it does in play.
  std::array<std::vector<Found>, kShareNames.size()> given_by(const Room& room) {
    std::array<std::vector<Found>, kShareNames.size()> found;
    for (const Placement& placement : room.placements) {
      const bool gate = game().catalog().is_a(placement.type, type::objPortalGate);
      std::map<std::string, std::string> fields;
      for (const RoomValue& value : placement.values) {
        if (!kPlacing.contains(value.key) || (gate && value.key == "sprite"))
          fields[value.key] = canonical(value);
      }
      std::array<Group, kShareNames.size()> groups;
      for (const auto& [field, text] : fields) {
        Group& group = groups[static_cast<std::size_t>(share_of(field))];
        group += fmt::format("{}{}={}", group.empty() ? "" : " ", field, text);
      }
      const std::string where = fmt::format("cell {} {} of line {}", floor_int(placement.at.x / kCellSize),
                                            floor_int(placement.at.y / kCellSize), placement.line);
      for (std::size_t share = 0; share < groups.size(); ++share) {
        if (!groups[share].empty()) found[share].push_back({in_order(groups[share]), where});
      }
    }
    return found;
  }
};

// Says what one share of a room gives beyond its row, and what it lacks; empty if it gives its row.
std::string differences(const std::vector<Found>& given, const std::vector<Group>& wanted,
                        const std::vector<Group>& on_some) {
  std::multiset<Group> missing;
  for (const Group& group : wanted) missing.insert(in_order(group));
  std::vector<const Found*> extra;
  for (const Found& found : given) {
    const auto wanted_here = missing.find(found.group);
    if (wanted_here != missing.end()) {
      missing.erase(wanted_here);
    } else if (std::none_of(on_some.begin(), on_some.end(),
                            [&](const Group& group) { return in_order(group) == found.group; })) {
      extra.push_back(&found);
    }
  }
  for (const Group& group : on_some) {
    const bool seen = std::any_of(given.begin(), given.end(),
                                  [&](const Found& found) { return found.group == in_order(group); });
    if (!seen) missing.insert(in_order(group));
  }

  std::string text;
  for (const Found* found : extra) text += fmt::format("\n  extra   {}  ({})", found->group, found->where);
  for (const Group& group : missing) text += fmt::format("\n  missing {}", group);
  return text;
}

TEST_P(RoomValues, AreItsOwnRowAndNoOthers) {
  const RoomId id = GetParam();
  const auto row = std::find_if(std::begin(kRoomsGive), std::end(kRoomsGive),
                                [id](const RoomGives& gives) { return gives.room == id; });
  const std::vector<Group> wanted = row == std::end(kRoomsGive) ? std::vector<Group>{} : row->groups;
  const std::vector<Group> on_some = row == std::end(kRoomsGive) ? std::vector<Group>{} : row->on_some;

  const auto given = given_by(game().load(id));
  for (std::size_t share = 0; share < kShareNames.size(); ++share) {
    const auto in_share = [share](const Group& group) {
      return static_cast<std::size_t>(share_of(group.substr(0, group.find('=')))) == share;
    };
    std::vector<Group> wanted_here, on_some_here;
    std::copy_if(wanted.begin(), wanted.end(), std::back_inserter(wanted_here), in_share);
    std::copy_if(on_some.begin(), on_some.end(), std::back_inserter(on_some_here), in_share);
    const std::string text = differences(given[share], wanted_here, on_some_here);
    EXPECT_TRUE(text.empty()) << name_of(id) << ", " << kShareNames[share] << ":" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomValues, testing::ValuesIn(rooms_where(is_play_room)), name_of_test);

}  // namespace
}  // namespace corvaleth
