/*
 * Wraps a C stdio FILE as a ByteStream. Read mode opens through RegularFile and adopts its
 * descriptor; create mode opens a new file for reading and writing. Size and position are kept in
 * members instead of being asked of the C library, and Close reports a failed flush as EFileError.
 */
#include "platform/core/FileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "platform/core/Errors.h"

namespace zelvo {

FileStream::FileStream(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
  if (mode == Mode::Read) {
    // Read mode goes through RegularFile, with kMaxStreamBytes as its limit.
    adopt(RegularFile(path, kMaxStreamBytes));
    return;
  }
  file_ = std::fopen(path.c_str(), "w+b");
  if (!file_) throw EFileError("create", name_, std::strerror(errno));
  // Measured once and then kept up to date by Write: seeking to the end on every query would
  // throw away the read buffer each time a reader is made.
  std::fseek(file_, 0, SEEK_END);
  size_ = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
}

FileStream::FileStream(RegularFile file) : name_(file.path().string()) { adopt(std::move(file)); }

void FileStream::adopt(RegularFile file) {
  size_ = file.size();
  // After Release the descriptor belongs to this object, so it is closed here when fdopen fails.
  const int fd = file.Release();
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    // errno is saved first, because close may overwrite it.
    const int error = errno;
    ::close(fd);
    throw EFileError("open", name_, std::strerror(error));
  }
}

FileStream::~FileStream() {
  if (file_) std::fclose(file_);
}

int32_t FileStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || !file_) return 0;
  auto got = static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
  position_ += got;
  return got;
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
  if (count <= 0 || !file_) return 0;
  int32_t written = static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
  position_ += written;
  // Size grows only past the old end: writing 10 bytes at position 95 of a 100-byte file makes it
  // 105.
  size_ = std::max(size_, position_);
  return written;
}

int32_t FileStream::Seek(int32_t position) {
  if (!file_) return 0;
  if (position < 0) position = 0;
  std::fseek(file_, position, SEEK_SET);
  position_ = std::ftell(file_);
  return static_cast<int32_t>(position_);
}

int64_t FileStream::GetPosition() const { return file_ ? position_ : 0; }

int64_t FileStream::GetSize() const { return file_ ? size_ : 0; }

void FileStream::Close() {
  if (!file_) return;
  bool ok = std::fflush(file_) == 0;
  // fclose runs even after a failed flush, so the FILE is released; file_ is cleared before the
  // throw so the destructor does not close it again.
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (!ok) throw EFileError("write", name_, std::strerror(errno));
}

std::vector<uint8_t> readWholeFile(const std::filesystem::path& path, int64_t maxBytes) {
  return RegularFile(path, maxBytes).ReadAll();
}

}  // namespace zelvo
