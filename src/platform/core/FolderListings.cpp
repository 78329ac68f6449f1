#include "platform/core/FolderListings.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/core/SaveSideNames.h"

namespace zelvo {
namespace {

// What changes a folder's names, and what ends its watch.
constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

// The paths of the listings below folder begin with this.
std::string belowOf(const std::string& folder) { return folder == "/" ? folder : folder + "/"; }

}  // namespace

FolderListings::FolderListings()
    : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), mostWatches_(kMostWatches) {}

FolderListings::~FolderListings() {
  if (notices_ >= 0) ::close(notices_);
}

std::string FolderListings::Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::filesystem::path FolderListings::Resolve(const std::filesystem::path& base, const std::vector<std::string>& parts) {
  TakeNotices();
  if (passDepth_ == 0) ++pass_;
  std::filesystem::path out = base;
  std::string folder = KeyOf(base);
  // Whether every folder from the start down to this one is watched: only then do notices
  // vouch for a listing read in an earlier pass.
  bool anchored = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty()) {
      out /= part;
      continue;
    }
    const Listing& listing = Current(folder, anchored, i == 0);
    anchored = anchored && listing.watch >= 0;
    const std::string name = Find(listing, part).value_or(part);
    out /= name;
    folder = ChildOf(folder, name);
  }
  return out;
}

void FolderListings::Clear() {
  if (notices_ >= 0)
    for (const auto& [watch, folders] : folders_) ::inotify_rm_watch(notices_, watch);
  folders_.clear();
  listings_.clear();
}

void FolderListings::BeginPass(bool fresh) {
  if (passDepth_++ > 0) return;
  ++pass_;
  if (fresh) Clear();
}

void FolderListings::EndPass() {
  if (passDepth_ > 0) --passDepth_;
}

void FolderListings::LimitWatches(size_t most) {
  mostWatches_ = most;
  // Watches already taken would go on vouching for their folders.
  Clear();
}

void FolderListings::OnRead(std::function<void(const std::string& folder)> hook) { onRead_ = std::move(hook); }

FolderListings::Listing& FolderListings::Current(const std::string& folder, bool anchored, bool start) {
  auto it = listings_.find(folder);
  if (it == listings_.end()) return Read(folder);
  Listing& listing = it->second;
  if (listing.readIn == pass_) return listing;
  if (!anchored || listing.watch < 0) return Read(folder);
  // Nothing above the start is watched: a folder moved in its place is known by its identity.
  if (start && listing.checkedIn != pass_) {
    if (IdentityOf(folder) != listing.identity) return Read(folder);
    listing.checkedIn = pass_;
  }
  return listing;
}

FolderListings::Listing& FolderListings::Read(const std::string& folder) {
  // The listings below were read under this one: they may stand for folders since moved away.
  Forget(folder);
  Listing& listing = listings_[folder];
  listing.readIn = listing.checkedIn = pass_;
  if (onRead_) onRead_(folder);
  // Watched before it is read: a change made while it is read comes as a notice after it, and
  // applying the notices in order ends in the folder as it is, whatever the read saw of it.
  if (notices_ >= 0 && folders_.size() < mostWatches_) {
    const int watch = ::inotify_add_watch(notices_, folder.c_str(), kNameChanges | kFolderGone | IN_ONLYDIR);
    if (watch >= 0) {
      listing.watch = watch;
      std::vector<std::string>& named = folders_[watch];
      if (std::find(named.begin(), named.end(), folder) == named.end()) named.push_back(folder);
    }
  }
  listing.identity = IdentityOf(folder);
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // A folder that is not there (or cannot be opened) holds no names: that is what was seen.
  if (ec) return listing;
  for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsSaveSideName(name)) listing.names[Folded(name)].insert(std::move(name));
  }
  if (ec) {
    // A listing read only in part is never trusted: it is read again at the next look-up.
    if (listing.watch >= 0) ReleaseWatch(listing.watch, folder);
    listing.watch = -1;
    listing.readIn = 0;
  }
  return listing;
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
      } else if (!folders_.count(notice->wd)) {
        // A watch already given up.
      } else if (notice->mask & (kFolderGone | IN_IGNORED)) {
        // The path no longer leads to the folder that was watched.
        ForgetWatch(notice->wd);
      } else if (notice->len > 0 && (notice->mask & kNameChanges)) {
        ApplyNameChange(notice->wd, notice->mask, notice->name);
      }
    }
  }
}

void FolderListings::ApplyNameChange(int watch, uint32_t mask, const std::string& name) {
  // Copied: forgetting what lies below may give up spellings of this very watch (a link to it).
  const std::vector<std::string> folders = folders_.at(watch);
  const std::string folded = Folded(name);
  const bool side = IsSaveSideName(name);
  for (const std::string& folder : folders) {
    // Whatever stood at the name, and everything listed below it, is another thing now.
    Forget(ChildOf(folder, name));
    auto listing = listings_.find(folder);
    if (listing == listings_.end() || side) continue;
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
      listing->second.names[folded].insert(name);
    } else if (auto names = listing->second.names.find(folded); names != listing->second.names.end()) {
      names->second.erase(name);
      if (names->second.empty()) listing->second.names.erase(names);
    }
  }
}

void FolderListings::ForgetWatch(int watch) {
  auto it = folders_.find(watch);
  if (it == folders_.end()) return;
  const std::vector<std::string> folders = it->second;
  for (const std::string& folder : folders) Forget(folder);
}

void FolderListings::Forget(const std::string& folder) {
  auto drop = [this](std::map<std::string, Listing>::iterator it) {
    if (it->second.watch >= 0) ReleaseWatch(it->second.watch, it->first);
    return listings_.erase(it);
  };
  if (auto it = listings_.find(folder); it != listings_.end()) drop(it);
  const std::string below = belowOf(folder);
  for (auto it = listings_.lower_bound(below); it != listings_.end() && it->first.starts_with(below);) it = drop(it);
}

void FolderListings::ReleaseWatch(int watch, const std::string& folder) {
  auto it = folders_.find(watch);
  if (it == folders_.end()) return;
  std::vector<std::string>& named = it->second;
  named.erase(std::remove(named.begin(), named.end(), folder), named.end());
  if (!named.empty()) return;
  folders_.erase(it);
  // Gone already when the kernel said so; otherwise no longer wanted.
  if (notices_ >= 0) ::inotify_rm_watch(notices_, watch);
}

std::string FolderListings::KeyOf(const std::filesystem::path& base) {
  // Not normalised: the listing is read at this very path, and ".." after a link leads elsewhere.
  std::string key = base.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  if (key.empty() || key == ".") return ".";
  // Spelled as a walk from the current folder spells it, so both meet in one listing.
  return key.front() == '/' || key.starts_with("./") ? key : "./" + key;
}

std::string FolderListings::ChildOf(const std::string& folder, const std::string& name) {
  return belowOf(folder) + name;
}

std::optional<FolderListings::Identity> FolderListings::IdentityOf(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino};
}

}  // namespace zelvo
