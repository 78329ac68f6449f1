#include "platform/core/SaveLeftovers.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/SaveSideNames.h"

namespace zelvo {
namespace {

constexpr int kDeepest = 64;

// A process that may still be saving. A process ID the system has handed out again is taken
// for the saver's: its files then wait for a later opening.
bool mayStillBeSaving(pid_t pid) {
  if (pid == ::getpid()) return FileTransaction::OpenInThisProcess() > 0;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

size_t ClearSaveLeftovers(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  size_t removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (it.depth() >= kDeepest) it.disable_recursion_pending();
    std::error_code statError;
    if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
    pid_t pid = 0;
    if (!SaveSideNameProcess(it->path().filename().string(), pid) || mayStillBeSaving(pid)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace zelvo
