/*
 * Provides on-demand disk failures for tests through one CountingHook, installed on first use. The
 * hook records every step with its path and counts writes, renames, records and folder syncs
 * separately. When a count reaches its target, Before returns EIO for that step. The fail
 * functions set targets relative to the counts so far. reset assigns a fresh CountingHook into the
 * installed object, so the hook still in place starts again from zero.
 */
#include "support/FileFaults.h"

#include <cerrno>
#include <memory>

namespace zelvo::FileFaults {
namespace {

class CountingHook final : public IFileStepHook {
 public:
  int Before(FileStep step, const std::filesystem::path& path) override {
    steps.emplace_back(step, path);
    // Each count is incremented before the comparison, so the matching step fails once and later
    // ones pass. With writes at 5, failWriteNumber(2) sets the target to 7, and only the seventh
    // write overall returns EIO.
    if (step == FileStep::Write) return ++writes == failWriteAt ? EIO : 0;
    if (step == FileStep::Rename) return ++renames == failRenameAt ? EIO : 0;
    if (step == FileStep::WriteRecord) return ++records == failRecordAt ? EIO : 0;
    if (step == FileStep::SyncFolder) return ++syncs == failSyncAt ? EIO : 0;
    return 0;
  }

  int writes = 0, renames = 0, syncs = 0, records = 0;
  // A target of 0 never matches, because every count is at least 1 when compared.
  int failWriteAt = 0, failRenameAt = 0, failSyncAt = 0, failRecordAt = 0;
  std::vector<std::pair<FileStep, std::filesystem::path>> steps;
};

// Installed once for the whole test program; it counts and fails nothing until told.
CountingHook& hook() {
  // This static local is initialized only on first use, so the hook is installed by whichever of
  // these functions runs first.
  static std::shared_ptr<CountingHook> installed = [] {
    auto h = std::make_shared<CountingHook>();
    SetFileStepHook(h);
    return h;
  }();
  return *installed;
}

}  // namespace

void failWriteNumber(int n) { hook().failWriteAt = n > 0 ? hook().writes + n : 0; }
void failRenameNumber(int n) { hook().failRenameAt = n > 0 ? hook().renames + n : 0; }
void failSyncNumber(int n) { hook().failSyncAt = n > 0 ? hook().syncs + n : 0; }
void failRecordNumber(int n) { hook().failRecordAt = n > 0 ? hook().records + n : 0; }
int writesSoFar() { return hook().writes; }
const std::vector<std::pair<FileStep, std::filesystem::path>>& stepsSoFar() { return hook().steps; }
std::vector<std::filesystem::path> syncedFolders() {
  std::vector<std::filesystem::path> folders;
  for (const auto& [step, path] : hook().steps)
    if (step == FileStep::SyncFolder) folders.push_back(path);
  return folders;
}
void reset() { hook() = CountingHook(); }

}  // namespace zelvo::FileFaults
