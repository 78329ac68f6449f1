#pragma once
// Folders a save makes, made to last: a new folder's name is an entry of the folder above it,
// which is synced once the folder is made, as the folder of a renamed file is; without that, a
// power loss can take a saved file away together with its new folder. Nothing is ever made
// above a given root, which must be there: a save never makes anew the folder it was meant to
// write into (moved or deleted since, it is refused instead).

#include <filesystem>
#include <set>
#include <vector>

#include "platform/core/Errors.h"

namespace zelvo {

// The folder that a new folder was to be made in is not there (or is no folder); path() names it.
class EFolderMissing : public EFileError {
 public:
  EFolderMissing(const std::filesystem::path& root, const std::filesystem::path& folder);
};

class DurableFolders {
 public:
  // root: an existing folder; folders are made in it and below it, never above it.
  explicit DurableFolders(const std::filesystem::path& root);

  // Makes folder (root itself, or a folder below it) and every missing folder on the way; a
  // folder already there (a link to one too) is kept as it is. Throws EFolderMissing when root
  // is not there, EFileError when a folder cannot be made or something else is in its place.
  void Make(const std::filesystem::path& folder);
  // Another new entry of folder (root or below it) that must last: a link, or a folder renamed
  // into place. folder is synced with the others.
  void MadeEntryIn(const std::filesystem::path& folder);
  // Syncs every folder that got a new entry since the last Sync, each once (through the file
  // step hook's SyncFolder step); for many of them, the file systems they lie on, once each.
  // Throws EFileError naming the first folder that cannot be synced.
  void Sync();

  // The folders Make made, outermost first.
  const std::vector<std::filesystem::path>& Made() const { return made_; }

 private:
  void checkRoot(const std::filesystem::path& target);
  void queue(const std::filesystem::path& folder);

  std::filesystem::path root_;
  std::set<std::filesystem::path> known_;  // folders seen or made, root among them once checked
  std::vector<std::filesystem::path> made_;
  std::vector<std::filesystem::path> toSync_;
  std::set<std::filesystem::path> queued_;
};

// One folder made with DurableFolders and synced before it returns.
void MakeFolderDurably(const std::filesystem::path& root, const std::filesystem::path& folder);

}  // namespace zelvo
