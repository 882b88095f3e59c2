#pragma once

#include <bitset>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/frame.h"
#include "runtime/ids.h"

namespace corvaleth {

class Game;
class Instance;

// One of the numbered lists.
template <class Id>
class NameList {
 public:
  void add(int number, std::string_view name) {
    if (number >= static_cast<int>(names.size())) names.resize(number + 1);
    names[number] = name;
  }

  // Takes any number, also one from a save or a datagram.
  bool has(double number) const {
    return number >= 0 && number < end() && number == static_cast<int>(number) &&
           !names[static_cast<int>(number)].empty();
  }
  std::string_view name(Id id) const { return has(number_of(id)) ? names[number_of(id)] : ""; }
  Id named(std::string_view name) const {
    for (int number = 0; number < end() && !name.empty(); ++number) {
      if (names[number] == name) return static_cast<Id>(number);
    }
    return Id::none;
  }
  // One past the highest number.
  int end() const { return static_cast<int>(names.size()); }

 private:
  std::vector<std::string_view> names;
};

// What an instance is before its Create runs. A child does not take these from its parent, except the
// last three, which hold for a whole family.
struct Traits {
  SpriteId sprite = SpriteId::none;
  SpriteId mask = SpriteId::none;  // none: the sprite's own
  int depth = 0;                   // the deeper is drawn first
  bool visible = true;             // an invisible instance gets no draw events
  bool persistent = false;         // survives room changes
  bool fixed = false;              // keeps its place and shape after its creation, so it is indexed in space
  bool terrain = false;            // a room creates these before everything else
  bool carries_riders = false;     // a room gives these the short ids that co-op records can hold
  bool always_active = false;      // deactivation passes it by
};

// Tells one service from another: the address of this, for the service's class.
template <class Service>
inline constexpr char kServiceKey = 0;

// All that the runtime learns of the game: its lists, and the class behind each type.
class Catalog {
 public:
  static constexpr int kMostTypes = 512;
  using Family = std::bitset<kMostTypes>;
  using ServiceMaker = std::function<std::shared_ptr<void>(Game&)>;

  struct Binding {
    std::function<std::unique_ptr<Instance>()> make;
    TypeId parent = TypeId::none;
    Traits traits;
    std::vector<TypeId> lineage;  // the type, its parent, and so on up
    Family families;              // the same, as a set
  };

  NameList<TypeId> types;
  NameList<RoomId> rooms;
  NameList<SpriteId> sprites;
  NameList<SoundId> sounds;
  Size first_screen;  // view, GUI and surface until the game sizes them

  // A type with a class of its own. Bind a parent before its children; leave it out for a type without one.
  template <class Class, class Parent = Instance>
  void bind(const Traits& traits = {}) {
    bind_kind<Class, Parent>(type_of<Class>, traits);
  }

  // A type that shares its class with others and differs by what the constructor is given, such as a row
  // of a table. Such a type is queried by its number: first(type::objGem), not first<objGem>().
  template <class Class, class Parent = Instance, class... Arguments>
  requires std::derived_from<Class, Parent>
  void bind_kind(TypeId type, const Traits& traits, Arguments... arguments) {
    TypeId parent = TypeId::none;
    if constexpr (!std::same_as<Parent, Instance>) parent = type_of<Parent>;
    add(type, parent, traits, [=] { return std::unique_ptr<Instance>(new Class(arguments...)); });
  }

  // Makes game.service<Interface>() an `Implementation(game)`: the way from a lower folder to a higher one.
  template <class Interface, std::derived_from<Interface> Implementation>
  void provide() {
    services[&kServiceKey<Interface>] = [](Game& game) {
      return std::shared_ptr<Interface>(new Implementation(game));
    };
  }

  // Null for a type without a class.
  const Binding* binding(TypeId type) const;
  bool is_a(TypeId type, TypeId family) const;
  const ServiceMaker* service_maker(const void* key) const;

 private:
  void add(TypeId type, TypeId parent, const Traits& traits, std::function<std::unique_ptr<Instance>()> make);

  std::map<TypeId, Binding> bindings;
  std::map<const void*, ServiceMaker> services;
};

}  // namespace corvaleth
