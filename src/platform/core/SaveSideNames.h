#pragma once
// The names a save gives its own files beside a target while it runs: a temporary file that will
// replace the target, and the old target kept aside until the save is done. Nobody else makes such
// names, so whatever holds one is a save's, never a file a person made.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace zelvo {

enum class SideKind { Temporary, KeptOld };

// The file name beside target (a file name, no folder) that the process pid gives its attempt-th
// side file of the kind: "Chara.Dat.zelvo-123.tmp", "Chara.Dat.zelvo-123-2.old".
std::string SaveSideName(std::string_view target, SideKind kind, pid_t pid, int attempt);

// Whether the file name is one of those, and then which process made it.
bool IsSaveSideName(std::string_view fileName);
bool SaveSideNameProcess(std::string_view fileName, pid_t& pid);

}  // namespace zelvo
