/*
 * Each path is opened read-only without blocking, then fsynced, or its whole file system is synced
 * through syncfs once per device; SyncFolders picks between the two by list length and throws
 * EFileError on real failures.
 */
#include "platform/core/DiskSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Errors.h"
#include "platform/core/FileSteps.h"

namespace zelvo {
namespace {

// Opened without blocking, so whatever stands at path is never waited on.
int open(const std::filesystem::path& path, int flags) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
}

int syncOpened(int fd) {
  if (fd < 0) return errno;
  // Owns fd: it is closed on every path, and a failed open reports the errno the open left.
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

int SyncFile(const std::filesystem::path& path) { return syncOpened(open(path, O_NOFOLLOW)); }

int SyncFolder(const std::filesystem::path& folder) {
  const int error = syncOpened(open(folder, O_DIRECTORY));
  return error == EINVAL || error == ENOTSUP ? 0 : error;
}

int SyncFileSystemOf(const std::filesystem::path& folder, std::vector<dev_t>& synced) {
  const int fd = open(folder, O_DIRECTORY);
  if (fd < 0) return errno;
  struct stat st {};
  int error = ::fstat(fd, &st) == 0 ? 0 : errno;
  // Devices are told apart by st_dev; a failed syncfs is not added to synced, so a later call
  // tries that device again.
  if (!error && std::find(synced.begin(), synced.end(), st.st_dev) == synced.end()) {
    error = ::syncfs(fd) == 0 ? 0 : errno;
    if (!error) synced.push_back(st.st_dev);
  }
  ::close(fd);
  return error;
}

void SyncFolders(const std::vector<std::filesystem::path>& folders, const std::string& consequence,
                 bool missingIsFine) {
  // Decided once for the whole list: 64 folders get one fsync each, while 65 get one syncfs per
  // device among them.
  const bool eachOne = folders.size() <= kSyncEachUpTo;
  std::vector<dev_t> synced;
  for (const std::filesystem::path& folder : folders) {
    // A non-zero hook answer skips the sync and is judged below as its error would be.
    int error = FileStepHookAnswer(FileStep::SyncFolder, folder);
    if (!error) error = eachOne ? SyncFolder(folder) : SyncFileSystemOf(folder, synced);
    // As SyncFolder: a file system without a way to sync its folders keeps their names itself.
    if (error == 0 || error == EINVAL || error == ENOTSUP || (error == ENOENT && missingIsFine)) continue;
    throw EFileError("sync", folder.string(), std::string(std::strerror(error)) + consequence);
  }
}

}  // namespace zelvo
