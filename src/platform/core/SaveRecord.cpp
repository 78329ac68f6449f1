/*
 * Encodes, decodes and places the record a save leaves in the game folder: for each target, its
 * temporary name and the name its old file is kept under. The bytes are a magic, a version, a
 * count and three length-prefixed names per entry, closed by a hash of everything before it.
 * Decoding checks the hash before taking any name, then checks each target with StaysInsideFolder
 * and each side name against SaveSideNames. HeldSaveRecord::Place writes, locks and syncs the
 * bytes under a temporary name, moves them to the record's name without replacing one there, and
 * syncs the folder; the locked descriptor stays held until Remove or destruction.
 */
#include "platform/core/SaveRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/DiskSync.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSteps.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/SaveSideNames.h"

namespace zelvo {
namespace {

// Exactly eight bytes with no terminator, so sizeof kMagic is 8.
constexpr char kMagic[8] = {'Z', 'e', 'l', 'v', 'o', 'R', 'e', 'c'};
constexpr uint32_t kVersion = 1;
// No name a system holds is longer.
constexpr uint32_t kMaxNameBytes = 4096;
// Three empty names.
constexpr size_t kMinEntryBytes = 12;
// Temporary names are tried with numbers 0 to 999.
constexpr int kNameAttempts = 1000;

// Starts from a fixed value and, for each byte, xors it in and multiplies, wrapping modulo 2^64;
// empty input gives the starting value.
uint64_t hashOf(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
  return hash;
}

// A little-endian 32-bit length, then the bytes without terminator: "a.dat" becomes 05 00 00 00
// followed by its five bytes.
void appendName(std::vector<uint8_t>& out, const std::string& name) {
  LittleEndian::appendU32(out, static_cast<uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

// Reads forward over a span. Errors report base_ + at_, so offsets count from the start of the
// whole record. source_ is a reference, so the string must outlive the Reader.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const std::string& source, size_t base)
      : bytes_(bytes), source_(source), base_(base) {}

  [[noreturn]] void fail(const std::string& why) const { failAt(at_, why); }
  [[noreturn]] void failAt(size_t at, const std::string& why) const {
    throw EFormatError(source_, int64_t(base_ + at), why);
  }
  size_t left() const { return bytes_.size() - at_; }
  size_t at() const { return at_; }
  // Compares with what is left rather than adding n to at_, so a huge n cannot overflow.
  void need(size_t n, const char* what) const {
    if (left() < n) fail(std::string("cut short in ") + what);
  }
  uint32_t u32(const char* what) {
    need(4, what);
    const uint32_t v = LittleEndian::loadU32(bytes_.data() + at_);
    at_ += 4;
    return v;
  }
  std::string name(const char* what) {
    const uint32_t n = u32(what);
    // The length is checked before need, so an absurd length reads as "longer than any name"
    // rather than "cut short".
    if (n > kMaxNameBytes) fail(std::string(what) + " of " + std::to_string(n) + " bytes, longer than any name");
    need(n, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  const std::string& source_;
  size_t base_ = 0;
  size_t at_ = 0;
};

// start keeps the entry's first byte, so every refusal points there. The three names come in the
// order EncodeSaveRecord writes them.
SaveRecordEntry readEntry(Reader& r) {
  const size_t start = r.at();
  SaveRecordEntry e;
  e.target = r.name("a target's name");
  e.temporary = r.name("a temporary file's name");
  e.kept = r.name("a kept file's name");
  auto refuse = [&](const std::string& why) { r.failAt(start, why); };
  if (!StaysInsideFolder(e.target)) refuse("the target '" + e.target.string() + "' lies outside the game folder");
  const std::string file = e.target.filename().string();
  if (!IsSaveSideNameOf(e.temporary, file, SideKind::Temporary))
    refuse("'" + e.temporary + "' is no temporary name a save gives beside '" + e.target.string() + "'");
  // An empty kept name means no old file was kept; any other must be a kept name beside the
  // target's file.
  if (!e.kept.empty() && !IsSaveSideNameOf(e.kept, file, SideKind::KeptOld))
    refuse("'" + e.kept + "' is no name a save keeps an old file under beside '" + e.target.string() + "'");
  return e;
}

// Puts from in place at to unless to is taken: 0, EEXIST, or the system's error.
int placeWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The exclusive rename fails with EEXIST when to is taken.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only "not supported" answers fall back; other failures of the rename are returned as they are.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without the exclusive rename: a second name never replaces one either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  // link reports a taken name as EEXIST itself; only a file system without second names goes on to
  // the last way.
  if (errno != EPERM && errno != ENOTSUP) return errno;
  // Nor with second names (FAT): looked at, then renamed; only a save started in the very same
  // moment could slip in between.
  struct stat st {};
  // lstat, so a link standing at to also counts as taken.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// "saves/slot1.dat" passes. "", "/x", "../x", "a/./b" and "a/" fail; the trailing separator yields
// an empty part.
bool StaysInsideFolder(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_path()) return false;
  // A NUL would cut the name short at every system call.
  if (relative.native().find('\0') != std::string::npos) return false;
  for (const std::filesystem::path& part : relative)
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// canonical resolves links and fails on a missing folder, which gives false. realGame is compared
// as given, so it matches only in canonical form. Comparison is part by part: "/g" leads into
// "/g/a", while "/game2" does not lead into "/game".
bool LeadsInto(const std::filesystem::path& folder, const std::filesystem::path& realGame) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(folder, ec);
  return !ec && std::mismatch(realGame.begin(), realGame.end(), real.begin(), real.end()).first == realGame.end();
}

std::vector<uint8_t> EncodeSaveRecord(const std::vector<SaveRecordEntry>& entries) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  LittleEndian::appendU32(out, kVersion);
  LittleEndian::appendU32(out, static_cast<uint32_t>(entries.size()));
  for (const SaveRecordEntry& e : entries) {
    // Targets are stored with '/' separators whatever the system uses.
    appendName(out, e.target.generic_string());
    appendName(out, e.temporary);
    appendName(out, e.kept);
  }
  const uint64_t hash = hashOf(out);
  // The hash is appended little-endian after everything it covers.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(hash >> (8 * i)));
  return out;
}

std::vector<SaveRecordEntry> DecodeSaveRecord(std::span<const uint8_t> bytes, const std::string& source) {
  if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
    throw EFormatError(source, 0, "not a save's record");
  // The hash first: a record cut short or changed is refused whole, before any name of it is taken.
  if (bytes.size() < sizeof kMagic + 16) throw EFormatError(source, int64_t(bytes.size()), "cut short");
  const std::span<const uint8_t> hashed = bytes.first(bytes.size() - 8);
  if (LittleEndian::loadU64(bytes.data() + hashed.size()) != hashOf(hashed))
    throw EFormatError(source, int64_t(hashed.size()), "cut short or changed: its hash does not match");
  // The Reader sees neither magic nor hash, so nothing left at the end means the last entry ends
  // right at the hash.
  Reader r(hashed.subspan(sizeof kMagic), source, sizeof kMagic);
  if (const uint32_t version = r.u32("its version"); version != kVersion)
    r.fail("version " + std::to_string(version) + ", which this program does not know");
  const uint32_t count = r.u32("its count");
  // Each entry takes at least 12 bytes: with 30 bytes left, a count above 2 is refused before
  // reserve can allocate for it.
  if (count > r.left() / kMinEntryBytes) r.fail(std::to_string(count) + " renames, more than its bytes hold");
  std::vector<SaveRecordEntry> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) entries.push_back(readEntry(r));
  if (r.left() != 0) r.fail(std::to_string(r.left()) + " bytes after its last rename");
  return entries;
}

// Returns none when a record already holds the name; that record is left untouched.
std::optional<HeldSaveRecord> HeldSaveRecord::Place(const std::filesystem::path& folder,
                                                    std::span<const uint8_t> bytes) {
  const std::filesystem::path record = folder / std::string(kSaveRecordName);
  // A nonzero hook answer is treated as the system's error for writing the record.
  if (int error = FileStepHookAnswer(FileStep::WriteRecord, folder))
    throw EFileError("write", record.string(), std::strerror(error));
  std::filesystem::path temporary;
  int fd = -1;
  // O_EXCL never reuses an existing file; a taken name moves on to the next number, and any other
  // error ends the search.
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = folder / SaveSideName(kSaveRecordName, SideKind::Temporary, ::getpid(), attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) throw EFileError("write", record.string(), std::strerror(errno));
  }
  if (fd < 0) throw EFileError("write", record.string(), "every temporary name beside it is taken");
  // From here on the descriptor belongs to held, which closes it on every throw.
  HeldSaveRecord held(folder, fd);
  // Removes the temporary file, then throws; held's destructor closes the descriptor.
  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    throw EFileError("write", record.string(), std::strerror(error));
  };
  // Locked before it has a name anyone looks for, so no program ever finds it unlocked while this
  // save runs.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) fail(errno);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is reported as a full disk.
    if (n <= 0) fail(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  // Synced before it gets the record's name, so that name never shows unfinished content.
  if (::fsync(fd) != 0) fail(errno);
  if (const int error = placeWithoutReplacing(temporary, record); error != 0) {
    if (error != EEXIST) fail(error);
    ::unlink(temporary.c_str());
    // The record found in place wins; held closes this descriptor on return.
    return std::nullopt;
  }
  // The renames may begin only once the record's name is on the disk.
  if (const int error = SyncFolder(folder); error != 0) {
    ::unlink(record.c_str());
    throw EFileError("sync", folder.string(), std::strerror(error));
  }
  // The descriptor, and with it the lock, goes to the caller.
  return held;
}

HeldSaveRecord::HeldSaveRecord(HeldSaveRecord&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

HeldSaveRecord& HeldSaveRecord::operator=(HeldSaveRecord&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    folder_ = std::move(other.folder_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

HeldSaveRecord::~HeldSaveRecord() {
  if (fd_ >= 0) ::close(fd_);
}

// Does nothing once removed or moved from. A nonzero hook answer skips the unlink but still
// closes; the folder is synced only after a successful unlink. Closing releases the lock. The
// destructor alone closes but leaves the record on disk.
void HeldSaveRecord::Remove() {
  if (fd_ < 0) return;
  if (FileStepHookAnswer(FileStep::RemoveRecord, folder_) == 0 &&
      ::unlink((folder_ / std::string(kSaveRecordName)).c_str()) == 0)
    SyncFolder(folder_);
  ::close(std::exchange(fd_, -1));
}

}  // namespace zelvo
