#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "core/save/save_keys.h"

namespace corvaleth {

class SaveStore;

// The save, open for as long as this object lives; what changed is written when the outermost one ends.
// Reading is cheap enough for every step.
//
//   const int gold = Save(game()).get(save_key::gold);
//   Save save(game());
//   save.set(save_key::gold, gold - price);
//   save.set(save_key::potion, true);
class Save {
 public:
  explicit Save(Game& game);
  Save(const Save&) = delete;
  Save& operator=(const Save&) = delete;
  ~Save();

  template <class T>
  T get(const SaveKey<T>& key) const {
    const std::optional<double> stored = read(key.name, key.number);
    if (!stored || (key.valid && !key.valid(round_int(*stored)))) return key.fallback;
    if constexpr (std::is_floating_point_v<T>) {
      return *stored;
    } else {
      return static_cast<T>(round_int(*stored));
    }
  }

  // A real is kept to two decimal places.
  template <class T>
  void set(const SaveKey<T>& key, std::type_identity_t<T> value) {
    write(key.name, key.number, static_cast<double>(value));
  }

  void set_text(std::string_view name, std::string_view text);
  void erase_all();

 private:
  std::optional<double> read(std::string_view name, int number) const;
  void write(std::string_view name, int number, double value);

  SaveStore& store;
  bool outermost;
};

}  // namespace corvaleth
