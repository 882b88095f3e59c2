/*
 * Settles the gold shop's sales in the save: the gold left, the item or level bought, and the
 * day's flags. Prices are held against gold that was read earlier, into the Sale or the shop, so
 * those copies must be fresh when a sale is confirmed.
 */
#include "frontend/panel/shop_sale.h"

namespace corvaleth {
namespace {

struct Upgrade {
  SaveKey<int> level;
  SaveKey<bool> bought_today;
};

// In the order of Skill, like the shop's levels and prices.
constexpr std::array<Upgrade, 3> kUpgrades{{
    {save_key::max_hp, {"health upgrade today"}},
    {save_key::melee_damage, {"melee upgrade today"}},
    {save_key::ranged_damage, {"ranged upgrade today"}},
}};

std::string slot_of(const Sale& sale) {
  // Only these two names send a by_name item to the crown slot; the others go to the weapon slot.
  const bool headwear = sale.purchase == "Dovavaviduva" || sale.purchase == "Radar";
  if (sale.type == ItemKind::crown || (sale.type == ItemKind::by_name && headwear)) return "crown";
  return sale.type == ItemKind::object ? "object" : "weapon";
}

}  // namespace

void objShopPanel::refresh() {
  const Save save(game());
  gold = save.get(save_key::gold);
  for (std::size_t skill = 0; skill < levels.size(); ++skill)
    levels[skill] = save.get(kUpgrades[skill].level);
}

void buy_item(Save& save, const Sale& sale) {
  if (sale.gold < sale.price) return;
  const std::string slot = slot_of(sale);
  save.set(save_key::gold, sale.gold - sale.price);
  save.set_text(slot, sale.purchase);
  for (const std::string& flag :
       {sale.purchase, slot + " bought today", std::string("anything bought today")}) {
    save.set(SaveKey<bool>{flag}, true);
  }
}

bool buy_upgrade(Save& save, Skill skill, objShopPanel* shop) {
  const int index = number_of(skill);
  if (shop && !shop->prices[index]) return false;
  save.set(SaveKey<bool>{"any upgrade today"}, true);
  // True does not mean bought: it also covers a missing shop and too little gold.
  if (!shop || shop->gold < *shop->prices[index]) return true;

  save.set(kUpgrades[index].level, shop->levels[index] + 1);
  save.set(kUpgrades[index].bought_today, true);
  save.set(save_key::gold, shop->gold - *shop->prices[index]);
  // A saved hp of 4 becomes 5 along with the maximum, but 0 stays 0.
  if (const int hp = save.get(save_key::hp); skill == Skill::health && hp != 0)
    save.set(save_key::hp, hp + 1);
  // The next sale reckons from the shop's own gold and levels, so they are read again.
  shop->refresh();
  return true;
}

}  // namespace corvaleth
