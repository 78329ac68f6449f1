#pragma once
// The fixed layout of a game folder: the sub-folders every game has, the rows the folder
// view shows for the open game, and which folders beside the editor are games.

#include <optional>
#include <string>
#include <vector>

namespace zelvo {

struct TZEFolderRow {
  std::string label;  // CP932
  std::string field;  // CP932
  bool editable;
};

class TZEGameFolderLayout {
 public:
  // "Maps", "Graphics", "Sounds", "Plugins", "Data", "Etc", in the order a new game makes them.
  static const std::vector<std::string>& SubFolders();
  // The folder view's six rows for the game folder (CP932, with its trailing "\"); only the
  // first, the game folder itself, cannot be typed in.
  static std::vector<TZEFolderRow> ViewRows(const std::string& gameFolder);

  // The one rule of which folders beside the editor the game list shows, and so which names a
  // new game may take: why a folder of this name (UTF-8) is not listed, as a sentence for the
  // user (UTF-8), or nothing when it is. Left out are dot-folders, names CP932 cannot hold, and
  // the editor's own folders in whatever case they were made ("Skin" holds the skins).
  static std::optional<std::string> WhyNotListed(const std::string& utf8Name);
};

}  // namespace zelvo
