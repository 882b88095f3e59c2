/*
 * Drives the game step by step: time and input are taken in, the passes update and draw, and only
 * then do room changes, outside events and the end of the game take effect. goto_room() and end()
 * merely leave a request in next_room or ending, so the room is not replaced in the middle of a
 * pass. start() enters the first room and sets the time that step() measures from.
 */
#include "runtime/game.h"

#include <utility>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/network.h"
#include "platform/services.h"
#include "platform/window.h"
#include "runtime/passes.h"
#include "runtime/room_file.h"

namespace corvaleth {

Game::Game(const Catalog& catalog, const Platform& platform)
    : names(catalog),
      machine(platform),
      bank(catalog, platform.data),
      display{.view = {.width = catalog.first_screen.width, .height = catalog.first_screen.height},
              .gui = catalog.first_screen,
              .surface = catalog.first_screen},
      sound(catalog, platform.mixer),
      dice(platform.clock.entropy()),
      instances(*this, catalog),
      shown{.size = catalog.first_screen} {}

// Members go in reverse order of declaration, so the instances are destroyed while the services,
// sound and sprites still exist.
Game::~Game() = default;

void Game::start(RoomId room) {
  enter(room);
  // Read after the room is built, so that loading it does not count in the first step's time.
  step_began = machine.clock.microseconds();
}

void Game::step() {
  if (over) return;
  ++step_count;
  measure_time();
  read_input();

  Passes passes(*this);
  passes.update();
  passes.draw(drawing);
  std::swap(drawing, shown);

  // A room that ends the game sets ending inside enter(), and the check below then shuts down in
  // this same step.
  if (next_room && !ending) enter(*std::exchange(next_room, std::nullopt));
  deliver_outside_events();
  instances.collect_garbage();
  if (ending) shut_down();
}

void Game::measure_time() {
  constexpr double kMicrosecond = 1e-6;
  const std::int64_t now = machine.clock.microseconds();
  step_seconds = static_cast<double>(now - step_began) * kMicrosecond;
  step_began = now;
}

void Game::read_input() {
  // The events stay until the next step, as deliver_outside_events() looks through them for pads.
  input_events.clear();
  machine.window.poll(input_events);
  controls.begin_step(input_events, display);
  for (const InputEvent& event : input_events) ending |= event.kind == InputEvent::Kind::quit;
}

void Game::deliver_outside_events() {
  Passes passes(*this);

  std::vector<NetworkEvent> arrivals;
  machine.network.poll(arrivals);
  for (NetworkEvent& event : arrivals) passes.deliver(event);

  std::vector<SystemEvent> news;
  for (const InputEvent& event : input_events) {
    if (event.kind == InputEvent::Kind::pad_connected)
      news.push_back({std::string(kGamepadDiscovered), event.device});
    if (event.kind == InputEvent::Kind::pad_lost) news.push_back({std::string(kGamepadLost), event.device});
  }
  machine.services.poll(news);
  for (const SystemEvent& event : news) passes.deliver(event);
}

void Game::goto_room(RoomId room) { next_room = room; }

void Game::end() { ending = true; }

void Game::replace_room(RoomId room, std::string text, std::string file_name) {
  replaced_rooms[room] = {std::move(text), std::move(file_name)};
}

Room Game::load(RoomId room) const {
  const RoomSources sources{names, bank, machine.data};
  const auto replaced = replaced_rooms.find(room);
  if (replaced == replaced_rooms.end()) return load_room(sources, room);
  return parse_room(sources, room, replaced->second.text, replaced->second.file);
}

void Game::read_ahead(RoomId room) {
  // The loop keeps the temporary room alive because layers is a plain member of it.
  for (const Layer& layer : load(room).layers) {
    if (const Sprite* picture = bank.find(layer.sprite)) machine.window.read_ahead(*picture->sheet);
  }
}

void Game::enter(RoomId room) {
  // Loaded before anything is torn down: a broken room throws here with the old one still whole.
  Room next = load(room);
  for (Instance* instance : instances.everything()) {
    if (!instance->destroyed()) instance->room_end();
  }
  instances.clear_room(true);
  controls.remove_virtual_keys();
  // What the old room asked for while it ended must not carry the player on from the new one.
  next_room.reset();

  current_room = std::move(next);
  display.view.x = display.view.y = 0;
  ending |= current_room.ends_game;
  // Comes after the reset, so a room asked for while this one is populated stays in next_room for
  // the end of a later step.
  instances.populate(current_room);
}

void Game::shut_down() {
  for (Instance* instance : instances.everything()) {
    if (!instance->destroyed()) instance->game_end();
  }
  instances.clear_room(false);
  sound.stop_all();
  over = true;
}

void* Game::find_service(const void* key) {
  for (const Service& service : services) {
    if (service.key == key) return service.object.get();
  }
  const Catalog::ServiceMaker* make = names.service_maker(key);
  return make ? add_service(key, (*make)(*this)) : nullptr;
}

void* Game::add_service(const void* key, std::shared_ptr<void> object) {
  // The list may move its entries as it grows, but not the objects they point to, so references
  // from service() stay good.
  return services.emplace_back(Service{key, std::move(object)}).object.get();
}

void Game::log(std::string_view line) const { machine.log.debug(line); }

}  // namespace corvaleth
