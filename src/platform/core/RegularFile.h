#pragma once
// Opening a file to read it, the one way every reader of the programs does: only a regular file
// (after links) is opened, and one larger than its kind allows is refused before a byte of it is
// read. Anything else at the name is refused with what is there, so a reader never blocks on a
// pipe, never reads a folder, and never mistakes either for a file that is missing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvo {

class RegularFile {
 public:
  // The file at path, open for reading; throws EFileError naming path and saying what is there
  // instead: "does not exist", "is a folder", "is not a file", "is a link that leads nowhere",
  // "is larger than ... allows", or the system's reason it cannot be opened.
  RegularFile(const std::filesystem::path& path, int64_t maxBytes, const std::string& kind = "its kind");
  // The same, or none when nothing at all is at path (a link, even one leading nowhere, is something).
  static std::optional<RegularFile> OpenIfPresent(const std::filesystem::path& path, int64_t maxBytes,
                                                  const std::string& kind = "its kind");
  // The whole file at path, for readers that take anything not readable as nothing there: none
  // when it is missing, is no file, is too large or cannot be read.
  static std::optional<std::vector<uint8_t>> ReadIfReadable(const std::filesystem::path& path, int64_t maxBytes,
                                                            const std::string& kind = "its kind");
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // As found when the file was opened.
  int64_t size() const { return size_; }
  // All size() bytes; EFileError when the file no longer holds them.
  std::vector<uint8_t> ReadAll();
  // The same into a string, for text.
  std::string ReadAllText();
  // Hands the open descriptor over to the caller, who closes it.
  int Release();
  // The open descriptor, still this object's to close: for asking the system about the open file.
  int Descriptor() const { return fd_; }

 private:
  struct Opened;
  explicit RegularFile(Opened opened);
  void ReadInto(char* out);

  std::filesystem::path path_;
  int fd_ = -1;
  int64_t size_ = 0;
};

// Called with each name once it was looked at and before it is opened: the moment another
// program could put something else there. Tests put a pipe there at that moment; an empty
// function removes the hook.
void SetRegularFileOpenHook(std::function<void(const std::filesystem::path&)> hook);

// The largest file a stream reads: its positions are int32.
inline constexpr int64_t kMaxStreamBytes = INT32_MAX;

}  // namespace zelvo
