/*
 * Keeps one process-wide hook in a function-local static; FileStepHookAnswer gives 0, letting
 * every step through, until SetFileStepHook installs one.
 */
#include "platform/core/FileSteps.h"

namespace zelvo {
namespace {

std::shared_ptr<IFileStepHook>& installedHook() {
  static std::shared_ptr<IFileStepHook> hook;
  return hook;
}

}  // namespace

int FileStepHookAnswer(FileStep step, const std::filesystem::path& path) {
  const std::shared_ptr<IFileStepHook>& hook = installedHook();
  return hook ? hook->Before(step, path) : 0;
}

void SetFileStepHook(std::shared_ptr<IFileStepHook> hook) { installedHook() = std::move(hook); }

}  // namespace zelvo
