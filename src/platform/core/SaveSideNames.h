#pragma once
// The names a save gives its own files while it runs: beside a target, a temporary file that will
// replace the target and the old target kept aside until the save is done; in the game folder, the
// record of the renames to come. Nobody else makes such names, so whatever holds one is a save's,
// never a file a person made.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace zelvo {

enum class SideKind { Temporary, KeptOld };

// The file name beside target (a file name, no folder) that the process pid gives its attempt-th
// side file of the kind: "Chara.Dat.zelvo-123.tmp", "Chara.Dat.zelvo-123-2.old".
std::string SaveSideName(std::string_view target, SideKind kind, pid_t pid, int attempt);

// The record a save writes in its game folder once every new file is on the disk, naming the
// renames to come (SaveRecord.h). One name for every process: at most one save renames at a time.
inline constexpr std::string_view kSaveRecordName = ".zelvo-save-in-progress";

// Whether the file name is one of those (the record included), and then which process made a
// temporary or kept file; the record names no process.
bool IsSaveSideName(std::string_view fileName);
bool SaveSideNameProcess(std::string_view fileName, pid_t& pid);
// Whether the file name is one of the kind that a process made beside the target file name.
bool IsSaveSideNameOf(std::string_view fileName, std::string_view target, SideKind kind);

}  // namespace zelvo
