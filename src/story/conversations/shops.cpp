/*
 * Runs the town's shops as small state machines over the level's dialogue step. run_shop_step
 * picks the keeper, whose function maps the step to an action of Counter: greet, offer, ask, trade
 * or send away. Offers and questions spawn the two buttons, which choose the next step; other
 * boxes set it themselves. The price, the upgrade and the remembered offer live in the level
 * between steps, since a Counter is built anew for each one. Trades change both the living heroes
 * and the save.
 */
#include "story/conversations/shops.h"

#include "core/hero/player.h"
#include "core/localization.h"
#include "core/save/save.h"
#include "story/conversations/line.h"

namespace corvaleth {
namespace {

// The texts spell these out.
constexpr std::array kUpgradePrices{500,   1000,  2000,  3000,  5000,  7500,  10000, 15000,
                                    20000, 30000, 40000, 50000, 60000, 80000, 100000};
constexpr int kPotionPrice = 7500;
constexpr int kBountyPerKill = 100;

constexpr int kUpgradeLevels = kUpgradePrices.size();
// With 15 prices this is 11 + 15 = 26, the step after the last offer.
constexpr int kSoldOutStep = shop_step::offer + kUpgradeLevels;
constexpr int kLastOfferStep = 29;  // any step from the first offer to this one becomes the next level's

// The floor applies to prices below 5000: 2000 would give 400 and is raised to 1000, while 7500
// gives 1500.
constexpr int kLeastReward = 1000;
constexpr int kPricePerReward = 5;

// A shopkeeper and the ids of what every one of them says.
struct Keeper {
  Persona persona;
  int greeting, offer, sold_out, question, deal, no_deal;
};

constexpr Keeper kAlchemist{cast::odile, 71, 73, 72, 74, 75, 76};
constexpr Keeper kCollectionist{cast::quill, 77, 78, 81, 79, 80, 81};

// An upgrade shop's texts lie in a row, with an offer for each level.
constexpr Keeper upgrade_keeper(const Persona& persona, int greeting) {
  // A greeting of 82 puts the offers at 83 to 97, sold_out at 98 and no_deal at 101. A sixteenth
  // price would push no_deal to 102, the next shop's greeting, so the texts must move along with
  // the price table.
  const int sold_out = greeting + kUpgradeLevels + 1;
  return {persona, greeting, greeting + 1, sold_out, sold_out + 1, sold_out + 2, sold_out + 3};
}

// The things that happen across a counter.
class Counter {
 public:
  Counter(objLevel& level, const Keeper& keeper) : level(level), keeper(keeper) {}

  // Jumps from step 0 to the offer, past potion_owned.
  void greet() const {
    say(level, keeper.persona, keeper.greeting);
    go_on_with(level, shop_step::offer);
  }

  // The step selects the text, so it must already stand at the right level's offer: step 14 in the
  // shop that greets with 82 reads text 86. The step is kept for a no at the question, and the
  // price for the purse check and the deal.
  void offer(int price) const {
    level.last_dialogue = level.dialogue;
    level.price = price;
    ask(text(keeper.offer + level.dialogue - shop_step::offer));
  }

  void ask_if_sure() const { ask(text(keeper.question)); }

  // Setting the reward switches both buttons to their video behaviour. The price is still that of
  // the offer the purse could not meet.
  void offer_video() const {
    const int reward = std::max(kLeastReward, level.price / kPricePerReward);
    global(level.game()).reward = reward;
    // The same mark in every language, French too.
    ask(text(keeper.no_deal) + std::to_string(reward) + "? ");
  }

  void send_away() const { say_last(keeper.sold_out); }

  // Changes the purse by `gold` and the save by what was traded, in one write.
  template <class T>
  void deal(int gold, const SaveKey<T>& goods, T value) const {
    Save save(level.game());
    const std::vector<objPlayer*> heroes = level.all<objPlayer>();
    // The hero's live gold wins over the saved amount, which is used only when no hero exists.
    const int purse = heroes.empty() ? save.get(save_key::gold) : heroes.front()->gold;
    // Adding as double keeps the sum itself from overflowing an int.
    const int total = round_int(static_cast<double>(purse) + gold);
    for (objPlayer* hero : heroes) hero->gold = total;
    save.set(save_key::gold, total);
    save.set(goods, value);
    say_last(keeper.deal);
  }

 private:
  std::string text(int id) const { return scr_localization(level.game(), id); }

  void ask(std::string question) const {
    say(level, keeper.persona, std::move(question));
    level.spawn(type::objConfirmTextBox, level.x, level.y);
    level.spawn(type::objCancelTextBox, level.x, level.y);
  }

  void say_last(int text_id) const {
    say(level, keeper.persona, text_id);
    // Ends the talk once this box closes, with no further step.
    level.dialogue = dialogue_end;
  }

  objLevel& level;
  Keeper keeper;
};

// The potion is saved as a plain yes, so there is a single offer, at step 11 itself.
void run_alchemist(objLevel& level) {
  const Counter counter(level, kAlchemist);
  switch (level.dialogue) {
    case shop_step::greeting: return counter.greet();
    case shop_step::potion_owned: return counter.send_away();
    case shop_step::offer: return counter.offer(kPotionPrice);
    case shop_step::question: return counter.ask_if_sure();
    case shop_step::deal: return counter.deal(-level.price, save_key::potion, true);
    case shop_step::no_deal: return counter.offer_video();
  }
}

void run_collectionist(objLevel& level) {
  const int kills = Save(level.game()).get(save_key::kills);
  // With no kills to pay for, every step from the offer to the deal becomes the refusal. The
  // greeting is still heard.
  if (kills <= 0 && level.dialogue >= shop_step::offer && level.dialogue <= shop_step::deal) {
    level.dialogue = shop_step::no_deal;
  }
  const Counter counter(level, kCollectionist);
  switch (level.dialogue) {
    case shop_step::greeting: return counter.greet();
    // A price of 0 lets the buttons' purse check pass for an empty purse, since here the player is
    // the one who gets paid.
    case shop_step::offer: return counter.offer(0);
    case shop_step::question: return counter.ask_if_sure();
    case shop_step::deal:
      // The live counters are cleared as well as the saved one, so the same kills do not linger on
      // a hero. Payment follows the saved count: 12 kills bring 1200.
      for (objPlayer* hero : level.all<objPlayer>()) hero->kills = 0;
      return counter.deal(round_int(static_cast<double>(kills) * kBountyPerKill), save_key::kills, 0);
    case shop_step::no_deal: return counter.send_away();
  }
}

void run_upgrade_shop(objLevel& level, const Keeper& keeper, const SaveKey<int>& goods) {
  const Counter counter(level, keeper);
  if (level.dialogue >= shop_step::offer && level.dialogue <= kLastOfferStep) {
    const int owned = Save(level.game()).get(goods);
    level.upgrade = owned + 1;
    // Whatever offer step was asked for, the save decides: 3 levels owned give step 14, a price of
    // 3000 and upgrade 4, which the deal then stores.
    level.dialogue = shop_step::offer + owned;
    if (level.dialogue < kSoldOutStep) counter.offer(kUpgradePrices.at(owned));
    if (level.dialogue == kSoldOutStep) counter.send_away();
    return;
  }
  switch (level.dialogue) {
    case shop_step::greeting: return counter.greet();
    case shop_step::question: return counter.ask_if_sure();
    case shop_step::deal: return counter.deal(-level.price, goods, level.upgrade);
    case shop_step::no_deal: return counter.offer_video();
  }
}

}  // namespace

void run_shop_step(objLevel& level) {
  switch (level.character) {
    case Character::story: return;
    case Character::alchemist: return run_alchemist(level);
    case Character::collectionist: return run_collectionist(level);
    // The greetings lie 20 ids apart: one greeting, 15 offers and four closing texts.
    case Character::melee: return run_upgrade_shop(level, upgrade_keeper(cast::berta, 82), save_key::melee);
    case Character::ranged: return run_upgrade_shop(level, upgrade_keeper(cast::fenn, 102), save_key::ranged);
    case Character::special:
      return run_upgrade_shop(level, upgrade_keeper(cast::oru, 122), save_key::special);
    case Character::armor:
      return run_upgrade_shop(level, upgrade_keeper(cast::dunstan, 142), save_key::armor);
  }
}

}  // namespace corvaleth
