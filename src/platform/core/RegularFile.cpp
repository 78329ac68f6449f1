/*
 * Opens a name for reading only once stat shows a regular file within the size limit, then checks
 * the opened descriptor the same way, because something else may take the name between the look
 * and the open. OpenIfPresent does all the checking. The throwing constructor turns absence into
 * an error, and ReadIfReadable turns every EFileError into none. Each object owns one descriptor,
 * and moves hand it over. Reads fetch exactly the size found at open through pread, so they never
 * depend on a file position.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/Errors.h"

namespace zelvo {

// Lets only OpenIfPresent build an object around an open descriptor; size stays 0 here and is set
// from fstat afterwards.
struct RegularFile::Opened {
  std::filesystem::path path;
  int fd = -1;
  int64_t size = 0;
};

namespace {

// Every refusal is a failed "read" of path, with what saying what stands there instead.
[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& what) {
  throw EFileError("read", path.string(), what);
}

// What stands at a name whose stat failed with error: none when nothing does.
std::optional<std::string> whatStandsThere(const std::filesystem::path& path, int error) {
  // stat follows links, so ELOOP means a chain of links never reached an end; it is reported like
  // a link to nothing.
  if (error == ELOOP) return "is a link that leads nowhere";
  // Any error other than "nothing there" is passed on as the system's own reason.
  if (error != ENOENT && error != ENOTDIR) return std::strerror(error);
  struct stat own {};
  // stat gives ENOENT both for an empty name and for a link whose target is missing; lstat tells
  // them apart, so a dangling link counts as something at the name.
  if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) return "is a link that leads nowhere";
  return std::nullopt;
}

// Empty until SetRegularFileOpenHook sets it, so the check before open skips the call.
std::function<void(const std::filesystem::path&)>& openHook() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

// A folder gets its own message; pipes, devices and sockets all read "is not a file".
void requireRegular(const std::filesystem::path& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) refuse(path, "is a folder");
  if (!S_ISREG(st.st_mode)) refuse(path, "is not a file");
}

// A size equal to maxBytes passes. With size 5000000, maxBytes 4194304 and kind "an INI file", the
// text is "is 5000000 bytes, more than an INI file can hold (4194304)".
void requireSize(const std::filesystem::path& path, int64_t size, int64_t maxBytes, const std::string& kind) {
  if (size > maxBytes)
    refuse(path, "is " + std::to_string(size) + " bytes, more than " + kind + " can hold (" +
                     std::to_string(maxBytes) + ")");
}

}  // namespace

std::optional<RegularFile> RegularFile::OpenIfPresent(const std::filesystem::path& path, int64_t maxBytes,
                                                      const std::string& kind) {
  // The name is looked at before it is opened: opening a pipe waits for a writer, and opening a
  // device may do something of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int error = errno;
    const std::optional<std::string> there = whatStandsThere(path, error);
    // Nothing at all at path: the caller sees none, not an error.
    if (!there) return std::nullopt;
    // Missing-name errors that reach here always carry a dangling link, reported as a failed read;
    // other stat errors are a failed open.
    if (error == ELOOP || error == ENOENT || error == ENOTDIR) refuse(path, *there);
    throw EFileError("open", path.string(), *there);
  }
  requireRegular(path, st);
  requireSize(path, st.st_size, maxBytes, kind);
  if (openHook()) openHook()(path);
  // Whatever took the name's place meanwhile is looked at again once open; never blocking
  // holds even then.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw EFileError("open", path.string(), std::strerror(errno));
  // Wrapped at once so the destructor closes the descriptor if a later check throws.
  Opened opened{path, fd, 0};
  RegularFile file(std::move(opened));
  // fstat describes what was really opened, whatever the name pointed to during the earlier stat.
  if (::fstat(fd, &st) != 0) throw EFileError("open", path.string(), std::strerror(errno));
  requireRegular(path, st);
  requireSize(path, st.st_size, maxBytes, kind);
  // The size comes from the opened file, since ReadInto reads exactly this many bytes.
  file.size_ = st.st_size;
  return file;
}

// Only EFileError becomes none; other exception types pass through.
std::optional<std::vector<uint8_t>> RegularFile::ReadIfReadable(const std::filesystem::path& path, int64_t maxBytes,
                                                                const std::string& kind) {
  try {
    std::optional<RegularFile> file = OpenIfPresent(path, maxBytes, kind);
    if (!file) return std::nullopt;
    return file->ReadAll();
  } catch (const EFileError&) {
    return std::nullopt;
  }
}

RegularFile::RegularFile(const std::filesystem::path& path, int64_t maxBytes, const std::string& kind) {
  std::optional<RegularFile> file = OpenIfPresent(path, maxBytes, kind);
  // Absence, which OpenIfPresent reports as none, becomes an error here.
  if (!file) refuse(path, "does not exist");
  *this = std::move(*file);
}

RegularFile::RegularFile(Opened opened) : path_(std::move(opened.path)), fd_(opened.fd), size_(opened.size) {}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from object gets -1, so only one of the two ever closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before the other's is taken.
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

// Reads by offset until size_ bytes are in. With size_ 10, a first pread returning 6 makes the
// second ask for 4 at offset 6. EINTR is retried; 0 means the file ended early. Bytes appended
// after opening are never read.
void RegularFile::ReadInto(char* out) {
  for (int64_t done = 0; done < size_;) {
    const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(size_ - done), done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError("read", path_.string(), std::strerror(errno));
    if (n == 0) throw EFileError("read", path_.string(), "it became shorter while it was read");
    done += n;
  }
}

std::vector<uint8_t> RegularFile::ReadAll() {
  std::vector<uint8_t> bytes(static_cast<size_t>(size_));
  ReadInto(reinterpret_cast<char*>(bytes.data()));
  return bytes;
}

std::string RegularFile::ReadAllText() {
  std::string text(static_cast<size_t>(size_), '\0');
  ReadInto(text.data());
  return text;
}

void SetRegularFileOpenHook(std::function<void(const std::filesystem::path&)> hook) { openHook() = std::move(hook); }

// After this the destructor no longer closes the descriptor.
int RegularFile::Release() { return std::exchange(fd_, -1); }

}  // namespace zelvo
