#pragma once
// Saving that never loses what was on disk: data goes to a temporary file beside the target,
// which replaces the target only once it was written whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/FileSteps.h"
#include "platform/core/SaveRecord.h"

namespace zelvo {

// Writes bytes to target atomically; throws EFileError and leaves target untouched on failure.
// Failures name the target, never the temporary file the user does not know.
void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Several files replaced together: stage() writes each temporary file at once, commit() renames
// them over their targets in stage order. Dropping an uncommitted transaction removes its
// temporary files, so a save that fails part-way leaves every target as it was.
//
// Temporary and kept files get names of their own beside their target, created exclusively: a
// file, folder or link already holding such a name is never followed, written or removed.
class FileTransaction {
 public:
  FileTransaction();
  ~FileTransaction();
  FileTransaction(const FileTransaction&) = delete;
  FileTransaction& operator=(const FileTransaction&) = delete;

  void stage(const std::filesystem::path& target, std::span<const uint8_t> bytes);
  // The same, renamed before every file staged so far.
  void stageFirst(const std::filesystem::path& target, std::span<const uint8_t> bytes);
  // A temporary copy of the file source, streamed through a small buffer.
  void stageCopy(const std::filesystem::path& target, const std::filesystem::path& source);
  // Every staged file is synced first (one by one, or for a large commit the file systems they lie
  // on). Every target is checked and its old file kept aside before the first rename; a target that
  // cannot be replaced (a folder in its place) fails the commit with nothing renamed, and a
  // rename that fails puts back every target already replaced. Either every target holds its
  // new file afterwards or every target is as it was; throws EFileError in the second case.
  // Once renamed, each folder of a target is synced once, so the new names survive a power
  // loss; a folder that cannot be synced throws EFileError, the new files in place.
  //
  // With a record folder (RecordIn) and more than one target, a kill at any instant of the commit
  // leaves every target old or every target new: once every staged file and every name beside the
  // targets is on the disk, a record of the renames to come is written in that folder and held
  // locked (SaveRecord.h) until the renames are on the disk too; whoever opens the game after a cut
  // finishes them (UnfinishedSave.h). A record of another save in the way is finished first, or
  // waited for while its save runs. Targets that lie outside the folder, as written or through a
  // link, are replaced without a record, as is a commit too large for one.
  void commit();
  void abandon();
  // The game folder the targets lie in, where a commit of several files keeps its record.
  void RecordIn(const std::filesystem::path& folder);
  size_t staged() const { return pending_.size(); }
  // The targets staged so far, in rename order.
  std::vector<std::filesystem::path> targets() const;

  // How many transactions this process has open: while one is, side files named for this process
  // may be its own.
  static int OpenInThisProcess();

 private:
  struct Pending {
    std::filesystem::path temp;
    std::filesystem::path target;
    std::filesystem::path kept;  // the old target under a side name while the commit runs
    bool existed = false;
  };
  void syncStaged();
  void keepOld(Pending& p);
  void putBack(size_t replaced, std::string& problems);
  std::optional<HeldSaveRecord> writeRecord();
  std::vector<Pending> pending_;
  std::filesystem::path recordFolder_;
};

}  // namespace zelvo
