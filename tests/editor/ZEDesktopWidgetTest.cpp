/*
 * Tests how a widget's window place is restored from and saved to an INI file, under a section
 * named by the widget's object name with Left, Top, Width, Height and State keys written with CRLF
 * ends. The fixture gives each test a temporary folder and a widget named "ZEView" at client area
 * 100, 80, 320 x 240. Its put() writes the file byte for byte, and saved() reads it back as text.
 * In the cases shown, State 2 restores the stored frame as it is, 0 opens maximised and 1 is saved
 * for a minimised window. Stored bounds are checked against frame geometry, and hostile or tiny
 * values are expected to leave a window on the desktop at no less than its layout's minimum size.
 */
#include "editor/ZEDesktopWidget.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <limits>
#include <memory>
#include <string>

#include "editor/core/ZEWindowPlace.h"
#include "platform/gui/Fonts.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

class ZEDesktopWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets are made only after this call, so it comes before the widget is created.
    Fonts::ensureGuiApplication();
    widget_ = std::make_unique<QWidget>();
    widget_->setObjectName("ZEView");
    // This client area is the normal bounds that the maximised and minimised tests expect to be
    // saved, with frame margins added.
    widget_->setGeometry(100, 80, 320, 240);
  }
  // The text is written unchanged, so each test controls the exact CRLF layout of the file.
  void put(std::string_view s) const { test::writeFile(ini(), {s.begin(), s.end()}); }
  std::string saved() const {
    std::vector<uint8_t> b = test::readFile(ini());
    return {b.begin(), b.end()};
  }
  fs::path ini() const { return dir_ / "Desktop.INI"; }

  test::TempDir dir_;
  std::unique_ptr<QWidget> widget_;
};

TEST_F(ZEDesktopWidgetTest, WithoutAFileTheWindowIsCentred) {
  // With no file, nothing marks the place as designed and the size stays 320 x 240, so
  // CentreUnlessPlaced puts the frame's centre on the centre of the available area.
  LoadWidgetPosition(*widget_, ini());
  EXPECT_FALSE(HasDesignedPosition(*widget_));
  EXPECT_EQ(widget_->size(), QSize(320, 240));
  CentreUnlessPlaced(*widget_);
  EXPECT_EQ(widget_->frameGeometry().center(), widget_->screen()->availableGeometry().center());
}

// The stored bounds are the window's outer frame, title bar and borders included.
TEST_F(ZEDesktopWidgetTest, NormalStateRestoresTheBoundsAndStaysThere) {
  put("[ZEView]\r\nLeft=40\r\nTop=50\r\nWidth=300\r\nHeight=200\r\nState=2\r\n");
  LoadWidgetPosition(*widget_, ini());
  EXPECT_TRUE(HasDesignedPosition(*widget_));
  CentreUnlessPlaced(*widget_);
  widget_->show();
  // State=2 counts as a placed window, so CentreUnlessPlaced leaves it alone and the frame lands
  // exactly at 40, 50, 300 x 200.
  EXPECT_EQ(widget_->frameGeometry(), QRect(40, 50, 300, 200));
  EXPECT_NE(widget_->geometry(), widget_->frameGeometry()) << "the platform draws a frame around the client area";
}

// With no place stored the window keeps its designed place: nothing puts it anywhere, and a
// window never opened has no place to save.
TEST_F(ZEDesktopWidgetTest, WithoutASectionAWindowIsLeftToItsDesignedPlace) {
  QWidget fresh;
  fresh.setObjectName("MapEditorForm");
  fresh.resize(320, 240);
  LoadWidgetPosition(fresh, ini());
  // A missing section leaves WA_Moved unset and the size as designed.
  EXPECT_FALSE(fresh.testAttribute(Qt::WA_Moved)) << "not put at the corner of the screen";
  EXPECT_EQ(fresh.size(), QSize(320, 240));
  // Saving a window that was never opened succeeds but writes no file.
  ASSERT_TRUE(SaveWidgetPosition(fresh, ini()));
  EXPECT_FALSE(fs::exists(ini()));
}

// A place on a screen that is gone opens the window with its whole frame, title bar first, on the
// screen there is.
TEST_F(ZEDesktopWidgetTest, APlaceOffTheScreensOpensWithTheTitleBarOnTheScreen) {
  put("[ZEView]\r\nLeft=-3000\r\nTop=-2000\r\nWidth=300\r\nHeight=200\r\nState=2\r\n");
  LoadWidgetPosition(*widget_, ini());
  widget_->show();
  const QRect area = widget_->screen()->availableGeometry();
  // A frame stored at -3000, -2000 keeps its 300 x 200 size and is moved to the top-left of the
  // available area.
  EXPECT_EQ(widget_->frameGeometry(), QRect(area.topLeft(), QSize(300, 200)));
  EXPECT_GT(widget_->geometry().top(), area.top()) << "the title bar lies above the client area";
}

TEST_F(ZEDesktopWidgetTest, BoundsWithoutStateAreAppliedButTheWindowStillCentres) {
  put("[ZEView]\r\nLeft=40\r\nTop=50\r\nWidth=300\r\nHeight=200\r\n");
  LoadWidgetPosition(*widget_, ini());
  EXPECT_FALSE(HasDesignedPosition(*widget_));
  // Without State, the bounds are set as the client area, yet the window is not counted as placed,
  // so it is centred and keeps 300 x 200.
  EXPECT_EQ(widget_->geometry(), QRect(40, 50, 300, 200));
  CentreUnlessPlaced(*widget_);
  EXPECT_EQ(widget_->size(), QSize(300, 200));
  EXPECT_EQ(widget_->frameGeometry().center(), widget_->screen()->availableGeometry().center());
}

TEST_F(ZEDesktopWidgetTest, MaximisedStateOpensMaximisedAndSavesTheNormalBounds) {
  put("[ZEView]\r\nLeft=40\r\nTop=50\r\nWidth=300\r\nHeight=200\r\nState=0\r\n");
  LoadWidgetPosition(*widget_, ini());
  EXPECT_TRUE(widget_->isMaximized());
  widget_->show();
  // Saving writes the normal bounds rather than the maximised ones: for example, Left is 100 minus
  // the left frame margin, not the file's 40.
  ASSERT_TRUE(SaveWidgetPosition(*widget_, ini()));
  // The frame around the normal client area (100, 80, 320 x 240) the fixture gave it.
  const QMargins m = widget_->windowHandle()->frameMargins();
  EXPECT_EQ(saved(), "[ZEView]\r\nLeft=" + std::to_string(100 - m.left()) + "\r\nTop=" + std::to_string(80 - m.top()) +
                         "\r\nWidth=" + std::to_string(320 + m.left() + m.right()) +
                         "\r\nHeight=" + std::to_string(240 + m.top() + m.bottom()) + "\r\nState=0\r\n");
}

TEST_F(ZEDesktopWidgetTest, MinimisedWindowSavesStateOne) {
  widget_->show();
  // A minimised window saves its normal frame bounds with State=1.
  widget_->setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(SaveWidgetPosition(*widget_, ini()));
  const QMargins m = widget_->windowHandle()->frameMargins();
  EXPECT_EQ(saved(), "[ZEView]\r\nLeft=" + std::to_string(100 - m.left()) + "\r\nTop=" + std::to_string(80 - m.top()) +
                         "\r\nWidth=" + std::to_string(320 + m.left() + m.right()) +
                         "\r\nHeight=" + std::to_string(240 + m.top() + m.bottom()) + "\r\nState=1\r\n");
}

TEST_F(ZEDesktopWidgetTest, ADialogIsNeverRestoredMinimised) {
  put("[Dialog]\r\nLeft=40\r\nTop=50\r\nWidth=300\r\nHeight=200\r\nState=1\r\n");
  QDialog dialog;
  dialog.setObjectName("Dialog");
  // State=1 in a dialog's section still opens it as a normal window at the stored bounds.
  LoadWidgetPosition(dialog, ini());
  EXPECT_FALSE(dialog.isMinimized());
  EXPECT_FALSE(dialog.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(dialog.geometry(), QRect(40, 50, 300, 200)) << "it opens where it was, as a normal window";
}

TEST_F(ZEDesktopWidgetTest, ARestoredWindowIsNeverSmallerThanItsLayoutAllows) {
  auto* layout = new QVBoxLayout(widget_.get());
  auto* button = new QPushButton("a button that needs room", widget_.get());
  button->setMinimumSize(150, 60);
  layout->addWidget(button);
  const QSize least = widget_->minimumSizeHint();
  ASSERT_GE(least.width(), 150);
  // A width and height of 0, of 1, or a negative width are each raised to at least the layout's
  // minimum size hint.
  for (const char* size : {"Width=0\r\nHeight=0", "Width=1\r\nHeight=1", "Width=-50\r\nHeight=10"}) {
    put(std::string("[ZEView]\r\nLeft=40\r\nTop=50\r\n") + size + "\r\nState=2\r\n");
    LoadWidgetPosition(*widget_, ini());
    EXPECT_GE(widget_->width(), least.width()) << size;
    EXPECT_GE(widget_->height(), least.height()) << size;
  }
}

TEST_F(ZEDesktopWidgetTest, PlaceSavedComesBackInANewWindow) {
  // Here a shown window is saved and loaded into a new widget of the same name, which comes back
  // with the same client area and not maximised.
  widget_->setGeometry(60, 70, 330, 250);
  widget_->show();
  ASSERT_TRUE(SaveWidgetPosition(*widget_, ini()));
  QWidget again;
  again.setObjectName("ZEView");
  LoadWidgetPosition(again, ini());
  again.show();
  EXPECT_EQ(again.geometry(), QRect(60, 70, 330, 250));
  EXPECT_FALSE(again.isMaximized());
}

TEST_F(ZEDesktopWidgetTest, HostileBoundsStayOnTheDesktop) {
  // Each value is at or near an int32 limit, and the window must still end inside the desktop area
  // and no wider than it.
  put("[ZEView]\r\nLeft=-2000000000\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=-5\r\nState=2\r\n");
  LoadWidgetPosition(*widget_, ini());
  const QRect area = DesktopArea();
  ASSERT_TRUE(area.isValid());
  EXPECT_TRUE(area.contains(widget_->geometry())) << widget_->geometry().x() << "," << widget_->geometry().y();
  EXPECT_LE(widget_->width(), area.width());
}

// Every key at each edge of int32, with and without a state: the window lands on the desktop
// with its title bar where a person can take it, no larger than the desktop, and no sum on the
// way overflows (the sanitizer build checks that).
TEST_F(ZEDesktopWidgetTest, HostileValuesInEveryKeyLeaveAWindowOnTheDesktop) {
  // Four values for each of four keys, with and without State, make 4 x 4 x 4 x 4 x 2 = 512 files.
  constexpr int64_t kEdges[] = {0, -1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
  const QRect area = DesktopArea();
  ASSERT_TRUE(area.isValid());
  for (const char* state : {"", "State=2\r\n"})
    for (int64_t left : kEdges)
      for (int64_t top : kEdges)
        for (int64_t width : kEdges)
          for (int64_t height : kEdges) {
            const std::string file = "[ZEView]\r\nLeft=" + std::to_string(left) + "\r\nTop=" + std::to_string(top) +
                                     "\r\nWidth=" + std::to_string(width) + "\r\nHeight=" +
                                     std::to_string(height) + "\r\n" + state;
            SCOPED_TRACE(file);
            put(file);
            // The geometry is reset before each load, so one case's result never becomes the next
            // case's start.
            widget_->setGeometry(100, 80, 320, 240);
            LoadWidgetPosition(*widget_, ini());
            const QRect frame = widget_->frameGeometry();
            // The frame is checked against a single area, the whole desktop.
            EXPECT_TRUE(ZEWindowPlace::TitleBarReachable({frame.x(), frame.y(), frame.width(), frame.height()}, 1,
                                                         {{area.x(), area.y(), area.width(), area.height()}}));
            EXPECT_LE(frame.width(), area.width());
            EXPECT_LE(frame.height(), area.height());
            // The client area keeps at least 1 x 1 even when both stored sizes are 0.
            EXPECT_GE(widget_->width(), 1);
            EXPECT_GE(widget_->height(), 1);
          }
}

TEST_F(ZEDesktopWidgetTest, SaveThatCannotWriteSaysSo) {
  // "Editor\" itself is made again when missing; a start folder that is gone is not.
  EXPECT_FALSE(SaveWidgetPosition(*widget_, dir_ / "Gone" / "Editor" / "Desktop.INI"));
  // The failed save leaves no folders behind.
  EXPECT_FALSE(fs::exists(dir_ / "Gone"));
  QWidget unnamed;
  unnamed.setGeometry(10, 20, 30, 40);
  // A widget with no object name has no section to write under, so the save fails and no file is
  // made.
  EXPECT_FALSE(SaveWidgetPosition(unnamed, ini()));
  EXPECT_FALSE(fs::exists(ini()));
}

}  // namespace
}  // namespace zelvo
