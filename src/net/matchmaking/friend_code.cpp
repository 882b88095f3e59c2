/*
 * Keeps one code for the game as a service, and makes new codes or names from the game's own dice.
 */
#include "net/matchmaking/friend_code.h"

#include <array>

#include "platform/clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::size_t kCodeLength = 6;

constexpr std::array kStarts{"No",   "Li", "Jac", "Will", "Et", "Al",  "Ben", "Da", "Lo",
                             "Jack", "Ol", "Sa",  "Jo",   "Dy", "Lu",  "Hen", "An", "Chri",
                             "Wy",   "Se", "Ow",  "Cal",  "Ry", "Jax", "Ju"};
constexpr std::array kMiddles{"i", "ex", "ja", "ni", "mu", "stop", "bast", "li"};
constexpr std::array kEnds{"ah", "am",  "son", "ob", "on",   "han", "ander", "min", "el", "gan", "ver",
                           "hn", "lan", "ke",  "ry", "drew", "her", "att",   "an",  "eb", "en"};

struct FriendCode {
  std::string digits;
};

}  // namespace

// A reference into the service, so a caller sets the code by assigning to the result.
std::string& MP_unique_id(Game& game) { return game.service<FriendCode>().digits; }

std::string scr_mp_generate_uniq_id(Game& game, IdForm form) {
  Random& random = game.random();
  // These dice are shared: whatever draws from them later follows this seed too.
  random.seed(game.platform().clock.entropy());
  std::string id;
  if (form == IdForm::digits) {
    while (id.size() < kCodeLength) id += static_cast<char>(random.integer('0', '9'));
  } else {
    // One part from each table, as "Jac" + "ni" + "son". That makes 25 * 8 * 21 = 4200 picks, so
    // names can repeat.
    id += random.choose(kStarts);
    id += random.choose(kMiddles);
    id += random.choose(kEnds);
  }
  return id;
}

}  // namespace corvaleth
