/*
 * Runs the game loop on a headless platform, with instances that write the events they get into a
 * journal. The fixture fills a catalogue and an in-memory data folder, then builds and starts the
 * game from them. A test adds named probes, may attach actions to their events, and calls run(),
 * which steps the game and hands back what was heard, in order. Both add() and run() empty the
 * journal, so earlier events do not leak into a later answer.
 */
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "platform/headless/collecting_log.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/recording_mixer.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scripted_window.h"
#include "platform/memory_folder.h"
#include "platform/simulated_network.h"
#include "runtime/game.h"

namespace corvaleth {

// What the probes of one game have heard, as "name.event".
struct Journal {
  std::vector<std::string> lines;
};

// Writes down each event, and does whatever a test has attached to it.
class Probe : public Instance {
 public:
  // Events noted before add() or a room's "name" value sets this go down under "new".
  std::string name = "new";
  // Keyed by the event alone, without the probe's name: "step", or "alarm3" for slot 3.
  std::map<std::string, std::function<void()>> on;

  bool set_value(const RoomValue& value) override { return value.assign("name", name); }
  void create() override { note("create"); }
  void room_start() override { note("room_start"); }
  void on_destroy() override { note("destroy"); }
  void room_end() override { note("room_end"); }
  void game_end() override { note("game_end"); }
  void clean_up() override { note("clean_up"); }
  void animation_end() override { note("animation_end"); }
  void begin_step() override { note("begin_step"); }
  void alarm(int slot) override { note("alarm" + std::to_string(slot)); }
  void key_pressed(Key) override { note("key"); }
  void pointer_released() override { note("own_release"); }
  void global_pointer_released() override { note("global_release"); }
  void dragged(const Drag& drag) override { note(drag.flick ? "flick" : "drag"); }
  void step() override { note("step"); }
  void collision(Instance&) override { note("collision"); }
  void end_step() override { note("end_step"); }
  void draw(Canvas&) override { note("draw"); }
  void draw_end(Canvas&) override { note("draw_end"); }
  void draw_gui(Canvas&) override { note("gui"); }
  void system_event(const SystemEvent&) override { note("system"); }

 private:
  void note(const std::string& event) {
    // The line goes down before the action runs, so whatever the action sets off is written after
    // it.
    game().service<Journal>().lines.push_back(name + "." + event);
    // Asking first matters: on[event] alone would add an empty function for an event with no
    // action, and calling that throws.
    if (on.contains(event)) on[event]();
  }
};
class Slab : public Probe {};
class Lift : public Probe {};

// The ids in these three must equal the numbers that BareRuntime gives to catalog.types.add.
template <>
struct TypeOf<Probe> {
  static constexpr TypeId value{0};
};
template <>
struct TypeOf<Slab> {
  static constexpr TypeId value{1};
};
template <>
struct TypeOf<Lift> {
  static constexpr TypeId value{2};
};

// The runtime with three types, four sprites and two rooms, and nothing of the game.
class BareRuntime : public testing::Test {
 protected:
  static constexpr SpriteId kBody{1}, kSquare{2}, kWedge{3}, kTileSet{4};
  static constexpr RoomId kFirst{0}, kSecond{1};

  BareRuntime() {
    catalog.first_screen = {100, 100};
    catalog.types.add(0, "Probe");
    catalog.types.add(1, "Slab");
    catalog.types.add(2, "Lift");
    catalog.rooms.add(0, "first");
    catalog.rooms.add(1, "second");
    catalog.sprites.add(1, "body");
    catalog.sprites.add(2, "square");
    catalog.sprites.add(3, "wedge");
    catalog.sprites.add(4, "set");
    catalog.bind<Probe>({.sprite = kBody});
    // Naming Probe as the parent makes a search for Probe find slabs and lifts too.
    catalog.bind<Slab, Probe>({.sprite = kSquare, .depth = 20, .fixed = true, .terrain = true});
    catalog.bind<Lift, Probe>({.sprite = kSquare, .carries_riders = true});

    // The keys match the names given to catalog.sprites. A mask is left, top, right and bottom
    // from the origin, edges included: a body at (50, 50) covers 45 to 54 across and 31 to 50
    // down.
    data.write("sprites/index.json", R"({
      "body": {"sheet": "a", "size": [10, 20], "origin": [5, 19], "mask": [-5, -19, 4, 0],
               "frames": [[0, 0], [0, 0], [0, 0], [0, 0]]},
      "square": {"sheet": "a", "size": [16, 16], "origin": [0, 0], "mask": [0, 0, 15, 15], "frames": [[0, 0]]},
      "wedge": {"sheet": "a", "size": [4, 4], "origin": [0, 0], "mask": [0, 0, 3, 3], "frames": [[0, 0]],
                "exact": ["0001", "0011", "0111", "1111"]},
      "set": {"sheet": "a", "size": [64, 48], "origin": [0, 0], "mask": [0, 0, 63, 47], "frames": [[0, 0]]}})");
    data.write("rooms/first.room", "size 640 480");
    data.write("rooms/second.room", "size 640 480");
    game.emplace(catalog, Platform{window, mixer, network, clock, saves, data, services, log});
    game->start();
  }

  World& world() { return game->world(); }

  template <class T = Probe>
  T& add(const std::string& name, double x = 0, double y = 0) {
    T& probe = world().spawn<T>(x, y);
    probe.name = name;
    probe.image_speed = 0;
    game->service<Journal>().lines.clear();
    return probe;
  }

  // Runs that many steps and answers the journal's lines that hold `part`, parted by spaces.
  std::string run(int steps = 1, std::string_view part = "") {
    for (int step = 0; step < steps; ++step) game->step();
    std::string heard;
    for (const std::string& line : std::exchange(game->service<Journal>().lines, {})) {
      // The part is sought in the whole line, name included, so "step" also picks begin_step and
      // end_step. Lines without it are lost, since the journal has been emptied.
      if (line.find(part) != std::string::npos) heard += (heard.empty() ? "" : " ") + line;
    }
    return heard;
  }

  Catalog catalog;
  ManualClock clock;
  ScriptedWindow window{{1920, 1080}};
  RecordingMixer mixer{clock};
  SimulatedInternet internet;
  SimulatedNetwork network{internet};
  MemoryFolder saves, data;
  RecordingServices services;
  CollectingLog log;
  // Optional, so that the catalogue and data can be filled before it is built, and last, so that
  // it is destroyed before the members it was built on.
  std::optional<Game> game;
};

}  // namespace corvaleth
