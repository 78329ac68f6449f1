#include "platform/core/UnfinishedSave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/Cp932.h"
#include "platform/core/DiskSync.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSteps.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SaveLeftovers.h"
#include "platform/core/SaveRecord.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/WarningSink.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

std::chrono::milliseconds& waitSetting() {
  static std::chrono::milliseconds wait{10000};
  return wait;
}

// How often a program looks again whether a running save let go of its record.
constexpr std::chrono::milliseconds kLookAgain{20};

std::string cp932(const fs::path& path) { return Cp932::fromUtf8(path.string()); }

[[noreturn]] void refuseGame(const fs::path& folder, const std::string& why) {
  throw EFileError("open", folder.string(),
                   why + "; a save of this game was cut off before it was done, and the game is not read while "
                         "part of it may still be as it was before that save");
}

// Whether the open file is still the one path names: a record finished and removed by its own
// save while this program waited for it is gone, or another one stands there.
bool stillAt(int fd, const fs::path& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The record at path, open and locked by this program; none when none is there (any more).
std::optional<RegularFile> lockRecord(const fs::path& folder, const fs::path& path) {
  const auto giveUp = std::chrono::steady_clock::now() + waitSetting();
  for (;;) {
    std::optional<RegularFile> file;
    try {
      file = RegularFile::OpenIfPresent(path, kMaxSaveRecordBytes, "a save's record");
    } catch (const EFileError& error) {
      refuseGame(folder, std::string("its save's record cannot be read: ") + error.what());
    }
    if (!file) return std::nullopt;
    if (::flock(file->Descriptor(), LOCK_EX | LOCK_NB) == 0) {
      if (stillAt(file->Descriptor(), path)) return file;
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR)
      refuseGame(folder, std::string("its save's record cannot be locked: ") + std::strerror(errno));
    if (std::chrono::steady_clock::now() >= giveUp)
      throw EFileError("open", folder.string(),
                       "another program is saving this game; it is read once that save is done, not while it runs");
    file.reset();
    std::this_thread::sleep_for(kLookAgain);
  }
}

// Why the renames must not be done as the record names them, when they must not: a folder on the
// way that leads out of the game folder, something other than a save's file at a temporary name.
std::optional<std::string> whyNotOnDisk(const fs::path& folder, const std::vector<SaveRecordEntry>& entries) {
  std::error_code ec;
  const fs::path game = fs::canonical(folder, ec);
  if (ec) return "the game folder cannot be followed: " + ec.message();
  std::set<fs::path> checked;
  for (const SaveRecordEntry& e : entries) {
    const fs::path parent = (folder / e.target).parent_path();
    if (checked.insert(parent).second) {
      // A folder that is gone holds no temporary file to rename.
      if (fs::exists(parent, ec) && !LeadsInto(parent, game))
        return "'" + e.target.string() + "' lies through a link outside the game folder";
    }
    struct stat st {};
    if (::lstat((parent / e.temporary).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return "'" + (parent / e.temporary).string() + "' is not a file a save made";
  }
  return std::nullopt;
}

void syncFolders(const std::set<fs::path>& folders) {
  SyncFolders(std::vector<fs::path>(folders.begin(), folders.end()), "", /*missingIsFine=*/true);
}

// Removes a record that holds no renames to be done, the program holding its lock.
std::string dropRecord(const fs::path& folder, const fs::path& record, const std::string& why) {
  std::string note = cp932(record) + ": " + Cp932::fromUtf8(why) +
                     "; nothing was renamed by it: the game is as it was before the save that wrote it";
  if (::unlink(record.c_str()) != 0)
    note += "; it could not be removed (" + std::string(std::strerror(errno)) + ")";
  else
    SyncFolder(folder);  // at worst the record comes back after a power loss and is dropped again
  return note;
}

std::string finish(const fs::path& folder, const fs::path& record, const std::vector<SaveRecordEntry>& entries) {
  size_t renamed = 0;
  std::set<fs::path> folders;
  for (const SaveRecordEntry& e : entries) {
    const fs::path target = folder / e.target;
    const fs::path temporary = target.parent_path() / e.temporary;
    folders.insert(target.parent_path());
    if (int error = FileStepHookAnswer(FileStep::Rename, target))
      refuseGame(folder, "'" + target.string() + "' cannot be replaced: " + std::strerror(error));
    struct stat st {};
    // Renamed already, before the cut or by an earlier finishing that was cut off in turn.
    if (::lstat(temporary.c_str(), &st) != 0 && errno == ENOENT) continue;
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
      refuseGame(folder, "'" + target.string() + "' cannot be replaced: " + std::strerror(errno));
    ++renamed;
  }
  for (const SaveRecordEntry& e : entries)
    if (!e.kept.empty()) ::unlink(((folder / e.target).parent_path() / e.kept).c_str());
  try {
    syncFolders(folders);
  } catch (const EFileError& error) {
    refuseGame(folder, error.what());
  }
  if (FileStepHookAnswer(FileStep::RemoveRecord, folder) == 0 && ::unlink(record.c_str()) == 0)
    syncFolders({folder});
  return cp932(folder) + ": a save of this game was cut off before it was done; it was finished now, " +
         std::to_string(renamed) + " of its " + std::to_string(entries.size()) + " files put in place";
}

}  // namespace

std::optional<std::string> FinishUnfinishedSave(const fs::path& folder) {
  const fs::path record = folder / std::string(kSaveRecordName);
  struct stat st {};
  if (::lstat(record.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    refuseGame(folder, "its save's record cannot be looked at: " + std::string(std::strerror(errno)));
  }
  // Never a save's: left as it is for its owner.
  if (!S_ISREG(st.st_mode)) return cp932(record) + ": is not a save's record, and is left as it is";
  // No save writes one this large, so none holds it: it goes without being read.
  if (st.st_size > kMaxSaveRecordBytes)
    return dropRecord(folder, record, "is " + std::to_string(st.st_size) + " bytes, larger than any save's record");
  std::optional<RegularFile> file = lockRecord(folder, record);
  if (!file) return std::nullopt;
  std::vector<SaveRecordEntry> entries;
  try {
    entries = DecodeSaveRecord(file->ReadAll(), record.string());
  } catch (const EFormatError& error) {
    return dropRecord(folder, record, std::string("is no whole record of a save: ") + error.what());
  } catch (const EFileError& error) {
    refuseGame(folder, std::string("its save's record cannot be read: ") + error.what());
  }
  if (std::optional<std::string> why = whyNotOnDisk(folder, entries)) return dropRecord(folder, record, *why);
  return finish(folder, record, entries);
}

void SettleGameFolder(const fs::path& folder, GameFolderUse use) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  if (std::optional<std::string> note = FinishUnfinishedSave(folder)) DeliverWarnings(nullptr, {*note});
  if (use == GameFolderUse::Write) ClearSaveLeftovers(folder);
}

void SetUnfinishedSaveWait(std::chrono::milliseconds wait) { waitSetting() = wait; }

}  // namespace zelvo
