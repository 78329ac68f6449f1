#include "player/GameFolderChoice.h"

#include <optional>

#include "model/EtcStringStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/GamePath.h"

namespace zelvo {

namespace {

// The game the editor last opened, with its folder; none when there is no such file or it names
// no folder below the start folder.
std::optional<GameFolderChoice> readGamePathFile(const std::filesystem::path& base) {
  const std::optional<std::filesystem::path> file = GamePath::find(base, kGamePathFile);
  std::optional<std::string> text = file ? TEtcStringStream::ReadFile(*file) : std::nullopt;
  if (!text) return std::nullopt;
  std::optional<std::filesystem::path> folder = GamePath::find(base, *text);
  if (!folder) return std::nullopt;
  if (!text->empty() && !GamePath::endsInSeparator(*text)) *text += '\\';
  return GameFolderChoice{*text, GameFolderChoice::Source::GamePathFile, std::move(folder)};
}

}  // namespace

GameFolderChoice ChooseGameFolder(const std::filesystem::path& gameBaseDir) {
  std::optional<std::filesystem::path> game = GamePath::find(gameBaseDir, kPlayerGameFolder);
  std::error_code ec;
  if (game && std::filesystem::is_directory(*game, ec))
    return {kPlayerGameFolder, GameFolderChoice::Source::GameFolder, std::move(game)};
  if (std::optional<GameFolderChoice> edited = readGamePathFile(gameBaseDir)) return *std::move(edited);
  return {kDefaultGameFolder, GameFolderChoice::Source::Default, GamePath::find(gameBaseDir, kDefaultGameFolder)};
}

}  // namespace zelvo
