#pragma once

#include <array>
#include <optional>
#include <string>

#include "catalog/objects.h"
#include "core/save/save.h"

// The gold shop that the message panel can confirm sales for. The town's shops do not use it; the daily
// reward grows with the levels bought in it.

namespace corvaleth {

namespace save_key {
inline constexpr SaveKey<int> max_hp{"max hp", 6, within<0, 10'000>};
inline constexpr SaveKey<int> melee_damage{"melee damage", 1, within<0, 10'000>};
inline constexpr SaveKey<int> ranged_damage{"ranged damage", 1, within<0, 10'000>};
inline constexpr SaveKey<int> hp{"hp"};
}  // namespace save_key

enum class ItemKind { weapon, crown, object, by_name };
enum class Skill { health, melee, ranged };

// What a panel's question is about.
struct Sale {
  int gold = 0;  // the buyer's
  int price = 0;
  std::string purchase;  // the item's name
  ItemKind type = ItemKind::weapon;
  Skill skill = Skill::health;
};

// The shop's page of upgrades: what the player has, and what the next level costs.
class objShopPanel final : public Instance {
 public:
  void create() override { refresh(); }
  void refresh();

  int gold = 0;
  std::array<int, 3> levels{};               // by Skill
  std::array<std::optional<int>, 3> prices;  // none at the highest level
};

// Both do nothing when the gold falls short.
void buy_item(Save& save, const Sale& sale);
// False for a skill that is at its highest level already.
bool buy_upgrade(Save& save, Skill skill, objShopPanel* shop);

}  // namespace corvaleth
