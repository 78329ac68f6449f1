#pragma once
// The record of a save's renames. A save of several files writes it in the game folder once every
// new file and every name beside its targets is on the disk, then renames, then removes it: a save
// cut off at any instant leaves either no record (nothing was renamed yet) or one from which the
// renames can always be finished (UnfinishedSave.h). Its names are relative to the game folder, so
// a game moved or copied with its record is finished where it now lies.
//
// On the disk: "ZelvoRec", uint32 version 1, uint32 count, then per rename three uint32-length
// byte strings (the target relative to the game folder with "/" between its parts, the temporary
// file's name beside it, the kept old file's name beside it or nothing), then the uint64 FNV-1a
// hash of every byte before it; little-endian, nothing after.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvo {

struct SaveRecordEntry {
  std::filesystem::path target;  // relative to the game folder
  std::string temporary;         // the file name beside the target that replaces it
  std::string kept;              // the file name beside the target of its old file; empty for none
};

// The largest record: some 150,000 renames. A commit that would need a larger one goes without
// (FileTransaction::commit), so a record larger than this is never a save's.
inline constexpr int64_t kMaxSaveRecordBytes = int64_t(16) << 20;

// Whether a name relative to a game folder stays inside it as written: not empty, not absolute,
// no empty, "." or ".." part, no NUL.
bool StaysInsideFolder(const std::filesystem::path& relative);
// Whether folder, every link on its way followed, is or lies in the game folder whose canonical
// path is realGame; false for a folder that is not there.
bool LeadsInto(const std::filesystem::path& folder, const std::filesystem::path& realGame);

std::vector<uint8_t> EncodeSaveRecord(const std::vector<SaveRecordEntry>& entries);
// The renames a record holds. Throws EFormatError naming source (offset and why) for anything
// that is not a whole record of this program: cut short, a hash that does not match, a name that
// leaves the game folder, a temporary or kept name that is not one a save gives beside its target.
std::vector<SaveRecordEntry> DecodeSaveRecord(std::span<const uint8_t> bytes, const std::string& source);

// A record written and locked by this process. The lock (flock) tells every other program that the
// save is still running, so that none finishes the renames under it; it ends with the process,
// however the process ends.
class HeldSaveRecord {
 public:
  // Writes bytes under a temporary name of its own in folder, locks and syncs it, and only then
  // puts it in place under kSaveRecordName and syncs folder, so the record's name never holds half
  // a record. None, with nothing left behind, when the name is taken already; throws EFileError,
  // with nothing left behind, when the record cannot be written.
  static std::optional<HeldSaveRecord> Place(const std::filesystem::path& folder, std::span<const uint8_t> bytes);
  ~HeldSaveRecord();
  HeldSaveRecord(HeldSaveRecord&& other) noexcept;
  HeldSaveRecord& operator=(HeldSaveRecord&& other) noexcept;
  HeldSaveRecord(const HeldSaveRecord&) = delete;
  HeldSaveRecord& operator=(const HeldSaveRecord&) = delete;

  // Once the renames it names are on the disk: removes the record and syncs its folder. A record
  // that stays (the hook refused, the system failed) is finished again, to no change, by the next
  // program that opens the game.
  void Remove();

 private:
  HeldSaveRecord(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace zelvo
