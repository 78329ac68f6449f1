#include "editor/core/ZelvoGameFactory.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "editor/core/ZEGameFolderLayout.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/DurableFolders.h"
#include "platform/core/GamePath.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/UnfinishedSave.h"

namespace fs = std::filesystem;

namespace zelvo {

namespace {

// Puts GameFolder back however the creation ends.
class GameFolderRestorer {
 public:
  GameFolderRestorer() : saved_(GameFolder) {}
  ~GameFolderRestorer() { GameFolder = saved_; }
  GameFolderRestorer(const GameFolderRestorer&) = delete;
  GameFolderRestorer& operator=(const GameFolderRestorer&) = delete;

 private:
  std::string saved_;
};

bool existsOnDisk(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found || (ec && ec != std::errc::no_such_file_or_directory);
}

// A hidden sibling no game uses, where the new game is put together.
std::string stagingName(const std::string& name) {
  for (int n = 0;; ++n) {
    std::string candidate = ".~" + name + ".new" + (n ? std::to_string(n) : std::string());
    if (!existsOnDisk(RequireNativePath(GameBaseDir + candidate))) return candidate;
  }
}

void removeQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Plain files and real folders only: a link is never followed out of the template, a file already
// there is never replaced, and what a cut-off save left in the template is no picture. Any failure
// throws, so the creation as a whole fails.
void copyPictures(const fs::path& from, const fs::path& to, DurableFolders& folders, FileTransaction& files) {
  std::error_code ec;
  if (fs::symlink_status(from, ec).type() != fs::file_type::directory) return;
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::file_status status = entry.symlink_status();
    const fs::path target = to / entry.path().filename();
    if (fs::is_directory(status)) {
      folders.Make(target);
      copyPictures(entry.path(), target, folders, files);
    } else if (fs::is_regular_file(status) && !IsSaveSideName(entry.path().filename().string()) &&
               !existsOnDisk(target)) {
      files.stageCopy(target, entry.path());
    }
  }
}

// The game folder and every folder in it are made here, to last, before the data set saves into
// it: the data set's save never makes a game folder itself.
void buildGame(const std::string& staging, const fs::path& base) {
  const fs::path folder = RequireNativePath(GameBaseDir + staging, "create");
  DurableFolders folders(base);
  folders.Make(folder);
  for (const std::string& sub : TZEGameFolderLayout::SubFolders()) folders.Make(folder / sub);
  GameFolderRestorer restore;
  GameFolder = TZelvoGameFactory::kTemplateFolder;
  // A save of the template cut off there is finished, so the copy is never half of it.
  SettleGameFolder(RequireNativePath(GameBaseDir + TZelvoGameFactory::kTemplateFolder),
                   GameFolderUse::Read);
  TZMLZelvoAPI api;
  api.Load();
  GameFolder = staging + "\\";
  api.Save();
  FileTransaction pictures;
  copyPictures(RequireNativePath(GameBaseDir + TZelvoGameFactory::kTemplateFolder) / "Graphics", folder / "Graphics",
               folders, pictures);
  folders.Sync();
  pictures.commit();
}

// The new game's name is an entry of the start folder, which is synced so that it lasts.
void syncPlaced(const fs::path& base) {
  DurableFolders placed(base);
  placed.MadeEntryIn(base);
  placed.Sync();
}

}  // namespace

bool TZelvoGameFactory::IsValidGameName(const std::string& name) {
  return IsFolderName(name) && !TZEGameFolderLayout::WhyNotListed(Cp932::toUtf8(name));
}

bool TZelvoGameFactory::IsFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Windows drops a trailing dot or space from a folder name, so the folder would not be the game.
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return false;
  const std::vector<std::string> parts = GamePath::split(name);
  if (parts.size() != 1 || parts.front() != name) return false;
  for (unsigned char c : Cp932::toUtf8(name))
    if (c < 0x20 || c == 0x7F || std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return Cp932::fromUtf8(Cp932::toUtf8(name)) == name;
}

bool TZelvoGameFactory::CreateGame(const std::string& name) const {
  if (!IsValidGameName(name)) return false;
  GamePath::clearCache();
  const fs::path target = RequireNativePath(GameBaseDir + name, "create");
  if (existsOnDisk(target)) return false;
  const std::string staging = stagingName(name);
  const fs::path stagingPath = RequireNativePath(GameBaseDir + staging, "create");
  const fs::path base = target.parent_path();
  try {
    buildGame(staging, base);
    GamePath::clearCache();
    if (existsOnDisk(RequireNativePath(GameBaseDir + name))) throw fs::filesystem_error("taken", target, std::error_code());
    fs::rename(stagingPath, target);
  } catch (const std::exception&) {
    removeQuietly(stagingPath);
    GamePath::clearCache();
    return false;
  }
  try {
    syncPlaced(base);
  } catch (const std::exception&) {
    // Made by this creation alone a moment ago; a game that may not survive is no game made.
    removeQuietly(target);
    GamePath::clearCache();
    return false;
  }
  GamePath::clearCache();
  return true;
}

}  // namespace zelvo
