#pragma once
// The resave of a game folder into another one: what the data set reads, written anew, and
// the folders and files it does not read, copied.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zelvo::tools {

// Loads the game folder source with a data set and saves it into dest, together with copies of
// every folder and file of source the data set does not write ("GameIDDoc.rid", "Graphics\",
// "Readme.txt", ...; links are followed). A folder reached by several paths is copied once,
// where it lies in source or else at the first path to it, and each other path is a relative
// link in dest to that copy (a link already there with the same target is kept, anything else
// there fails the resave). Either every file reaches dest or dest is left as it was. A dest any
// of whose folders, once links are followed, is or lies inside a folder of source, or holds
// one, is refused before anything is read or written. Throws EZelvoError when source does not
// load or dest cannot be written. Returns the warnings (CP932), which also went to the default
// warning sink: map or chip-set files that could not be parsed (copied unchanged) or not read at
// all (left out; "tree.map" keeps listing such a map), and links in the source that lead nowhere
// (to nothing, round a loop, through too many links), which are left out. The files saves leave
// beside their targets while they run (SaveSideNames.h) are never copied; a save cut off in source
// is finished before it is read, one in dest by the data set's save before it replaces anything
// (SettleGameFolder, which also clears dest of what cut-off saves left).
// Every folder it makes (dest and missing folders above it included) lasts: the folder above
// each is synced before any file is replaced.
// beforeReadingFolder, when given, is called with each folder of the source before it is read;
// what it throws ends the resave as a folder that cannot be read does.
using FolderReadHook = std::function<void(const std::filesystem::path& folder)>;
std::vector<std::string> resaveGame(const std::filesystem::path& source, const std::filesystem::path& dest,
                                    const FolderReadHook& beforeReadingFolder = {});

}  // namespace zelvo::tools
