#pragma once
// The whole editor program in a fresh start folder holding the bundled game and skin: the main
// window and the window set, as the program block makes them, with message boxes recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/ZEEditorProgram.h"
#include "input/UserInput.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/GamePath.h"
#include "platform/gui/MessageBox.h"
#include "support/Bytes.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"
#include "tools/SkinPictures.h"

namespace zelvo::test {

// Every item of the tree, each before its children.
inline std::vector<QTreeWidgetItem*> itemsOf(QTreeWidget& tree) {
  std::vector<QTreeWidgetItem*> items;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    items.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i));
  return items;
}

inline QTreeWidgetItem* findNode(QTreeWidget& tree, const QString& caption) {
  auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// A double click on a node or a row, sent through the platform to its window, which is shown and
// made active first as a person would see it.
inline void showForInput(QWidget& widget) {
  QWidget* window = widget.window();
  if (!window->isVisible()) window->show();
  QApplication::setActiveWindow(window);
}
inline void doubleClickNode(QTreeWidget& tree, QTreeWidgetItem* item) {
  showForInput(tree);
  input::doubleClick(&tree, item);
}
inline void doubleClickRow(QListWidget& list, int row) {
  showForInput(list);
  input::doubleClick(&list, list.item(row));
}

// A data file cut short in the middle of its records.
inline void truncateToHalf(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes = readFile(file);
  bytes.resize(bytes.size() / 2);
  writeFile(file, bytes);
}

// The bundled game and skin, made by their generators once for the test program and copied into
// each test's start folder, so every test starts on the same files without drawing them again.
inline const std::filesystem::path& bundledGameAndSkin() {
  static const TempDir made;
  static const bool written = [] {
    tools::writeDefaultGame(made.path() / "Default");
    tools::writeDefaultSkin(made.path() / "Skin" / "Default");
    return true;
  }();
  (void)written;
  return made.path();
}

class EditorProgramTest : public ::testing::Test {
 protected:
  // startFolder (UTF-8) names a folder under the temporary one to start in; empty starts there.
  explicit EditorProgramTest(const std::string& startFolder = {})
      : base(startFolder.empty() ? temp.path() : temp.path() / startFolder),
        previousFolder(std::filesystem::current_path()) {
    std::filesystem::create_directories(base);
    std::filesystem::copy(bundledGameAndSkin(), base, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(base);
    GameFolder = "Game\\";
    SkinFolder = "Skin\\Default\\";
    GamePath::clearCache();
  }
  ~EditorProgramTest() override {
    Stop();
    std::filesystem::current_path(previousFolder);
  }

  void Start() {
    program = std::make_unique<TZEEditorProgram>();
    view = &program->view;
    windows = &program->windows;
  }
  // Menu short cuts reach only the active window.
  void ShowActive() {
    view->show();
    QApplication::setActiveWindow(view);
  }
  void Stop() {
    program.reset();
    view = nullptr;
    windows = nullptr;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : boxes.shown) texts.push_back(box.text);
    return texts;
  }
  bool Showed(const std::string& part) const {
    for (const MessageBoxRequest& box : boxes.shown)
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }

  TempDir temp;
  std::filesystem::path base;
  std::filesystem::path previousFolder;
  MessageBoxRecorder boxes;
  std::unique_ptr<TZEEditorProgram> program;
  TZEView* view = nullptr;
  TZEEditorWindows* windows = nullptr;
};

}  // namespace zelvo::test
