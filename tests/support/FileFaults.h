#pragma once
// Failures of a save's disk steps on demand, through the file step hook: the n-th write, rename,
// record or folder sync from now fails as if the disk refused it. Every test that uses them resets them.

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/AtomicFile.h"

namespace zelvo::FileFaults {

// The n-th temporary file written from now (1 = the next) fails; 0 switches that off.
void failWriteNumber(int n);
// The n-th rename of a temporary file over its target from now fails; 0 switches that off.
void failRenameNumber(int n);
// The n-th folder sync after a commit's renames from now fails; 0 switches that off.
void failSyncNumber(int n);
// The n-th record of a commit's renames written from now fails; 0 switches that off.
void failRecordNumber(int n);
// Temporary files written since the last reset.
int writesSoFar();
// Every step since the last reset, in order.
const std::vector<std::pair<FileStep, std::filesystem::path>>& stepsSoFar();
// The folders synced since the last reset (asked of the hook, whether or not it failed them), in order.
std::vector<std::filesystem::path> syncedFolders();
// Switches every failure off, forgets the counts and the steps.
void reset();

}  // namespace zelvo::FileFaults
