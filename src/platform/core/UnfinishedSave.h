#pragma once
// A save cut off between its renames (a kill, a crash, a power loss) leaves its record in the game
// folder (SaveRecord.h). Every program finishes those renames before it reads the game, so it finds
// the game wholly as it was saved, never half of it; a program about to write the game also clears
// away what cut-off saves left beside their targets (SaveLeftovers.h).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace zelvo {

// Finishes the renames of the save whose record folder holds, when it holds one, and removes the
// record; renames already done are passed over, so this may itself be cut off and run again. A
// record that a running save holds is waited for (SetUnfinishedSaveWait), never finished under it.
// A record that is no whole one of this program's (cut short, changed, too large, naming a file
// outside folder, as written or through a link, or something other than a file to rename) renames
// nothing and is removed: a save that wrote it whole and then renamed wrote only names inside
// folder. Something other than a file at the record's name is said and left as it stands; no
// reader ever blocks on it. Returns what was done, for the log
// (CP932, naming folder); none when there was no record. Throws EFileError naming folder when the
// renames could not be finished (the folder cannot be written) or a running save still holds the
// record after the wait: the game must then not be read, as part of it may still be old.
std::optional<std::string> FinishUnfinishedSave(const std::filesystem::path& folder);

enum class GameFolderUse { Read, Write };

// What every program does to a game folder before it reads it: FinishUnfinishedSave, its note sent
// to the default warning sink; for a folder it is about to write, also ClearSaveLeftovers. A folder
// that is not there is left alone. Throws as FinishUnfinishedSave.
void SettleGameFolder(const std::filesystem::path& folder, GameFolderUse use);

// How long a program waits for a running save's record before it gives up; 10 seconds unless set.
void SetUnfinishedSaveWait(std::chrono::milliseconds wait);

}  // namespace zelvo
