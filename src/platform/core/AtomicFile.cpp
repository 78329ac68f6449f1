#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/DiskSync.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/UnfinishedSave.h"
#include "platform/core/WarningSink.h"

namespace zelvo {
namespace {

// Enough to step past any leftovers of earlier runs with the same process ID.
constexpr int kNameAttempts = 1000;

std::filesystem::path sideName(const std::filesystem::path& target, SideKind kind, int attempt) {
  return target.parent_path() / SaveSideName(target.filename().string(), kind, ::getpid(), attempt);
}

// One temporary file being written under a fresh name beside target: removed again unless
// finished. The name is created exclusively, so nothing already there is followed or truncated.
// Failures name the target: the temporary name means nothing to the user.
class TempFile {
 public:
  TempFile(const std::filesystem::path& target, SideKind kind) : target_(target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::filesystem::path name = sideName(target, kind, attempt);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd_ >= 0) {
        path_ = std::move(name);
        return;
      }
      if (errno != EEXIST) fail(errno);
    }
    throw EFileError("write", target.string(), "every temporary name beside it is taken");
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!done_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const uint8_t* data, size_t size) {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail(n < 0 ? errno : ENOSPC);
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  void copyFrom(const std::filesystem::path& source) {
    // Only a regular file is copied, and a pipe put at its name is never waited on. The copy
    // streams, so no size is too large for it.
    int in = RegularFile(source, std::numeric_limits<int64_t>::max(), "a copy").Release();
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{in};
    std::vector<uint8_t> buffer(size_t(1) << 18);
    for (;;) {
      ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EFileError("read", source.string(), std::strerror(errno));
      if (n == 0) break;
      write(buffer.data(), static_cast<size_t>(n));
    }
  }
  // Closes the file and keeps it; returns its name. Its bytes reach the disk when the
  // transaction commits (syncStaged), all files of a save together.
  std::filesystem::path finish() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    done_ = true;
    return path_;
  }

 private:
  [[noreturn]] void fail(int error) { throw EFileError("write", target_.string(), std::strerror(error)); }

  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
  bool done_ = false;
};

void allowWrite(const std::filesystem::path& target) {
  if (int error = FileStepHookAnswer(FileStep::Write, target)) throw EFileError("write", target.string(), std::strerror(error));
}

std::filesystem::path writeTemp(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  allowWrite(target);
  TempFile file(target, SideKind::Temporary);
  file.write(bytes.data(), bytes.size());
  return file.finish();
}

std::filesystem::path copyToTemp(const std::filesystem::path& target, const std::filesystem::path& source) {
  allowWrite(target);
  TempFile file(target, SideKind::Temporary);
  file.copyFrom(source);
  return file.finish();
}

// 0, or the error of the rename.
int renameOver(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (int error = FileStepHookAnswer(FileStep::Rename, target)) return error;
  return std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// The folder of each target, each once, in the order first met.
std::vector<std::filesystem::path> foldersOf(const std::vector<std::filesystem::path>& targets) {
  std::vector<std::filesystem::path> folders;
  std::set<std::filesystem::path> seen;
  for (const std::filesystem::path& target : targets) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (seen.insert(folder).second) folders.push_back(std::move(folder));
  }
  return folders;
}

// A rename reaches the disk only with its folder: without this, a power loss after a save may
// bring back the old names.
void syncFolders(const std::vector<std::filesystem::path>& folders) {
  SyncFolders(folders, "; its files were replaced but may not survive a power loss");
}

std::atomic<int>& openTransactions() {
  static std::atomic<int> open{0};
  return open;
}

// A folder as paths compare, without a separator at its end.
std::filesystem::path trimmed(const std::filesystem::path& folder) {
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

int FileTransaction::OpenInThisProcess() { return openTransactions().load(); }

FileTransaction::FileTransaction() { ++openTransactions(); }

void FileTransaction::RecordIn(const std::filesystem::path& folder) { recordFolder_ = trimmed(folder); }

void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  FileTransaction t;
  t.stage(target, bytes);
  t.commit();
}

FileTransaction::~FileTransaction() {
  abandon();
  --openTransactions();
}

void FileTransaction::stage(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  pending_.push_back({writeTemp(target, bytes), target, {}, false});
}

void FileTransaction::stageFirst(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  pending_.insert(pending_.begin(), {writeTemp(target, bytes), target, {}, false});
}

void FileTransaction::stageCopy(const std::filesystem::path& target, const std::filesystem::path& source) {
  pending_.push_back({copyToTemp(target, source), target, {}, false});
}

std::vector<std::filesystem::path> FileTransaction::targets() const {
  std::vector<std::filesystem::path> out;
  out.reserve(pending_.size());
  for (const Pending& p : pending_) out.push_back(p.target);
  return out;
}

// A second name for the old target (a hard link, or a copy where the disk has none), so that
// a later failure can put it back with one rename.
void FileTransaction::keepOld(Pending& p) {
  struct stat st {};
  if (::lstat(p.target.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    throw EFileError("replace", p.target.string(), std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) throw EFileError("replace", p.target.string(), "a folder is in its place");
  p.existed = true;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::filesystem::path name = sideName(p.target, SideKind::KeptOld, attempt);
    // linkat without AT_SYMLINK_FOLLOW gives a link target a second name of its own.
    if (::linkat(AT_FDCWD, p.target.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
      p.kept = std::move(name);
      return;
    }
    if (errno == EEXIST) continue;
    if (!S_ISREG(st.st_mode))
      throw EFileError("replace", p.target.string(), std::string("its old file cannot be kept: ") + std::strerror(errno));
    TempFile copy(p.target, SideKind::KeptOld);
    copy.copyFrom(p.target);
    p.kept = copy.finish();
    return;
  }
  throw EFileError("replace", p.target.string(), "every name beside it for its old file is taken");
}

// Undoes the first `replaced` renames, last first. What cannot be put back stays on disk under
// its kept name, which problems then tells.
void FileTransaction::putBack(size_t replaced, std::string& problems) {
  for (size_t i = replaced; i-- > 0;) {
    Pending& p = pending_[i];
    if (p.existed) {
      if (std::rename(p.kept.c_str(), p.target.c_str()) != 0)
        problems += "; its old file is kept as '" + p.kept.string() + "'";
      p.kept.clear();
    } else if (::unlink(p.target.c_str()) != 0) {
      problems += "; the new '" + p.target.string() + "' could not be taken away again";
    }
    p.temp.clear();
  }
}

// Every staged file's bytes on the disk before any rename: a rename that reaches the disk before
// the bytes it names could leave an empty file after a power loss.
void FileTransaction::syncStaged() {
  if (pending_.size() <= kSyncEachUpTo) {
    for (const Pending& p : pending_)
      if (int error = SyncFile(p.temp)) throw EFileError("write", p.target.string(), std::strerror(error));
    return;
  }
  std::vector<dev_t> synced;
  for (const std::filesystem::path& folder : foldersOf(targets()))
    if (int error = SyncFileSystemOf(folder, synced)) throw EFileError("write", folder.string(), std::strerror(error));
}

// Written once every file to be renamed and every name it is renamed from is on the disk: an opener
// that finds the record always finds each file it names, or the rename of it already done.
std::optional<HeldSaveRecord> FileTransaction::writeRecord() {
  if (recordFolder_.empty() || pending_.size() < 2) return std::nullopt;
  // An opener renames nothing outside the folder, as written or through a link: a commit with a
  // target there goes without a record.
  std::error_code ec;
  const std::filesystem::path game = std::filesystem::canonical(recordFolder_, ec);
  if (ec) return std::nullopt;
  std::vector<SaveRecordEntry> entries;
  std::map<std::filesystem::path, bool> inside;
  for (const Pending& p : pending_) {
    const std::filesystem::path relative = p.target.lexically_relative(recordFolder_);
    auto [folder, fresh] = inside.try_emplace(p.target.parent_path(), false);
    if (fresh) folder->second = LeadsInto(p.target.parent_path(), game);
    if (!folder->second || !StaysInsideFolder(relative)) return std::nullopt;
    entries.push_back({relative, p.temp.filename().string(), p.kept.filename().string()});
  }
  const std::vector<uint8_t> bytes = EncodeSaveRecord(entries);
  if (static_cast<int64_t>(bytes.size()) > kMaxSaveRecordBytes) return std::nullopt;
  // A large commit synced its file systems whole already (syncStaged).
  if (pending_.size() <= kSyncEachUpTo)
    for (const std::filesystem::path& folder : foldersOf(targets()))
      if (int error = SyncFolder(folder); error != 0)
        throw EFileError("write", folder.string(), std::strerror(error));
  std::optional<HeldSaveRecord> record = HeldSaveRecord::Place(recordFolder_, bytes);
  if (record) return record;
  // Another save's record: finished when its save was cut off, waited for while it runs.
  if (std::optional<std::string> note = FinishUnfinishedSave(recordFolder_)) DeliverWarnings(nullptr, {*note});
  record = HeldSaveRecord::Place(recordFolder_, bytes);
  if (!record)
    throw EFileError("write", (recordFolder_ / std::string(kSaveRecordName)).string(),
                     "another save's record stands in its place");
  return record;
}

void FileTransaction::commit() {
  std::optional<HeldSaveRecord> record;
  try {
    syncStaged();
    for (Pending& p : pending_) keepOld(p);
    record = writeRecord();
  } catch (...) {
    abandon();
    throw;
  }
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (int error = renameOver(pending_[i].temp, pending_[i].target); error != 0) {
      // Taken away first: the record would have an opener finish the renames now taken back.
      if (record) record->Remove();
      std::string problems;
      putBack(i, problems);
      const std::filesystem::path target = pending_[i].target;
      abandon();
      throw EFileError("replace", target.string(), std::strerror(error) + problems);
    }
  }
  for (Pending& p : pending_) p.temp.clear();
  const std::vector<std::filesystem::path> folders = foldersOf(targets());
  // The old files kept aside go first, so the one sync of each folder takes their removal too.
  abandon();
  syncFolders(folders);
  if (record) record->Remove();
}

void FileTransaction::abandon() {
  for (const Pending& p : pending_) {
    if (!p.temp.empty()) ::unlink(p.temp.c_str());
    if (!p.kept.empty()) ::unlink(p.kept.c_str());
  }
  pending_.clear();
}

}  // namespace zelvo
