#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/coop/world/world_data.h"
#include "net/coop/world/world_list.h"
#include "platform/folder.h"
#include "runtime/instance.h"

namespace corvaleth {

// The named worlds that this player can host, kept in "Worlds.txt" as one JSON list of names and data by
// turns. While guests are in the game it saves the hosted world every minute, and when the last one leaves.
// Before each write it takes in what another copy of the game wrote there since (`merge_worlds`).
class obj_Multiplayer_Enviroment_Saver final : public Instance {
 public:
  void create() override;
  void end_step() override;

  // Null when there is none.
  const SavedWorld* selected() const;
  void scr_Multiplayer_Prev_World();
  void scr_Multiplayer_Next_World();
  // These two write the file.
  void scr_Multiplayer_Create_World(std::string name);
  void scr_Multiplayer_Delete_World();

  // Opens the selected world for hosting. Nothing for a new one, or for a damaged one, which is then left as
  // it is, whatever is played in its place.
  std::optional<WorldData> scr_Multiplayer_Load_World_Data();
  // Stores it as the world that was opened, and writes the file.
  void scr_Multiplayer_Save_World_Data(const WorldData& world);

 private:
  bool scr_Multiplayer_Load_World_DB(std::string_view text);
  void scr_Multiplayer_Save_World_DB();
  void take_in_other_copy();
  void take_in(std::vector<SavedWorld> theirs);
  bool set_file_aside();

  std::vector<ListedWorld> World_ds_list;
  std::vector<SavedWorld> in_file;      // the list as this copy last read or wrote it
  std::optional<FileStamp> file_stamp;  // of the file then
  std::size_t SelectedWorldIndex = 0;
  std::optional<std::size_t> opened;
  bool may_write = true;  // false if a damaged file could not be moved out of the way
  bool warned_of_size = false;
  double SaveCounter = 0;  // seconds until the next autosave
  bool had_guests = false;
};

}  // namespace corvaleth
