#pragma once
// A double click on a tree's chosen item opens the item's window and nothing more. Its first click
// lands on a chosen item, which Qt takes as the start of a rename a double-click time later; that
// rename must not be waiting for the author once the window is answered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "input/UserInput.h"

namespace zelvo::test {

// `answer` closes the window the double click opens (a person takes at least a double-click time
// over it, so the rename's wait is over by then).
inline void ExpectADoubleClickOnTheChosenItemOnlyOpensItsWindow(QTreeWidget* tree, QTreeWidgetItem* item,
                                                                const std::function<void(QWidget*)>& answer) {
  ASSERT_NE(item, nullptr);
  if (!item->isSelected()) input::click(tree, item);
  ASSERT_TRUE(item->isSelected());
  const QString name = item->text(0);
  // A window made for one showing is gone once answered; only one that lives on can still be asked.
  bool opened = false;
  QPointer<QWidget> window;
  input::whenModalOpens([&](QWidget* shown) {
    opened = true;
    window = shown;
    input::letDoubleClickTimePass(tree);
    answer(shown);
  });
  input::doubleClick(tree, item);
  ASSERT_TRUE(opened) << "the double click opened no window";
  EXPECT_TRUE(window.isNull() || !window->isVisible());
  input::letDoubleClickTimePass(tree);
  EXPECT_EQ(tree->indexWidget(tree->indexFromItem(item)), nullptr) << "the node's name is open for editing";
  EXPECT_FALSE(tree->isPersistentEditorOpen(item));
  QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : tree;
  input::type(typedInto, "Z");
  input::key(typedInto, Qt::Key_Tab);
  EXPECT_EQ(item->text(0), name) << "a key after the window renamed the node";
}

}  // namespace zelvo::test
