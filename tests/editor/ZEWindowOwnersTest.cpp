#include "editor/ZEWindowOwners.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "editor/ZEWindowFrame.h"
#include "input/UserInput.h"

namespace zelvo {
namespace {

namespace input = test::input;

class WindowOwnersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.setWindowTitle("owner");
    owner.resize(400, 300);
    owner.move(100, 80);
    owner.show();
  }

  // Opens the dialog modally from the owner and runs act while it is up.
  void open(QDialog& dialog, const std::function<void()>& act = {}) {
    const QWidget* shown = input::whenModalOpens([&] { dialog.exec(); }, [&](QWidget*) {
      if (act) act();
    });
    EXPECT_EQ(shown, &dialog);
  }

  TZEWindowOwners owners;
  QWidget owner;
};

TEST_F(WindowOwnersTest, AModalWindowBelongsToTheWindowItOpensOverAndOpensCentredOnIt) {
  QDialog dialog;
  dialog.resize(200, 100);
  QApplication::setActiveWindow(&owner);
  open(dialog, [&] {
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(dialog.frameGeometry().center(), owner.frameGeometry().center());
  });
}

TEST_F(WindowOwnersTest, AWindowReopensWhereItWasLeft) {
  QDialog dialog;
  dialog.resize(200, 100);
  QApplication::setActiveWindow(&owner);
  QRect first;
  open(dialog, [&] {
    dialog.move(dialog.pos() + QPoint(13, 17));
    first = dialog.frameGeometry();
  });
  owner.move(150, 120);
  open(dialog, [&] { EXPECT_EQ(dialog.frameGeometry(), first); });
}

TEST_F(WindowOwnersTest, AWindowMadeToFloatBesideItsOwnerOpensBesideIt) {
  QWidget palette(&owner, Qt::Tool);
  palette.resize(120, 200);
  SetDesignedPlace(palette, ZEDesignedPlace::BesideOwner);
  palette.show();
  EXPECT_EQ(palette.windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_EQ(palette.frameGeometry().topLeft(), owner.frameGeometry().topRight() + QPoint(1, 0));
}

// A window that floats another beside it (as the event editing window its order list) opens where
// the screen holds both side by side, the other beside it.
TEST_F(WindowOwnersTest, AWindowOpensWithRoomForTheWindowItFloatsBesideIt) {
  const QRect screen = owner.screen()->availableGeometry();
  owner.move(screen.center() - owner.rect().center());
  QDialog dialog;
  dialog.resize(screen.width() - 200, 100);
  QWidget companion(&dialog, Qt::Tool);
  companion.resize(150, 200);
  SetDesignedPlace(companion, ZEDesignedPlace::BesideOwner);
  SetCompanion(dialog, &companion);
  QApplication::setActiveWindow(&owner);
  open(dialog, [&] {
    companion.show();
    const QRect frame = dialog.frameGeometry(), beside = companion.frameGeometry();
    EXPECT_FALSE(frame.intersects(beside));
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_TRUE(screen.contains(beside));
    EXPECT_EQ(beside.top(), frame.top());
  });
}

// A window floating beside its owner is beside it again when the owner changes size, as a layout
// or a person resizes it; once moved itself, it stays where it was left.
TEST_F(WindowOwnersTest, AWindowBesideItsOwnerFollowsTheOwnersSizeUntilItIsMoved) {
  QWidget palette(&owner, Qt::Tool);
  palette.resize(120, 200);
  SetDesignedPlace(palette, ZEDesignedPlace::BesideOwner);
  palette.show();
  ASSERT_EQ(palette.frameGeometry().topLeft(), owner.frameGeometry().topRight() + QPoint(1, 0));
  owner.resize(owner.width() + 60, owner.height());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(palette.frameGeometry().topLeft(), owner.frameGeometry().topRight() + QPoint(1, 0)) << "beside it again";
  palette.move(palette.pos() + QPoint(30, 40));
  QCoreApplication::sendPostedEvents();
  const QRect left = palette.frameGeometry();
  owner.resize(owner.width() - 30, owner.height());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(palette.frameGeometry(), left) << "where it was left";
}

// "マップのプロパティ" must not be cut in its title bar: a window opens wide enough for its
// caption beside the title bar's buttons.
TEST_F(WindowOwnersTest, AWindowOpensWideEnoughForItsCaption) {
  QDialog dialog;
  dialog.setWindowTitle(QString::fromUtf8("マップのプロパティ"));
  dialog.resize(60, 40);
  QApplication::setActiveWindow(&owner);
  open(dialog, [&] {
    QFont bold = dialog.font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
    EXPECT_GE(dialog.frameGeometry().width(), caption + 3 * 20) << "the caption and three buttons";
  });
}

}  // namespace
}  // namespace zelvo
