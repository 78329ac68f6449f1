/*
 * Creates the missing levels of a path below a fixed root, never the root itself, and queues each
 * parent that gained an entry; Sync then makes those names durable through SyncFolders. known_
 * remembers levels found to exist, so repeated Make calls skip the disk for them.
 */
#include "platform/core/DurableFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/DiskSync.h"

namespace zelvo {
namespace {

// Without a separator at its end, so that a folder has one spelling; the current folder as ".".
std::filesystem::path normal(const std::filesystem::path& p) {
  std::filesystem::path n = p.lexically_normal();
  if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
  return n.empty() ? std::filesystem::path(".") : n;
}

}  // namespace

EFolderMissing::EFolderMissing(const std::filesystem::path& root, const std::filesystem::path& folder)
    : EFileError("write into", root.string(),
                 "the folder is not there (moved or deleted?), and it is not made anew for '" + folder.string() + "'") {}

DurableFolders::DurableFolders(const std::filesystem::path& root) : root_(normal(root)) {}

void DurableFolders::checkRoot(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(root_.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw EFolderMissing(root_, target);
    throw EFileError("open", root_.string(), std::strerror(errno));
  }
  if (!S_ISDIR(st.st_mode)) throw EFolderMissing(root_, target);
  known_.insert(root_);
}

void DurableFolders::Make(const std::filesystem::path& folder) {
  const std::filesystem::path target = normal(folder);
  const std::filesystem::path rel = target.lexically_relative(root_);
  // rel is "." for the root itself, which makes nothing; it is empty when the two paths cannot be
  // related lexically, such as one absolute and one relative.
  if (rel.empty() || *rel.begin() == "..")
    throw EFileError("create", target.string(), "it lies outside '" + root_.string() + "'");
  if (!known_.count(root_)) checkRoot(target);
  std::filesystem::path at = root_;
  for (const std::filesystem::path& part : rel) {
    if (part == ".") continue;
    const std::filesystem::path parent = at;
    at /= part;
    if (known_.count(at)) continue;
    // Example: with root /g, Make(/g/a/b) makes /g/a then /g/a/b, queuing /g and /g/a, since a new
    // entry lasts once the folder listing it is synced; /g/a/b itself is not queued.
    if (::mkdir(at.c_str(), 0777) == 0) {
      made_.push_back(at);
      queue(parent);
    } else {
      const int error = errno;
      // ENOENT right under the root means the root went away after it was checked.
      if (error == ENOENT && parent == root_) throw EFolderMissing(root_, target);
      struct stat st {};
      if (error != EEXIST) throw EFileError("create", at.string(), std::strerror(error));
      // stat follows links, so a link to a folder already standing at that name is accepted as the
      // folder.
      if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw EFileError("create", at.string(), "something that is no folder is in its place");
    }
    known_.insert(at);
  }
}

void DurableFolders::MadeEntryIn(const std::filesystem::path& folder) { queue(normal(folder)); }

void DurableFolders::queue(const std::filesystem::path& folder) {
  if (queued_.insert(folder).second) toSync_.push_back(folder);
}

void DurableFolders::Sync() {
  SyncFolders(toSync_, "; the folders made in it may not survive a power loss");
  // Cleared only after SyncFolders returns: when it throws, the queue stays for a later Sync to
  // try again.
  toSync_.clear();
  queued_.clear();
}

void MakeFolderDurably(const std::filesystem::path& root, const std::filesystem::path& folder) {
  DurableFolders folders(root);
  folders.Make(folder);
  folders.Sync();
}

}  // namespace zelvo
