#pragma once

#include <set>
#include <string>
#include <vector>

#include "net/engine/net_value.h"
#include "net/engine/rpc/remote_script.h"
#include "runtime/instance.h"

namespace corvaleth {

class SharedObject;

// Sends one remote call in its first Step, once its creator has filled it in. If the call is answered it
// waits for that, up to 30 seconds, and acts on it. It ends with its room, where alone its answer could come.
class Request : public Instance {
 public:
  void step() final;
  void room_end() final;
  void clean_up() final;

 protected:
  explicit Request(RemoteScript script) : script(script) {}

  virtual std::string recipient() const;
  virtual std::vector<NetValue> arguments() const = 0;
  // While true, an answer is left lying and the time stands still.
  virtual bool is_held_up() const { return false; }
  virtual void apply(const NetValue& /*answer*/) {}

 private:
  void send();
  void await_answer();

  RemoteScript script;
  std::string rpc_id;       // "" until the call is sent
  double rpc_timeout = 30;  // seconds left
};

// Asks for the present room, and for what has happened in it.
class obj_mp_request_enviroment final : public Request {
 public:
  obj_mp_request_enviroment() : Request(RemoteScript::scr_Multiplayer_Request_Enviroment) {}

  // Dynamic objects that have ended since it asked, and that the answer may still list.
  std::set<int> outdated;

 private:
  std::vector<NetValue> arguments() const override;
  void apply(const NetValue& answer) override;
};

// Gives this player's room back.
class obj_mp_release_enviroment final : public Request {
 public:
  obj_mp_release_enviroment() : Request(RemoteScript::scr_Multiplayer_Release_Enviroment) {}

 private:
  std::vector<NetValue> arguments() const override;
};

// Asks for a pickup, or reports that a dynamic object has ended.
class obj_mp_request_object final : public Request {
 public:
  obj_mp_request_object() : Request(RemoteScript::scr_Multiplayer_Request_Object) {}

  int id_ = -1;  // an instance id or a dynamic object's number
  bool Dynamic = false;
  bool StateOnce = true;  // the host is to remember it for good
  TypeId taken_object_index = TypeId::none;
  Ref<SharedObject> taken_object_id;
  bool silent_check = false;  // a grant gives nothing

 private:
  std::vector<NetValue> arguments() const override;
  bool is_held_up() const override;
  void apply(const NetValue& answer) override;
};

// Asks whether a once-only chest is still to be had, and if so reports it as taken.
class obj_mp_request_once_chest final : public Request {
 public:
  obj_mp_request_once_chest() : Request(RemoteScript::scr_Multiplayer_Request_Once_Item) {}

  InstanceId id_ = InstanceId::none;

 private:
  std::vector<NetValue> arguments() const override { return {id_}; }
  void apply(const NetValue& answer) override;
};

// Tells one player that a foe attacks.
class obj_mp_enemies_attack_player final : public Request {
 public:
  obj_mp_enemies_attack_player() : Request(RemoteScript::scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER) {}

  std::string To_player;
  int id_ = -1;  // a placed foe's instance id, or a dynamic one's number negated

 private:
  std::string recipient() const override { return To_player; }
  std::vector<NetValue> arguments() const override { return {id_}; }
};

// Asks the host to set or clear the game's pause flag.
class obj_mp_request_pause final : public Request {
 public:
  obj_mp_request_pause() : Request(RemoteScript::scr_Player_Request_Pause_State) {}

  bool WantPauseState = true;

 private:
  std::vector<NetValue> arguments() const override { return {WantPauseState}; }
};

}  // namespace corvaleth
