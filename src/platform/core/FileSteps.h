#pragma once
// The steps of a save that touch the disk, for a test to make one fail or to watch them. An
// installed hook is asked before each step; a step it answers with an error number fails as if
// the system had given it.

#include <filesystem>
#include <memory>

namespace zelvo {

enum class FileStep {
  Write,         // a temporary file for the target path is written
  Rename,        // a temporary file is renamed over the target path
  SyncFolder,    // the folder path is synced once its files were renamed or a folder was made in it
  WriteRecord,   // the record of the renames to come is written in the game folder path
  RemoveRecord,  // the record in the game folder path is removed, its renames on the disk
};

class IFileStepHook {
 public:
  virtual ~IFileStepHook() = default;
  // 0 lets the step happen.
  virtual int Before(FileStep step, const std::filesystem::path& path) = 0;
};

// nullptr removes the hook.
void SetFileStepHook(std::shared_ptr<IFileStepHook> hook);

// 0, or the error the installed hook gives the step; every step of a save asks before it is done.
int FileStepHookAnswer(FileStep step, const std::filesystem::path& path);

}  // namespace zelvo
