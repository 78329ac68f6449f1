/*
 * Builds entries that are not plain files at a given name, plus guards around the reader of
 * regular files. makeOddEntry clears the name and creates the chosen kind. FifoWatch holds an
 * O_PATH descriptor to a pipe and runs a thread that keeps opening it for writing through
 * /proc/self/fd, so each blocking reader gets an end of file. PipeSwappedIn uses the regular-file
 * open hook to move the file aside and start a FifoWatch on the first look at its name.
 * ReadPermissionsHold removes and restores the read-override capabilities in the effective set.
 */
#include "support/OddEntries.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/core/RegularFile.h"
#include "support/Bytes.h"

namespace zelvo::test {

namespace fs = std::filesystem;

void makeOddEntry(const fs::path& at, OddEntry kind) {
  std::error_code ec;
  fs::remove_all(at, ec);
  const std::string base = at.filename().string();
  switch (kind) {
    case OddEntry::Fifo:
      if (::mkfifo(at.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
      break;
    case OddEntry::Folder: fs::create_directory(at); break;
    // A relative target is resolved from the link's own folder, so the link points beside itself.
    case OddEntry::DanglingLink: fs::create_symlink(base + ".nowhere", at); break;
    case OddEntry::LinkLoop:
      fs::create_symlink(base + ".loop", at);
      // This makes x point to x.loop and x.loop point back to x.
      fs::create_symlink(base, at.parent_path() / (base + ".loop"));
      break;
    case OddEntry::LinkChain: {
      const fs::path end = at.parent_path() / (base + ".41");
      writeFile(end, {1, 2, 3, 4});
      // The chain runs x, x.1 and on to x.40 as links, 41 in all, ending in the file x.41.
      for (int k = 40; k >= 1; --k)
        fs::create_symlink(base + "." + std::to_string(k + 1), at.parent_path() / (base + "." + std::to_string(k)));
      fs::create_symlink(base + ".1", at);
      break;
    }
  }
}

const char* nameOf(OddEntry kind) {
  switch (kind) {
    case OddEntry::Fifo: return "a pipe";
    case OddEntry::Folder: return "a folder";
    case OddEntry::DanglingLink: return "a link to nothing";
    case OddEntry::LinkLoop: return "a loop of links";
    case OddEntry::LinkChain: return "a chain of 41 links";
  }
  return "?";
}

const char* reasonFor(OddEntry kind) {
  switch (kind) {
    case OddEntry::Fifo: return "is not a file";
    case OddEntry::Folder: return "is a folder";
    // All three link kinds share one reason.
    default: return "is a link that leads nowhere";
  }
}

FifoWatch::FifoWatch(fs::path fifo)
    : fifo_(std::move(fifo)), pipe_(::open(fifo_.c_str(), O_PATH | O_CLOEXEC)), watcher_([this] { Watch(); }) {}

FifoWatch::~FifoWatch() {
  // The thread is stopped and joined before pipe_ closes, because the thread reopens the pipe
  // through pipe_.
  Opened();
  if (pipe_ >= 0) ::close(pipe_);
}

// The pipe itself, whatever its name leads to by now.
std::string FifoWatch::Reopened() const { return "/proc/self/fd/" + std::to_string(pipe_); }

void FifoWatch::Watch() {
  if (pipe_ < 0) return;
  for (;;) {
    // Waits for a reader; letting it go at once gives it an end of file.
    const int fd = ::open(Reopened().c_str(), O_WRONLY | O_CLOEXEC);
    // stopping_ is set before Opened makes its own read-open, so that opening is never counted.
    if (stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    if (fd < 0) return;
    opened_ = true;
    ::close(fd);
  }
}

bool FifoWatch::Opened() {
  if (watcher_.joinable()) {
    stopping_ = true;
    // Opening it for reading ourselves lets the watch's waiting end.
    const int fd = ::open(Reopened().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    watcher_.join();
    if (fd >= 0) ::close(fd);
  }
  // After the join, further calls only return the flag.
  return opened_;
}

PipeSwappedIn::PipeSwappedIn(fs::path at) : at_(std::move(at)), aside_(at_.string() + ".swapped") {
  SetRegularFileOpenHook([this](const fs::path& looked) { Swap(looked); });
}

PipeSwappedIn::~PipeSwappedIn() {
  SetRegularFileOpenHook({});
  // Nothing was swapped, so there is nothing to put back.
  if (!watch_) return;
  watch_->Opened();
  watch_.reset();
  std::error_code ec;
  fs::remove(at_, ec);
  // Errors are ignored here; a failed rename leaves the file under its ".swapped" name.
  fs::rename(aside_, at_, ec);
}

void PipeSwappedIn::Swap(const fs::path& looked) {
  std::error_code ec;
  // Whatever the reader calls it: the name it looked at leads to the file.
  if (watch_ || !fs::equivalent(looked, at_, ec)) return;
  fs::rename(at_, aside_);
  if (::mkfifo(at_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
  watch_.emplace(at_);
}

namespace {

// Both capability numbers are below 32, so they fit in the first data word.
constexpr uint32_t kReadOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

void setEffective(bool withOverrides) {
  // Version 3 uses two 32-bit data words, and pid 0 means the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return;
  if (withOverrides)
    data[0].effective |= data[0].permitted & kReadOverrides;
  else
    data[0].effective &= ~kReadOverrides;
  ::syscall(SYS_capset, &header, data);
}

}  // namespace

ReadPermissionsHold::ReadPermissionsHold() { setEffective(false); }
ReadPermissionsHold::~ReadPermissionsHold() { setEffective(true); }

// Without a ReadPermissionsHold, root can still read the entry.
void makeUnreadable(const fs::path& p) { fs::permissions(p, fs::perms::none); }

}  // namespace zelvo::test
