#pragma once
// What saves that were cut off leave beside their targets: temporary files never renamed and old
// files kept aside, under the side names of SaveSideNames.h. They are no part of the game; a
// program about to write a game clears them away (SettleGameFolder).

#include <cstddef>
#include <filesystem>

namespace zelvo {

// Removes from folder and the folders below it (not through links, at most 64 deep) the regular
// files under a save's temporary or kept names whose process has ended. Left alone: the files of a
// save still running (its process alive; this process's own while it has a FileTransaction open),
// a user's file, a folder or a link under such a name, and a save's record, which only
// FinishUnfinishedSave takes away. Returns how many files went. Whatever cannot be read or removed
// is passed over: a leftover harms nobody, since no program takes one for a game file.
size_t ClearSaveLeftovers(const std::filesystem::path& folder);

}  // namespace zelvo
