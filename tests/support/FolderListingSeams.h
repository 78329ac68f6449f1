#pragma once
// The name look-ups' folder listings as a machine without notices has them, and the reads of
// each folder counted, while one of these lives.

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/FolderListings.h"
#include "platform/core/GamePath.h"

namespace zelvo::test {

// No folder is watched: every listing is as current as the pass it was read in.
class NoFolderNotices {
 public:
  NoFolderNotices() { GamePath::listings().LimitWatches(0); }
  ~NoFolderNotices() { GamePath::listings().LimitWatches(FolderListings::kMostWatches); }
  NoFolderNotices(const NoFolderNotices&) = delete;
  NoFolderNotices& operator=(const NoFolderNotices&) = delete;
};

class FolderReads {
 public:
  FolderReads() {
    GamePath::listings().OnRead([this](const std::string& folder) { ++reads_[folder]; });
  }
  ~FolderReads() { GamePath::listings().OnRead({}); }
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  int of(const std::filesystem::path& folder) const {
    auto it = reads_.find(folder.string());
    return it == reads_.end() ? 0 : it->second;
  }
  // The folder read most often, and how often.
  std::pair<std::string, int> most() const {
    std::pair<std::string, int> top{"", 0};
    for (const auto& [folder, count] : reads_)
      if (count > top.second) top = {folder, count};
    return top;
  }
  void reset() { reads_.clear(); }

 private:
  std::map<std::string, int> reads_;
};

}  // namespace zelvo::test
