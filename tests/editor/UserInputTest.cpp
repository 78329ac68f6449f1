// The input helper delivers as a window system does: a modal window blocks the others, a click
// makes an item current before it selects it, a double click arrives as one, keys reach the focus
// widget and its window's shortcuts, drops, the wheel and the title bar's close button reach only
// windows that are not blocked, and menus, combo boxes and scroll bars answer as they are drawn.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "input/UserInput.h"

namespace zelvo::test {
namespace {

// Records the text of the last drop it receives, so a test can tell whether a drop got through;
// setAcceptDrops is required for Qt to send it any drag events at all.
class DropTarget : public QWidget {
 public:
  DropTarget() { setAcceptDrops(true); }
  QString dropped;

 protected:
  // Accepting on enter and on move is what lets Qt go on to deliver the drop itself; without this,
  // dropEvent is never called.
  void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
  void dropEvent(QDropEvent* event) override {
    dropped = event->mimeData()->text();
    event->acceptProposedAction();
  }
};

// First every kind of input is checked with nothing blocking it, so any input that fails to arrive
// after the dialog opens fails because of the modal window.
TEST(UserInput, AModalWindowBlocksClicksKeysAndDropsToTheOthers) {
  QWidget main;
  auto* button = new QPushButton("go", &main);
  auto* field = new QLineEdit(&main);
  auto* target = new DropTarget;
  auto* layout = new QVBoxLayout(&main);
  layout->addWidget(button);
  layout->addWidget(field);
  layout->addWidget(target);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  main.resize(200, 200);
  main.show();
  QMimeData data;
  data.setText("chip");

  input::click(button);
  input::type(field, "ab");
  EXPECT_TRUE(input::drop(target, target->rect().center(), data));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(target->dropped, "chip");

  QDialog modal;
  modal.setModal(true);
  modal.show();
  // Cleared so that the check below can only see a drop made while the modal is open, not the
  // earlier "chip".
  target->dropped.clear();
  input::click(button);
  input::type(field, "c");
  // drop returns whether the drop was taken; a blocked window takes none.
  EXPECT_FALSE(input::drop(target, target->rect().center(), data));
  EXPECT_EQ(pressed, 1) << "a click on a blocked window reaches nothing";
  EXPECT_EQ(field->text(), "ab");
  EXPECT_TRUE(target->dropped.isEmpty());
}

TEST(UserInput, AClickMakesTheItemCurrentBeforeItIsSelected) {
  QTreeWidget tree;
  auto* first = new QTreeWidgetItem(&tree, {"first"});
  auto* second = new QTreeWidgetItem(&tree, {"second"});
  tree.resize(200, 200);
  tree.show();
  // For each change of the current item, whether the new current item was already selected at that
  // moment.
  std::vector<bool> selectedWhenCurrent;
  QObject::connect(&tree, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* now, QTreeWidgetItem*) {
    // A null current item (the current item being cleared) has no selection state to record, so it
    // is skipped.
    if (now) selectedWhenCurrent.push_back(now->isSelected());
  });
  int doubleClicks = 0;
  QObject::connect(&tree, &QTreeWidget::itemDoubleClicked, [&] { ++doubleClicks; });

  input::click(&tree, second);
  ASSERT_FALSE(selectedWhenCurrent.empty());
  // back() is the change made by the click on `second`, the last change before this check.
  EXPECT_FALSE(selectedWhenCurrent.back()) << "Qt makes a clicked item current before selecting it";
  EXPECT_TRUE(second->isSelected());
  // A double click is counted as exactly one double click, and it also moves the current item to
  // `first`.
  input::doubleClick(&tree, first);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(tree.currentItem(), first);
}

TEST(UserInput, KeysReachTheFocusWidgetAndTheWindowsShortcuts) {
  QWidget main;
  auto* field = new QLineEdit(&main);
  auto* other = new QLineEdit(&main);
  auto* layout = new QVBoxLayout(&main);
  layout->addWidget(field);
  layout->addWidget(other);
  auto* close = new QAction(&main);
  close->setShortcut(QKeySequence("Ctrl+W"));
  main.addAction(close);
  int closed = 0;
  QObject::connect(close, &QAction::triggered, [&] { ++closed; });
  main.show();

  // Typing the non-ASCII "村A" checks that typed text reaches the field as characters.
  input::type(field, "村A");
  input::retype(other, "x");
  // The line edit does not use Ctrl+W, so the key falls through to the window's action shortcut;
  // `other` keeps "x", and closed counts one.
  input::key(other, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "村A");
  EXPECT_EQ(other->text(), "x");
  EXPECT_EQ(closed, 1);
}

TEST(UserInput, AModalWindowIsAnsweredOnceItOpens) {
  QWidget main;
  auto* button = new QPushButton("open", &main);
  int result = -1;
  // exec() inside the click handler blocks until the dialog ends, so the answer must already be
  // registered before the click, or input::click would never return.
  QObject::connect(button, &QPushButton::clicked, [&] {
    QDialog dialog(&main);
    auto* ok = new QPushButton("ok", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    result = dialog.exec();
  });
  main.show();
  // The OK button is the dialog's only QPushButton; clicking it accepts the dialog, and exec
  // returns Accepted.
  input::whenModalOpens([](QWidget* dialog) { input::click(dialog->findChild<QPushButton*>()); });
  input::click(button);
  EXPECT_EQ(result, QDialog::Accepted);
}

// An answer that no window took fails its test and is gone: the next window is not answered by it.
TEST(UserInput, AnAnswerNeverUsedFailsItsTestAndAnswersNoLaterWindow) {
  // Set only if the discarded answer ever runs; it must still be false at the end.
  bool stale = false;
  input::whenModalOpens([&](QWidget*) { stale = true; });
  // endUnusedAnswers reports the unused answer as a nonfatal failure naming this file, and drops
  // it.
  EXPECT_NONFATAL_FAILURE(input::endUnusedAnswers(), "UserInputTest.cpp");
  QDialog later;
  QWidget* answered = nullptr;
  input::whenModalOpens([&](QWidget* window) {
    answered = window;
    window->close();
  });
  // This blocks until some answer closes the dialog; only the second answer is still waiting, so
  // that is the one that must run.
  later.exec();
  EXPECT_EQ(answered, &later);
  EXPECT_FALSE(stale);
}

// An answer given around the click that opens: the window it answered, closed after it; none when
// no window opened, and nothing left waiting. A pop-up shown by popup() is answered once it is up.
TEST(UserInput, AnAnswerAroundAClickEndsWithIt) {
  QWidget main;
  auto* modal = new QPushButton("modal", &main);
  auto* popup = new QPushButton("popup", &main);
  auto* none = new QPushButton("none", &main);
  auto* layout = new QVBoxLayout(&main);
  for (QPushButton* button : {modal, popup, none}) layout->addWidget(button);
  QDialog dialog(&main);
  QMenu menu(&main);
  QAction* entry = menu.addAction("entry");
  int chosen = 0;
  QObject::connect(entry, &QAction::triggered, [&] { ++chosen; });
  QObject::connect(modal, &QPushButton::clicked, [&] { dialog.exec(); });
  QObject::connect(popup, &QPushButton::clicked, [&] { menu.popup(popup->mapToGlobal(QPoint(0, 0))); });
  main.show();

  bool seen = false;
  // `seen` is taken inside the answer, proving that the answer runs while the dialog is up; the
  // returned pointer is the window that was answered.
  EXPECT_EQ(input::whenModalOpens([&] { input::click(modal); }, [&](QWidget*) { seen = dialog.isVisible(); }),
            &dialog);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(dialog.isVisible()) << "left open by the answer, closed after it";
  // When no window opens, the answer never runs, the call returns nullptr, and nothing is left for
  // the end-of-test check to fail on.
  EXPECT_EQ(input::whenModalOpens([&] { input::click(none); }, [](QWidget*) {}), nullptr);
  // popup() returns at once, unlike exec(), yet the answer still waits until the menu is showing.
  EXPECT_EQ(input::whenPopupOpens([&] { input::click(popup); }, [&](QMenu*) { input::choose(entry); }),
            &menu);
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(menu.isVisible());
}

// A window that refuses to close while keepOpen is set, and sums the vertical wheel deltas it
// receives, so that both the number and the direction of wheel steps can be checked.
class Closable : public QWidget {
 public:
  bool keepOpen = false;
  int wheeled = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (keepOpen) event->ignore();
    else event->accept();
  }
  void wheelEvent(QWheelEvent* event) override { wheeled += event->angleDelta().y(); }
};

TEST(UserInput, TheWheelAndTheTitleBarReachOnlyAWindowThatIsNotBlocked) {
  Closable window;
  window.resize(100, 100);
  window.show();
  // One wheel step is 120 units (15 degrees); the negative value is one step down.
  input::wheel(&window, {10, 10}, {0, -120});
  EXPECT_EQ(window.wheeled, -120);
  window.keepOpen = true;
  input::closeWindow(&window);
  EXPECT_TRUE(window.isVisible()) << "the window refused";
  window.keepOpen = false;

  QDialog modal;
  modal.setModal(true);
  modal.show();
  // While the modal dialog is up, neither the wheel nor the close request arrives: wheeled stays
  // -120, and the window stays open even though keepOpen is now false.
  input::wheel(&window, {10, 10}, {0, -120});
  input::closeWindow(&window);
  EXPECT_EQ(window.wheeled, -120);
  EXPECT_TRUE(window.isVisible());
  // Hiding the modal dialog unblocks the window, so the same close request now succeeds.
  modal.hide();
  input::closeWindow(&window);
  EXPECT_FALSE(window.isVisible());
}

TEST(UserInput, MenuBarEntriesAreReachedThroughTheirMenusAndOnlyWhenEnabled) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("File");
  QMenu* inner = file->addMenu("More");
  QAction* deep = inner->addAction("Deep");
  QAction* off = file->addAction("Off");
  off->setEnabled(false);
  window.resize(200, 200);
  window.show();
  int deepRuns = 0, offRuns = 0;
  QObject::connect(deep, &QAction::triggered, [&] { ++deepRuns; });
  QObject::connect(off, &QAction::triggered, [&] { ++offRuns; });
  // `deep` lies two menus down, so the helper must open File, then More, before it can click the
  // entry.
  input::clickMenuBarItem(window.menuBar(), deep);
  // A greyed entry is a mistake of the test, said at once, rather than a click that waits.
  EXPECT_NONFATAL_FAILURE(input::clickMenuBarItem(window.menuBar(), off), "no entry that can be clicked");
  EXPECT_EQ(deepRuns, 1);
  EXPECT_EQ(offRuns, 0);
  // Closes any menu left open so that no pop-up carries over into later tests.
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
}

TEST(UserInput, ComboBoxesAndScrollBarsAnswerTheKeysAndPartsOfAPerson) {
  QWidget window;
  auto* box = new QComboBox(&window);
  box->addItems({"a", "b", "c"});
  auto* bar = new QScrollBar(Qt::Horizontal, &window);
  bar->setRange(0, 10);
  bar->setPageStep(4);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(box);
  layout->addWidget(bar);
  window.resize(200, 100);
  window.show();
  std::vector<int> chosen;
  QObject::connect(box, &QComboBox::currentIndexChanged, [&](int index) { chosen.push_back(index); });
  input::choose(box, 2);
  input::choose(box, 1);
  // Going from 0 to 2 steps through 1, one step at a time as arrow keys do, so the signal reports
  // 1 then 2; going back to 1 is a single step.
  EXPECT_EQ(chosen, (std::vector<int>{1, 2, 1}));

  // Range 0 to 10, single step 1, page step 4: the value goes 0 → 1, then +4 → 5, then −4 → 1,
  // then −1 → 0.
  input::clickScrollBar(bar, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 1);
  input::clickScrollBar(bar, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->value(), 5);
  input::clickScrollBar(bar, QAbstractSlider::SliderPageStepSub);
  input::clickScrollBar(bar, QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(bar->value(), 0);
}

}  // namespace
}  // namespace zelvo::test
