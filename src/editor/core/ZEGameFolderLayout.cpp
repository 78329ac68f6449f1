/*
 * Fixed names for a game folder: the sub-folders a game has, the rows of the folder view, and the
 * single rule deciding which folders count as games. Rejection messages are built in UTF-8, while
 * the view rows are converted to CP932.
 */
#include "editor/core/ZEGameFolderLayout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Cp932.h"

namespace zelvo {

namespace {

// In lower case; a folder's name is compared without regard to case.
constexpr std::array<std::string_view, 6> kEditorsOwn = {"mapeditor", "skin", "cvs", "manual", "editor",
                                                         "zeeventeditor"};

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

const std::vector<std::string>& TZEGameFolderLayout::SubFolders() {
  // The list is built once, on the first call.
  static const std::vector<std::string> folders{"Maps", "Graphics", "Sounds", "Plugins", "Data", "Etc"};
  return folders;
}

std::vector<TZEFolderRow> TZEGameFolderLayout::ViewRows(const std::string& gameFolder) {
  // The labels are converted to CP932 so they match the encoding of the field values.
  auto sj = [](const char* utf8) { return Cp932::fromUtf8(utf8); };
  return {
      {sj("ゲームフォルダ"), gameFolder, false}, {sj("マップフォルダ"), "Maps\\", true},
      {sj("画像フォルダ"), "Graphics\\", true},  {sj("音楽フォルダ"), "Sounds\\", true},
      {sj("データフォルダ"), "Data\\", true},    {sj("プラグインフォルダ"), "Plugins\\", true},
  };
}

std::optional<std::string> TZEGameFolderLayout::WhyNotListed(const std::string& utf8Name) {
  // The checks run in order, and the first that applies gives the message: ".Skin" gets the dot
  // message, not the editor-folder one.
  if (utf8Name.empty()) return std::string("名前のないフォルダはゲームの一覧に出ません。");
  if (utf8Name.front() == '.')
    return "「" + utf8Name + "」のように「.」で始まる名前のフォルダは、ゲームの一覧に出ません。";
  // Lowering first means "Skin" and "SKIN" both match "skin".
  if (std::find(kEditorsOwn.begin(), kEditorsOwn.end(), lowered(utf8Name)) != kEditorsOwn.end())
    return "「" + utf8Name + "」はエディタが使うフォルダの名前です（大文字と小文字は区別されません）。";
  if (!Cp932::holds(utf8Name))
    return "「" + utf8Name + "」にはゲームのデータに書けない文字があります。";
  return std::nullopt;
}

}  // namespace zelvo
