#pragma once
// Making what a save wrote reach the disk: the bytes of a file, and the names a folder holds (a
// rename or a new entry lasts only once its folder is synced). Nothing is ever waited on: a pipe
// swapped in at a name is opened without blocking and then fails its sync.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvo {

// Up to this many files or folders are synced one by one, as an editor's save of a game has;
// more, and the file systems they lie on are synced once each, as "sync" after a copy does: a
// resave of 20,000 files then waits for the disk once, not 20,000 times.
inline constexpr size_t kSyncEachUpTo = 64;

// 0, or the error of syncing the file at path (a link is not followed).
int SyncFile(const std::filesystem::path& path);
// 0, or the error of syncing the folder; a file system that has no way to sync a folder keeps
// its names in order itself, which counts as done.
int SyncFolder(const std::filesystem::path& folder);
// 0, or the error of syncing the file system that holds folder; those in synced are passed over
// and each one synced is added.
int SyncFileSystemOf(const std::filesystem::path& folder, std::vector<dev_t>& synced);

// Syncs each folder (through the file step hook's SyncFolder step), or for many of them their
// file systems. Throws EFileError naming the first that fails, its reason followed by
// consequence; a folder no longer there is passed over when missingIsFine.
void SyncFolders(const std::vector<std::filesystem::path>& folders, const std::string& consequence,
                 bool missingIsFine = false);

}  // namespace zelvo
