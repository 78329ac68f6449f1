#include "platform/core/FolderListings.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace zelvo {
namespace {

// What changes a folder's names, and what ends its watch.
constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

// Watches are shared by all programs of a user; a program takes no more than this many. The
// folders past them are read again on each miss, which costs little where names are few, and
// the folders of a game that hold many (Data, Maps, Graphics) are asked about first.
constexpr size_t kMostWatches = 1024;

}  // namespace

FolderListings::FolderListings() : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderListings::~FolderListings() {
  if (notices_ >= 0) ::close(notices_);
}

std::string FolderListings::Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::string> FolderListings::Match(const std::filesystem::path& folder, const std::string& wanted) {
  TakeNotices();
  const std::string key = folder.string();
  Listing& listing = ListingOf(key);
  if (std::optional<std::string> found = Find(listing, wanted)) return found;
  if (listing.watch >= 0) return std::nullopt;
  Read(key, listing);
  return Find(listing, wanted);
}

void FolderListings::Clear() {
  if (notices_ >= 0)
    for (const auto& [watch, folders] : folders_) ::inotify_rm_watch(notices_, watch);
  folders_.clear();
  listings_.clear();
}

FolderListings::Listing& FolderListings::ListingOf(const std::string& folder) {
  auto [it, fresh] = listings_.try_emplace(folder);
  if (fresh) Read(folder, it->second);
  return it->second;
}

void FolderListings::Read(const std::string& folder, Listing& listing) {
  // Watched before it is read: a change made while it is read comes as a notice after it, and
  // applying the notices in order ends in the folder as it is, whatever the read saw of it.
  if (listing.watch < 0 && notices_ >= 0 && folders_.size() < kMostWatches) {
    const int watch = ::inotify_add_watch(notices_, folder.c_str(), kNameChanges | kFolderGone | IN_ONLYDIR);
    if (watch >= 0) {
      listing.watch = watch;
      std::vector<std::string>& named = folders_[watch];
      if (std::find(named.begin(), named.end(), folder) == named.end()) named.push_back(folder);
    }
  }
  listing.names.clear();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    listing.names[Folded(name)].insert(std::move(name));
  }
  if (!ec || listing.watch < 0) return;
  // A listing read only in part is not to be trusted: it is read again on the next miss.
  std::vector<std::string>& named = folders_[listing.watch];
  named.erase(std::remove(named.begin(), named.end(), folder), named.end());
  if (named.empty()) {
    folders_.erase(listing.watch);
    ::inotify_rm_watch(notices_, listing.watch);
  }
  listing.watch = -1;
}

std::optional<std::string> FolderListings::Find(const Listing& listing, const std::string& wanted) const {
  auto it = listing.names.find(Folded(wanted));
  if (it == listing.names.end() || it->second.empty()) return std::nullopt;
  if (it->second.count(wanted)) return wanted;
  return *it->second.begin();
}

void FolderListings::TakeNotices() {
  if (notices_ < 0) return;
  alignas(inotify_event) char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(notices_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
      if (notice->mask & IN_Q_OVERFLOW) {
        // Notices were lost: every folder is read again when next asked about.
        Clear();
        continue;
      }
      auto watched = folders_.find(notice->wd);
      if (watched == folders_.end()) continue;
      if (notice->mask & (kFolderGone | IN_IGNORED)) {
        // The name no longer leads to the folder that was watched.
        ForgetWatch(notice->wd);
        continue;
      }
      if (notice->len == 0 || !(notice->mask & kNameChanges)) continue;
      const std::string name(notice->name);
      const std::string folded = Folded(name);
      for (const std::string& folder : watched->second) {
        auto listing = listings_.find(folder);
        if (listing == listings_.end()) continue;
        if (notice->mask & (IN_CREATE | IN_MOVED_TO)) {
          listing->second.names[folded].insert(name);
        } else if (auto names = listing->second.names.find(folded); names != listing->second.names.end()) {
          names->second.erase(name);
          if (names->second.empty()) listing->second.names.erase(names);
        }
      }
    }
  }
}

void FolderListings::ForgetWatch(int watch) {
  auto it = folders_.find(watch);
  if (it == folders_.end()) return;
  for (const std::string& folder : it->second) listings_.erase(folder);
  folders_.erase(it);
  // Gone already when the kernel said so; otherwise no longer wanted.
  ::inotify_rm_watch(notices_, watch);
}

}  // namespace zelvo
