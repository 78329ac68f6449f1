#pragma once
// The names in the folders that name look-ups ask about. A listing is trusted only while it is
// known to be current: the folder and every folder above it, up to the folder a look-up starts
// from, are watched (inotify) and no notice says one of them changed. A rename, move or removal
// of a folder forgets every listing at or below its path, so nothing follows a folder moved away.
//
// A folder that cannot be watched (no notices, the system's limit or this program's own reached,
// or a folder above it unwatched) is read again once per pass: a load or a save, or a single
// look-up made outside one. So a pass over n names costs time linear in n, hits and misses alike,
// and a name found in an earlier pass is never trusted without looking.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvo {

class FolderListings {
 public:
  // Watches are shared by all programs of a user; a program takes no more than this many. The
  // folders past them are read once per pass, and the folders of a game that hold many (Data,
  // Maps, Graphics) are asked about first.
  static constexpr size_t kMostWatches = 1024;

  FolderListings();
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  // base / parts (UTF-8 names), each part replaced by the name its folder holds for it: the part
  // itself when the folder holds it, else the first in name order of those equal to it without
  // regard to ASCII case; the part as it is when none does. A save's side files are never
  // answered for a part.
  std::filesystem::path Resolve(const std::filesystem::path& base, const std::vector<std::string>& parts);
  // Forgets every listing.
  void Clear();

  // Passes nest: the outermost begins a new one, and a fresh one forgets every listing first
  // (a game opened or read again trusts nothing it saw before, not even what notices kept).
  void BeginPass(bool fresh);
  void EndPass();

  // At most this many folders are watched (0: every folder is read as where no notices come).
  void LimitWatches(size_t most);
  // Called with the path of every folder as it is read.
  void OnRead(std::function<void(const std::string& folder)> hook);

  // A name as the look-ups compare it.
  static std::string Folded(std::string_view name);

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  struct Listing {
    // folded name -> the names on disk with that folded form, in name order
    std::unordered_map<std::string, std::set<std::string>> names;
    int watch = -1;         // -1: not watched
    uint64_t readIn = 0;    // the pass it was read in; 0: read only in part, never current
    uint64_t checkedIn = 0; // the pass its identity was last checked in, as a look-up's start
    std::optional<Identity> identity;  // none: the folder was not there
  };

  // The listing of folder, read again unless it is current. A look-up's start is trusted on its
  // watch alone only while its path still leads to the folder that was read.
  Listing& Current(const std::string& folder, bool anchored, bool start);
  Listing& Read(const std::string& folder);
  std::optional<std::string> Find(const Listing& listing, const std::string& wanted) const;
  // Applies every notice that came in since the last call.
  void TakeNotices();
  void ApplyNameChange(int watch, uint32_t mask, const std::string& name);
  void ForgetWatch(int watch);
  // Forgets the folder's listing and every listing below it.
  void Forget(const std::string& folder);
  void ReleaseWatch(int watch, const std::string& folder);

  static std::string KeyOf(const std::filesystem::path& base);
  static std::string ChildOf(const std::string& folder, const std::string& name);
  static std::optional<Identity> IdentityOf(const std::string& folder);

  int notices_ = -1;
  size_t mostWatches_;
  uint64_t pass_ = 0;
  int passDepth_ = 0;
  std::function<void(const std::string&)> onRead_;
  // Ordered by path, so the listings at and below a folder are one range.
  std::map<std::string, Listing> listings_;
  // A watch stands for a folder, which several spellings of its path may name.
  std::map<int, std::vector<std::string>> folders_;
};

}  // namespace zelvo
