/*
 * Runs a piece of work in a forked child that has the file step hook installed, and talks with the
 * child over pipes. startChild forks, runs an in-child setup that closes the parent's pipe ends,
 * installs a ChildHook around a per-step callback, runs the work and leaves with _exit. waitFor
 * then reaps the child and sorts how it ended. The public functions differ only in that callback:
 * one byte per step, a self-kill at a count, a running count for the parent to kill on, or a block
 * at a step on a second pipe. The parent closes its copy of each write end before reading, so its
 * reads see an end of file once the child is gone.
 */
#include "support/CutSaves.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>

namespace zelvo::test {
namespace {

// Both ends are O_CLOEXEC, and each end is closed at most once, on request or in the destructor.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  int read() const { return fds_[0]; }
  int write() const { return fds_[1]; }
  void closeRead() { closeEnd(0); }
  void closeWrite() { closeEnd(1); }

 private:
  void closeEnd(int i) {
    if (fds_[i] >= 0) ::close(fds_[i]);
    // Marking the end as -1 keeps the destructor from closing a descriptor number that may have
    // been reused meanwhile.
    fds_[i] = -1;
  }
  int fds_[2] = {-1, -1};
};

// Asks `before` about each step.
class ChildHook final : public IFileStepHook {
 public:
  explicit ChildHook(std::function<void(FileStep)> before) : before_(std::move(before)) {}
  int Before(FileStep step, const std::filesystem::path&) override {
    before_(step);
    return 0;
  }

 private:
  std::function<void(FileStep)> before_;
};

void writeAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    // An interrupted write is retried. Any other error, or a zero-byte write, drops the rest
    // silently.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<size_t>(n);
  }
}

// Whole reads of size bytes; false at the end of the pipe.
bool readAll(int fd, void* data, size_t size) {
  auto* p = static_cast<uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // An error or end of file returns false, and any partly read bytes are dropped.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A child running work under a hook that calls before; never returns in the child.
pid_t startChild(const std::function<void()>& work, std::function<void(FileStep)> before,
                 const std::function<void()>& inChild) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no fork");
  if (pid > 0) return pid;
  // A throw from setup or work turns into exit status 1, which the parent reads as Failed.
  int status = 0;
  try {
    inChild();
    SetFileStepHook(std::make_shared<ChildHook>(std::move(before)));
    work();
  } catch (...) {
    status = 1;
  }
  ::_exit(status);
}

ChildEnd waitFor(pid_t pid) {
  int status = 0;
  // The wait is retried on EINTR. Only another error gives up, as Failed.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return ChildEnd::Failed;
  // Only SIGKILL counts as Killed. Any other signal, or a nonzero exit, is Failed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
}

}  // namespace

pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no fork");
  // The child ends at once and is reaped before its number is returned, so it names a process that
  // has ended.
  if (pid == 0) ::_exit(0);
  waitFor(pid);
  return pid;
}

std::vector<FileStep> stepsOf(const std::function<void()>& work) {
  Pipe pipe;
  const int out = pipe.write();
  const pid_t pid = startChild(
      work,
      [out](FileStep step) {
        // Each step travels as one byte, its enumerator's value.
        const uint8_t b = static_cast<uint8_t>(step);
        writeAll(out, &b, 1);
      },
      [&] { pipe.closeRead(); });
  // Once the parent has closed its write end, the read loop ends when the child exits and closes
  // its own copy.
  pipe.closeWrite();
  std::vector<FileStep> steps;
  for (uint8_t b = 0; readAll(pipe.read(), &b, 1);) steps.push_back(static_cast<FileStep>(b));
  if (waitFor(pid) != ChildEnd::Finished) throw std::runtime_error("the work failed in its child");
  return steps;
}

ChildEnd runKilledAtStep(const std::function<void()>& work, size_t index) {
  auto seen = std::make_shared<size_t>(0);
  const pid_t pid = startChild(
      work,
      [seen, index](FileStep) {
        // The count starts at 0 and is compared before it increments. With index 2, the third step
        // kills the child. If the work has fewer steps, the child finishes and ends as Finished.
        if ((*seen)++ == index) ::kill(::getpid(), SIGKILL);
      },
      [] {});
  return waitFor(pid);
}

size_t runKilledSoonAfterStep(const std::function<void()>& work, size_t index, ChildEnd& end) {
  Pipe pipe;
  const int out = pipe.write();
  auto seen = std::make_shared<uint32_t>(0);
  const pid_t pid = startChild(
      work,
      [out, seen](FileStep) {
        // The child sends a 4-byte running count starting at 1 and does not wait for the parent.
        const uint32_t n = ++*seen;
        writeAll(out, &n, sizeof n);
      },
      [&] { pipe.closeRead(); });
  pipe.closeWrite();
  uint32_t told = 0;
  // The loop reads until a count above index arrives, so index 2 stops after the report of 3. If
  // the child ends first, told keeps the last count.
  while (told <= index && readAll(pipe.read(), &told, sizeof told)) {
  }
  ::kill(pid, SIGKILL);
  end = waitFor(pid);
  return told;
}

PausedChild::PausedChild(const std::function<void()>& work, size_t index) {
  Pipe told, resume;
  const int out = told.write(), in = resume.read();
  auto seen = std::make_shared<size_t>(0);
  pid_ = startChild(
      work,
      [out, in, seen, index](FileStep) {
        // Only the step at index sends a byte, then blocks until the parent writes a byte or
        // closes the resume pipe.
        if ((*seen)++ != index) return;
        const uint8_t b = 1;
        writeAll(out, &b, 1);
        uint8_t go = 0;
        readAll(in, &go, 1);
      },
      [&] {
        told.closeRead();
        resume.closeWrite();
      });
  told.closeWrite();
  resume.closeRead();
  uint8_t b = 0;
  // An end of file instead of the byte means the work ended before reaching index.
  reached_ = readAll(told.read(), &b, 1);
  // A duplicate is taken because both Pipe objects close their ends when the constructor returns.
  // Without it, the child's wait would see an end of file and go on at once.
  resume_ = ::fcntl(resume.write(), F_DUPFD_CLOEXEC, 0);
}

PausedChild::~PausedChild() {
  if (resume_ >= 0) ::close(resume_);
  // The child is killed and reaped, so none outlives the object.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitFor(pid_);
  }
}

ChildEnd PausedChild::Resume() {
  const uint8_t b = 1;
  writeAll(resume_, &b, 1);
  ::close(resume_);
  resume_ = -1;
  const ChildEnd end = waitFor(pid_);
  // Clearing pid_ keeps the destructor from killing or waiting on a child already reaped.
  pid_ = -1;
  return end;
}

}  // namespace zelvo::test
