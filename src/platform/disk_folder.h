#pragma once

#include <map>
#include <set>

#include "platform/disk_calls.h"
#include "platform/folder.h"

namespace corvaleth {

class Log;

// A real directory. Names that would lead out of it name no file.
class DiskFolder final : public Folder {
 public:
  // The files shipped with the game: never written, and read afresh each time.
  explicit DiskFolder(std::string root) : root(std::move(root)) {}
  // The save folder: made at the first write, and each file is read again only once it has changed on disk.
  // The player is warned of each file that cannot be opened or is no plain file (a pipe, a device, a folder,
  // or a link to one), which is then never changed, and of a file that cannot be changed, with the cause:
  // once each time that it begins to fail. A write past a limit on the size of files fails as on a full disk.
  DiskFolder(std::string root, Log& log, DiskCalls& calls = DiskCalls::system());

  FileRead read_file(std::string_view name, std::size_t largest) override;
  bool exists(std::string_view name) override;
  std::optional<FileStamp> stamp(std::string_view name) override;
  bool write(std::string_view name, std::string_view content) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool remove(std::string_view name) override;
  std::string path(std::string_view name) const override;

  // How often it has tried to open a file, to read or to write.
  int opens() const { return open_count; }

 private:
  bool holds_saves() const { return log != nullptr; }
  FileRead open_and_read(std::string_view name, std::size_t largest);
  // What the save folder holds under the name, read no further than `largest`. A file that has not been
  // read yet is looked at all the same, so that one that cannot be opened is never changed, whatever the
  // order in which the game comes to it.
  FileRead look_at(std::string_view name, std::size_t largest);
  // Whether the file may be written over, renamed or removed.
  bool may_change(std::string_view name);
  void forget(std::string_view name) {
    known.erase(std::string(name));
    stamps.erase(std::string(name));
  }
  // Forgets what it knew of a file that has changed on disk since: the player may edit one as the game runs.
  void notice_change(std::string_view name);
  // Each returns false.
  bool report_failure(std::string_view name, std::string_view problem);
  bool report_write_failure(std::string_view name, int error);
  bool report_move_failure(std::string_view from, std::string_view to, int error);
  void report_success(std::string_view name) { failing.erase(std::string(name)); }
  void report_unopenable(std::string_view name, std::string_view reason);

  std::string root;
  Log* log = nullptr;
  DiskCalls* calls = &DiskCalls::system();
  std::map<std::string, FileRead, std::less<>> known;
  std::map<std::string, std::optional<FileStamp>, std::less<>> stamps;  // of the files as they were known
  std::set<std::string, std::less<>> swept;    // the files whose leftover temporaries have been cleared
  std::set<std::string, std::less<>> failing;  // the files whose last change failed, which the player knows
  int open_count = 0;
};

}  // namespace corvaleth
