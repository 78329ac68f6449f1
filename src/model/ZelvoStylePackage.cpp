#include "model/ZelvoStylePackage.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "model/RecordDepth.h"
#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/BinaryReader.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/WarningSink.h"

namespace zelvo {

void TZelvoStylePackage::Add(std::shared_ptr<IZelvoMaterialModel> item) {
  if (item) children_.add(std::move(item));
}

void TZelvoStylePackage::Insert(int32_t index, std::shared_ptr<IZelvoMaterialModel> item) {
  if (item) children_.insertInside(index, std::move(item));
}

std::shared_ptr<IZelvoMaterialModel> TZelvoStylePackage::FindByID(int32_t id) const {
  for (const auto& child : children_.items()) {
    if (child->GetID() == id) return child;
    if (child->GetKind() != MaterialKind::Folder) continue;
    if (auto folder = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child))
      if (auto found = folder->FindByID(id)) return found;
  }
  return nullptr;
}

void TZelvoStylePackage::SaveToStream(IZStream& stream) {
  BinaryWriter w(stream);
  RecordDepthGuard depth(w);
  TZelvoStyleModel::SaveToStream(stream);
  w.writeInt32(children_.count());
  for (const auto& child : children_.items()) {
    w.writeInt32(child->GetKind());
    child->SaveToStream(stream);
  }
}

void TZelvoStylePackage::LoadFromStream(IZStream& stream) {
  BinaryReader r(stream);
  RecordDepthGuard depth(r);
  TZelvoStylePackage read(-1);
  read.TZelvoStyleModel::LoadFromStream(stream);
  int32_t n = r.readCount(4 + TZelvoStyleModel::kMinRecordBytes);
  std::vector<std::shared_ptr<IZelvoMaterialModel>> children;
  children.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    int32_t kind = r.readInt32();
    if (kind == MaterialKind::Folder) {
      auto folder = std::make_shared<TZelvoStylePackage>(-1);
      folder->LoadFromStream(stream);
      children.push_back(std::move(folder));
    } else {
      auto material = std::make_shared<TZelvoStyleModel>(-1, kind);
      material->LoadFromStream(stream);
      // Written back, a kind of 1 would read as a folder: the kind that shaped it stays.
      if (material->GetKind() == MaterialKind::Folder) material->setKind(kind);
      children.push_back(std::move(material));
    }
  }
  read.children_.items() = std::move(children);
  read.SetMissingFlag(GetMissingFlag());
  read.SetNewFlag(GetNewFlag());
  *this = read;
}

namespace {

// CP932 characters, so a trail byte is never taken for a letter or for "\".
size_t charLength(const std::string& s, size_t at) {
  return Cp932::isLeadByte(static_cast<uint8_t>(s[at])) && at + 1 < s.size() ? 2 : 1;
}

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchesAt(const std::string& s, size_t at, const std::string& needle) {
  if (needle.size() > s.size() - at) return false;
  for (size_t i = 0; i < needle.size();) {
    size_t len = charLength(needle, i);
    if (len == 2) {
      if (s[at + i] != needle[i] || s[at + i + 1] != needle[i + 1]) return false;
    } else if (foldAscii(s[at + i]) != foldAscii(needle[i])) {
      return false;
    }
    i += len;
  }
  return true;
}

// s with every occurrence of needle removed, letters compared without regard to case.
std::string removeIgnoringCase(const std::string& s, const std::string& needle) {
  if (needle.empty()) return s;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (matchesAt(s, i, needle)) {
      i += needle.size();
      continue;
    }
    size_t len = charLength(s, i);
    out.append(s, i, len);
    i += len;
  }
  return out;
}

std::string withoutExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

struct DiskEntry {
  std::filesystem::path native;
  std::string name;  // CP932
  bool directory;
};

// A warning about an entry of a picture folder: its path as this system writes it, then why.
std::string warningAbout(const std::filesystem::path& native, const char* why) {
  return Cp932::fromUtf8(native.string()) + why;
}

// A directory that cannot be read lists nothing, so its children count as missing. Symbolic
// links to directories are left out: following them could loop for ever. A link that leads
// nowhere (to nothing, round in a loop, or through too many links) holds no file to be a
// material: it is left out with a warning.
std::vector<DiskEntry> listDirectory(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
  std::vector<DiskEntry> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statError;
    const bool link = it->is_symlink(statError);
    const std::filesystem::file_status status = it->status(statError);
    if (link && (statError || !std::filesystem::exists(status))) {
      warnings.push_back(warningAbout(it->path(), ": is a link that leads nowhere; it is no material"));
      continue;
    }
    const bool directory = std::filesystem::is_directory(status);
    if (link && directory) continue;
    // What a save that was cut off left beside a picture is no picture.
    if (!directory && IsSaveSideName(it->path().filename().string())) continue;
    entries.push_back({it->path(), Cp932::fromUtf8(it->path().filename().string()), directory});
  }
  std::sort(entries.begin(), entries.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.native < b.native; });
  return entries;
}

// The positions of the children by their Path, so each entry finds its matches without a walk
// over every child: a folder of n pictures is synchronised in time linear in n.
std::unordered_map<std::string, std::vector<size_t>> childrenByPath(
    const std::vector<std::shared_ptr<IZelvoMaterialModel>>& children) {
  std::unordered_map<std::string, std::vector<size_t>> byPath;
  for (size_t i = 0; i < children.size(); ++i) byPath[children[i]->GetPath()].push_back(i);
  return byPath;
}

std::shared_ptr<IZMLFactory> factoryOf(IZMLZelvoAPI* api) {
  std::shared_ptr<IZMLFactory> factory = api ? api->GetFactory() : nullptr;
  if (!factory) throw EZelvoError("material folder synchronisation needs the game's factory");
  return factory;
}

template <class T>
std::shared_ptr<T> made(std::shared_ptr<T> model) {
  if (!model) throw EZelvoError("the factory made no material");
  return model;
}

}  // namespace

bool TZelvoStylePackage::SyncWithFolder(const std::string& folder, const std::string& rootFolder, IZMLZelvoAPI* api,
                                        int32_t kind, int32_t& newCount, int32_t& missingCount) {
  std::vector<std::string> warnings;
  // Told at the end, together, even when the scan fails part-way.
  struct Deliver {
    std::vector<std::string>& warnings;
    ~Deliver() { DeliverWarnings(nullptr, warnings); }
  } deliver{warnings};
  const TSync sync{rootFolder, api, kind, newCount, missingCount, warnings};
  return SyncWithNativeFolder(RequireNativePath(folder, "read folder"), folder, 1, sync);
}

bool TZelvoStylePackage::SyncWithNativeFolder(const std::filesystem::path& native, const std::string& folder,
                                              int32_t level, const TSync& sync) {
  int32_t missing = children_.count();
  int32_t added = 0;
  for (const auto& child : children_.items()) child->SetMissingFlag(true);
  // Children appended below are not matched again: each names a different entry.
  const std::unordered_map<std::string, std::vector<size_t>> byPath = childrenByPath(children_.items());

  for (const DiskEntry& entry : listDirectory(native, sync.warnings)) {
    std::string path = folder + entry.name;
    std::string relative = removeIgnoringCase(path, sync.rootFolder);
    std::string subFolder = path + "\\";
    if (entry.directory && level >= RecordDepthGuard::kLimit) {
      // "Material.Dat" holds this folder's folders no deeper than its reader takes them; taken
      // in, the next save would write a file that no program could read again.
      sync.warnings.push_back(warningAbout(entry.native, (": lies " + std::to_string(level + 1) +
                                                          " folders deep, deeper than the materials can be "
                                                          "stored; it is left out of them").c_str()));
      continue;
    }
    bool matched = false;
    if (auto found = byPath.find(relative); found != byPath.end()) {
      for (size_t i : found->second) {
        std::shared_ptr<IZelvoMaterialModel> child = children_.items()[i];
        matched = true;
        child->SetMissingFlag(false);
        --missing;
        if (!entry.directory) continue;
        // A plain material that names a directory is not descended into.
        if (auto own = std::dynamic_pointer_cast<TZelvoStylePackage>(child))
          own->SyncWithNativeFolder(entry.native, subFolder, level + 1, sync);
        else if (auto other = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child))
          other->SyncWithFolder(subFolder, sync.rootFolder, sync.api, sync.kind, sync.newCount, sync.missingCount);
      }
    }
    if (matched || entry.name == "." || entry.name == ".." || entry.name == "CVS") continue;

    if (entry.directory) {
      std::shared_ptr<IZelvoMaterialPackage> created = made(factoryOf(sync.api)->CreateStylePackage());
      created->SetName(entry.name.c_str());
      created->SetPath(relative.c_str());
      created->SetNewFlag(true);
      children_.add(created);
      if (auto own = std::dynamic_pointer_cast<TZelvoStylePackage>(created))
        own->SyncWithNativeFolder(entry.native, subFolder, level + 1, sync);
      else
        created->SyncWithFolder(subFolder, sync.rootFolder, sync.api, sync.kind, sync.newCount, sync.missingCount);
    } else {
      std::shared_ptr<IZelvoMaterialModel> created = made(factoryOf(sync.api)->CreateStyleModel(sync.kind));
      created->SetName(withoutExtension(entry.name).c_str());
      created->SetPath(relative.c_str());
      created->SetNewFlag(true);
      children_.add(created);
    }
    ++added;
  }

  sync.missingCount += missing;
  sync.newCount += added;
  return sync.missingCount != 0 || sync.newCount != 0;
}

}  // namespace zelvo
