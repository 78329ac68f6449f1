#include "tools/Resave.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <system_error>

#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoMapTreeControl.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/DurableFolders.h"
#include "platform/core/Errors.h"
#include "platform/core/GamePath.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/UnfinishedSave.h"
#include "platform/core/WarningSink.h"
#include "tools/DefaultGame.h"

namespace zelvo::tools {

namespace {

namespace fs = std::filesystem;

// Made in dest even when the source lacks them: the folders every game has.
const char* const kLayoutFolders[] = {"Data", "Maps", "Graphics", "Sounds", "Plugins", "Etc"};

// The data set writes into these, so the copy holds them as folders even when the source links them.
bool isLayoutFolder(const fs::path& rel) {
  if (rel.empty() || std::next(rel.begin()) != rel.end()) return false;
  const std::string name = GamePath::folded(rel.string());
  return std::any_of(std::begin(kLayoutFolders), std::end(kLayoutFolders),
                     [&](const char* layout) { return GamePath::folded(layout) == name; });
}

// True when inner is outer or lies below it; both absolute and normal.
bool within(const fs::path& inner, const fs::path& outer) {
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

bool overlap(const fs::path& a, const fs::path& b) { return within(a, b) || within(b, a); }

// The place a path leads to once every link on the way is followed.
fs::path resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(p), ec);
  if (ec) throw EFileError("open", p.string(), ec.message());
  return r;
}

[[noreturn]] void refuse(const fs::path& dest, const std::string& why) { throw EFileError("write", dest.string(), why); }

// A folder as the system knows it, whichever path and links lead to it.
struct FolderKey {
  dev_t device;
  ino_t inode;
  auto operator<=>(const FolderKey&) const = default;
};

FolderKey keyOf(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) throw EFileError("open", folder.string(), std::strerror(errno));
  return {st.st_dev, st.st_ino};
}

// A path of the source to a folder already copied at another one (both relative to the source).
struct Alias {
  fs::path at, copyOf;
};

// A file of the source, named relative to it, and where it is read from.
struct SourceFile {
  fs::path rel, place;
};

// Everything below the source, links followed, named relative to it; and the places those
// links lead to, so that none of them can be written through dest.
struct SourceTree {
  std::vector<fs::path> folders;
  std::vector<SourceFile> files;
  std::vector<Alias> aliases;
  std::vector<fs::path> places;
  std::vector<std::string> warnings;  // CP932
};

// Reads each folder once, however many paths lead to it, so that links cannot make the copy
// grow beyond the source (a ladder of links doubles the paths with every rung). A folder lying
// in the source is copied where it lies, one outside at the first path that reaches it, the
// shallowest first; every other path to it becomes an alias. The game's own folders are copied
// as folders whatever else leads to them.
class SourceWalk {
 public:
  SourceWalk(const fs::path& from, const fs::path& to, const fs::path& dest, const FolderReadHook& beforeReading)
      : from_(from), to_(to), dest_(dest), beforeReading_(beforeReading) {
    tree_.places.push_back(from);
  }

  SourceTree walk() {
    claimed_.emplace(keyOf(from_), fs::path());
    inside_.push_back({{}, from_});
    while (!inside_.empty() || !linked_.empty()) {
      if (!inside_.empty())
        visit(take(inside_));
      else
        follow(take(linked_));
    }
    return std::move(tree_);
  }

 private:
  // rel: the folder's name relative to the source; place: where it is, links followed.
  struct Folder {
    fs::path rel, place;
  };

  void visit(const Folder& folder) {
    if (beforeReading_) beforeReading_(folder.place);
    for (const fs::directory_entry& entry : sortedEntries(folder.place)) {
      const Folder child{folder.rel / entry.path().filename(), folder.place / entry.path().filename()};
      std::error_code ec;
      // What a save that was cut off left is no part of the game.
      if (IsSaveSideName(entry.path().filename().string()) && !fs::is_directory(entry.symlink_status(ec)))
        continue;
      if (fs::is_symlink(entry.symlink_status(ec))) {
        addLink(child, entry);
      } else if (fs::is_directory(entry.status(ec))) {
        claimInside(child);
      } else if (fs::is_regular_file(entry.status(ec))) {
        // Pipes and devices hold no file to copy.
        tree_.files.push_back({child.rel, child.place});
      }
    }
  }

  void addLink(Folder link, const fs::directory_entry& entry) {
    std::error_code ec;
    // To nothing, round a loop or through too many links: nothing to copy, and no reason to
    // refuse the rest of the game.
    if (const fs::file_status target = fs::status(entry.path(), ec); ec || !fs::exists(target)) {
      tree_.warnings.push_back(Cp932::fromUtf8(entry.path().string()) + ": is a link that leads nowhere; it is left out");
      return;
    }
    link.place = resolved(entry.path());
    tree_.places.push_back(link.place);
    if (overlap(link.place, to_)) refuse(dest_, "a link in the source leads into the destination or holds it");
    const fs::file_status status = fs::status(link.place, ec);
    if (fs::is_directory(status)) {
      if (isLayoutFolder(link.rel))
        claimInside(link);
      else
        linked_.push_back(std::move(link));
    } else if (fs::is_regular_file(status)) {
      tree_.files.push_back({link.rel, link.place});
    }
  }

  // Folders lying in the source are claimed as they are met, before any link is followed.
  void claimInside(const Folder& folder) {
    if (claim(folder) || isLayoutFolder(folder.rel)) inside_.push_back(folder);
  }

  void follow(const Folder& link) {
    if (claim(link)) visit(link);
  }

  // True when the folder was not met before: it is copied at this path.
  bool claim(const Folder& folder) {
    auto [it, fresh] = claimed_.emplace(keyOf(folder.place), folder.rel);
    if (fresh || isLayoutFolder(folder.rel))
      tree_.folders.push_back(folder.rel);
    else
      tree_.aliases.push_back({folder.rel, it->second});
    return fresh;
  }

  static Folder take(std::deque<Folder>& queue) {
    Folder next = std::move(queue.front());
    queue.pop_front();
    return next;
  }

  std::vector<fs::directory_entry> sortedEntries(const fs::path& folder) const {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    if (ec) throw EFileError("read", folder.string(), ec.message());
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  fs::path from_, to_, dest_;
  const FolderReadHook& beforeReading_;
  std::map<FolderKey, fs::path> claimed_;
  std::deque<Folder> inside_, linked_;
  SourceTree tree_;
};

// Where a file or folder of the source goes in dest: under the name dest already has for it in
// another case, or under one dest is given by the resave itself ("Data" before a source's "data").
class DestNames {
 public:
  explicit DestNames(const fs::path& to) : to_(to) {}
  fs::path of(const fs::path& rel) {
    fs::path out = to_;
    for (const fs::path& part : rel) {
      fs::path candidate = GamePath::onDiskPath(out, part);
      out = chosen_.try_emplace(GamePath::folded(candidate.string()), candidate).first->second;
    }
    return out;
  }

 private:
  fs::path to_;
  std::map<std::string, fs::path> chosen_;
};

// The folders of dest the resave writes into.
std::vector<fs::path> destFolders(const fs::path& to, const SourceTree& tree, DestNames& names) {
  std::vector<fs::path> folders{to};
  for (const char* name : kLayoutFolders) folders.push_back(names.of(name));
  for (const fs::path& rel : tree.folders) folders.push_back(names.of(rel));
  return folders;
}

// A folder as paths compare, without a separator at its end.
fs::path trimmed(const fs::path& folder) { return folder.has_filename() ? folder : folder.parent_path(); }

// The entry of folders that is place or holds it, or none; one look-up per part of place.
template <class Folders>
auto holderOf(const fs::path& place, const Folders& folders) {
  fs::path prefix;
  for (const fs::path& part : place) {
    if (part.empty()) break;
    prefix /= part;
    if (auto it = folders.find(prefix); it != folders.end()) return it;
  }
  return folders.end();
}

// Writing through a folder of dest that is, after its links, one of the source's would change
// the source while it is read, and a failure would leave it half replaced.
void refuseFoldersReachingTheSource(const std::vector<fs::path>& folders, const SourceTree& tree, const fs::path& dest) {
  std::set<fs::path> sources;
  for (const fs::path& place : tree.places) sources.insert(trimmed(place));
  std::map<fs::path, fs::path> written;  // place, once links are followed -> the folder of dest
  for (const fs::path& folder : folders) written.emplace(trimmed(resolved(folder)), folder);
  auto refuseFolder = [&](const fs::path& folder) {
    refuse(dest, "its folder '" + folder.string() + "' leads into the source or holds it");
  };
  for (const auto& [place, folder] : written)
    if (holderOf(place, sources) != sources.end()) refuseFolder(folder);
  for (const fs::path& source : sources)
    if (auto holder = holderOf(source, written); holder != written.end()) refuseFolder(holder->second);
}

// The nearest folder that is there: dest's own, or the one above it where its making starts.
fs::path existingFolderOf(fs::path p) {
  std::error_code ec;
  while (!fs::exists(p, ec) && p.has_relative_path()) p = p.parent_path();
  return p;
}

// The folders and links a resave makes, made to last before the data set saves, and taken away
// again when the resave fails.
class MadeEntries {
 public:
  explicit MadeEntries(const fs::path& to) : folders_(existingFolderOf(to)) {}

  void ensure(const fs::path& folder) {
    const size_t before = folders_.Made().size();
    try {
      folders_.Make(folder);
    } catch (...) {
      noteFoldersFrom(before);
      throw;
    }
    noteFoldersFrom(before);
  }
  // A link at `at` to target; one already there with that target is kept, anything else there
  // fails the resave.
  void link(const fs::path& at, const fs::path& target) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(at, ec)) && fs::read_symlink(at, ec) == target) return;
    fs::create_directory_symlink(target, at, ec);
    if (ec) throw EFileError("create", at.string(), ec.message());
    made_.push_back(at);
    folders_.MadeEntryIn(at.parent_path());
  }
  // Every folder made, and every folder holding a link made, synced once.
  void sync() { folders_.Sync(); }
  // Only folders still empty go: a file someone else put there stays.
  void removeAll() {
    std::error_code ec;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ec);
    made_.clear();
  }

 private:
  void noteFoldersFrom(size_t first) {
    made_.insert(made_.end(), folders_.Made().begin() + static_cast<std::ptrdiff_t>(first), folders_.Made().end());
  }

  DurableFolders folders_;
  std::vector<fs::path> made_;
};

// Copies of the source's files that the data set did not write itself, into the same
// transaction. The map files the data set could not read are its own to copy or leave out.
void stageCopies(const SourceTree& tree, const std::vector<fs::path>& unread, DestNames& names,
                 FileTransaction& files) {
  std::set<std::string> written;
  for (const fs::path& target : files.targets()) written.insert(GamePath::folded(target.string()));
  std::set<fs::path> dataSets;
  for (const fs::path& file : unread) {
    std::error_code ec;
    dataSets.insert(fs::weakly_canonical(fs::absolute(file), ec));
  }
  for (const SourceFile& file : tree.files) {
    if (dataSets.count(file.place)) continue;
    const fs::path target = names.of(file.rel);
    if (written.insert(GamePath::folded(target.string())).second) files.stageCopy(target, file.place);
  }
}

// Each other path to a copied folder leads to the copy, relative to where it stands, so that
// the game can be moved as a whole.
void makeAliases(const SourceTree& tree, DestNames& names, MadeEntries& made) {
  for (const Alias& alias : tree.aliases) {
    const fs::path at = names.of(alias.at);
    made.link(at, resolved(names.of(alias.copyOf)).lexically_relative(resolved(at.parent_path())));
  }
}

}  // namespace

std::vector<std::string> resaveGame(const fs::path& source, const fs::path& dest,
                                    const FolderReadHook& beforeReadingFolder) {
  if (!fs::is_directory(source)) throw EFileError("open", source.string(), "not a folder");
  const fs::path from = resolved(source), to = resolved(dest);
  if (within(to, from)) refuse(dest, "the destination is the source folder or lies inside it");
  if (within(from, to)) refuse(dest, "the destination holds the source folder");
  // A save cut off in the source is finished first, so it is read wholly as saved.
  SettleGameFolder(from, GameFolderUse::Read);
  const SourceTree tree = SourceWalk(from, to, dest, beforeReadingFolder).walk();
  DeliverWarnings(nullptr, tree.warnings);
  DestNames names(to);
  const std::vector<fs::path> folders = destFolders(to, tree, names);
  refuseFoldersReachingTheSource(folders, tree, dest);

  GameFolderScope scope(from);
  TZMLZelvoAPI api;
  api.Load();
  std::vector<std::string> warnings = tree.warnings;
  const std::vector<std::string>& mapWarnings = api.GetMapTree()->GetLoadWarnings();
  warnings.insert(warnings.end(), mapWarnings.begin(), mapWarnings.end());
  const std::vector<fs::path> unread = api.GetMapTree()->GetUnreadFiles();
  MadeEntries made(to);
  try {
    for (const fs::path& folder : folders) made.ensure(folder);
    makeAliases(tree, names, made);
    made.sync();
    scope.retarget(to);
    api.SaveTogetherWith([&](FileTransaction& files) { stageCopies(tree, unread, names, files); });
  } catch (...) {
    made.removeAll();
    throw;
  }
  return warnings;
}

}  // namespace zelvo::tools
