#pragma once
// What a game folder can hold at a file's name besides a plain file, made by the tests in their
// own temporary folders: a pipe, a folder, links that lead nowhere, and files nobody may read.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace zelvo::test {

enum class OddEntry {
  Fifo,          // a named pipe
  Folder,        // an empty folder
  DanglingLink,  // a link to a name where nothing is
  LinkLoop,      // a link to a link back to it
  LinkChain,     // 41 links in a row, one more than the system follows, ending in a file
};

inline constexpr OddEntry kOddEntries[] = {OddEntry::Fifo, OddEntry::Folder, OddEntry::DanglingLink, OddEntry::LinkLoop,
                                           OddEntry::LinkChain};

// Replaces whatever is at `at` with the entry; the links it needs go beside it.
void makeOddEntry(const std::filesystem::path& at, OddEntry kind);
const char* nameOf(OddEntry kind);
// What a reader says stands there.
const char* reasonFor(OddEntry kind);

// A pipe whose every opening for reading is seen and let go at once (the reader reads an end of
// file), so a test of a reader that must never open it fails instead of hanging.
class FifoWatch {
 public:
  // Watches the pipe at fifo, which must exist.
  explicit FifoWatch(std::filesystem::path fifo);
  ~FifoWatch();
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;
  // Ends the watch; whether anything but the watch itself opened the pipe for reading.
  bool Opened();

 private:
  void Watch();
  std::string Reopened() const;

  std::filesystem::path fifo_;
  int pipe_;  // the pipe as a place, not opened for reading or writing
  std::atomic<bool> stopping_{false};
  std::atomic<bool> opened_{false};
  std::thread watcher_;
};

// Puts a pipe in the place of the file at `at` at the worst moment for its reader: once the one
// reader of regular files has looked at the name and before it opens it. The file comes back when
// this ends. A watch on the pipe lets a blocking opening read an end of file, so a reader that
// opens the name some other way fails its test instead of hanging.
class PipeSwappedIn {
 public:
  explicit PipeSwappedIn(std::filesystem::path at);
  ~PipeSwappedIn();
  PipeSwappedIn(const PipeSwappedIn&) = delete;
  PipeSwappedIn& operator=(const PipeSwappedIn&) = delete;
  // Whether the file was read through the one reader, so the pipe took its place.
  bool Swapped() const { return watch_.has_value(); }

 private:
  void Swap(const std::filesystem::path& looked);

  std::filesystem::path at_;
  std::filesystem::path aside_;
  std::optional<FifoWatch> watch_;
};

// While one lives, this thread is held to files' read permissions even when run by root (it
// gives up the capabilities that let root read past them), so a file with no permissions is one
// the code under test cannot open. The test's own process as root keeps them otherwise.
class ReadPermissionsHold {
 public:
  ReadPermissionsHold();
  ~ReadPermissionsHold();
  ReadPermissionsHold(const ReadPermissionsHold&) = delete;
  ReadPermissionsHold& operator=(const ReadPermissionsHold&) = delete;
};

// Takes every permission from a file or folder.
void makeUnreadable(const std::filesystem::path& p);

}  // namespace zelvo::test
