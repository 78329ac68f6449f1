#pragma once
// The names in the folders that name look-ups ask about: each folder is read once, then kept in
// step with every change made to it, by this program or another, from the kernel's notices of
// those changes (inotify). A look-up costs the same however many names missed before it, so
// reading or writing n files of a folder costs time linear in n. A folder whose changes cannot
// be watched (no notices, the system's limit or this program's own reached) is read again
// whenever a name is not found in it.

#include <filesystem>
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
  FolderListings();
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  // The name in folder that stands for wanted: wanted itself when the folder holds it, else the
  // first in name order of those equal to it without regard to ASCII case; none when none does.
  std::optional<std::string> Match(const std::filesystem::path& folder, const std::string& wanted);
  // Forgets every listing.
  void Clear();

  // A name as the look-ups compare it.
  static std::string Folded(std::string_view name);

 private:
  struct Listing {
    // folded name -> the names on disk with that folded form, in name order
    std::unordered_map<std::string, std::set<std::string>> names;
    int watch = -1;  // -1: not watched, read again on every miss
  };

  Listing& ListingOf(const std::string& folder);
  void Read(const std::string& folder, Listing& listing);
  std::optional<std::string> Find(const Listing& listing, const std::string& wanted) const;
  // Applies every notice that came in since the last call.
  void TakeNotices();
  void ForgetWatch(int watch);

  int notices_ = -1;
  std::unordered_map<std::string, Listing> listings_;
  // A watch stands for a folder, which several spellings of its path may name.
  std::map<int, std::vector<std::string>> folders_;
};

}  // namespace zelvo
