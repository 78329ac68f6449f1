/*
 * Tests for ZESkinView against skin folders built in a temporary directory. SetUp makes three
 * skins, each holding every file in kSkinFiles plus a 32×32 icon of its own colour, then removes
 * Empty.bmp from Broken. It also registers three reloaders that record their names in calls_. The
 * global SkinFolder is saved and set to Default, and TearDown restores it and resets FileFaults. A
 * skin lacking any listed file is left off the list. OK changes SkinFolder, runs the reloaders in
 * order and writes Skin.ini. Cancel, or OK with nothing selected, leaves all three alone.
 */
#include "editor/ZESkinView.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageWriter>
#include <QListWidget>
#include <QPushButton>

#include "input/UserInput.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/AtomicFile.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Fonts.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Returns the file's raw bytes as a string, so comparisons see the exact \r\n line ends.
std::string text(const fs::path& p) {
  std::vector<uint8_t> b = test::readFile(p);
  return {b.begin(), b.end()};
}

class ZESkinViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::ensureGuiApplication();
    // SkinFolder is global state the view changes; saving it here and restoring it in TearDown
    // keeps one test's choice from leaking into the next.
    saved_ = SkinFolder;
    SkinFolder = "Skin\\Default\\";
    makeSkin("Default", Qt::gray);
    makeSkin("Blue", Qt::blue);
    makeSkin("Broken", Qt::red);
    // Broken now lacks one required file, so it never appears in the list, though it can still be
    // the stored skin (see the second view below).
    fs::remove(base_ / "Skin" / "Broken" / "Empty.bmp");
    // The order given here is the order the tests expect the calls in: map editor, chip-set
    // editor, layer window.
    settings_.SetReloaders({[this] { calls_.push_back("map editor"); }, [this] { calls_.push_back("chip-set editor"); },
                            [this] { calls_.push_back("layer window"); }});
  }
  void TearDown() override {
    SkinFolder = saved_;
    FileFaults::reset();
  }

  void makeSkin(const std::string& name, Qt::GlobalColor colour) const {
    const fs::path folder = base_ / "Skin" / name;
    fs::create_directories(folder);
    // One byte per file is enough, since only the files' presence decides whether a skin is
    // listed.
    for (std::string_view file : kSkinFiles) test::writeFile(folder / std::string(file), {'x'});
    // Each skin's icon gets a distinct solid colour, so a pixel read from a list row shows which
    // folder's icon it carries.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(colour);
    QImageWriter writer(QString::fromStdString((folder / "BigIcon.ico").string()), "ico");
    // A failed write ends only makeSkin, because ASSERT in a void helper returns from the helper,
    // not from the test.
    ASSERT_TRUE(writer.write(icon)) << writer.errorString().toStdString();
  }
  // The state a dialog must leave when it does nothing: folder still Default, no reloader run, no
  // Skin.ini created.
  void expectNothingChanged() const {
    EXPECT_EQ(SkinFolder, "Skin\\Default\\");
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(fs::exists(base_ / "Skin" / "Skin.ini"));
  }
  QStringList captions(const ZESkinView& view) const {
    QStringList out;
    for (int i = 0; i < view.SkinList()->count(); ++i) out << view.SkinList()->item(i)->text();
    return out;
  }

  test::TempDir base_;
  // Declared after base_ because members are built in declaration order and this one needs
  // base_.path().
  ZESkinSettings settings_{base_.path()};
  std::vector<std::string> calls_;
  std::string saved_;
};

TEST_F(ZESkinViewTest, MakingTheDialogStartsWithTheStoredSkin) {
  // The stored value "Blue\" becomes SkinFolder "Skin\Blue\", and the view applies it on
  // construction, running all three reloaders.
  test::writeFile(base_ / "Skin" / "Skin.ini", test::Bytes().text("[Main]\r\nFolder=Blue\\\r\n"));
  ZESkinView view(settings_);
  EXPECT_EQ(SkinFolder, "Skin\\Blue\\");
  EXPECT_EQ(calls_, (std::vector<std::string>{"map editor", "chip-set editor", "layer window"}));
  SkinFolder = "Skin\\Default\\";
  // A stored skin with a missing file is still adopted as SkinFolder, but no reloader runs for it.
  test::writeFile(base_ / "Skin" / "Skin.ini", test::Bytes().text("[Main]\r\nFolder=Broken\\\r\n"));
  calls_.clear();
  ZESkinView second(settings_);
  EXPECT_EQ(SkinFolder, "Skin\\Broken\\");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ZESkinViewTest, ShowsTheValidSkinsWithTheirIconsAndTheCurrentSelected) {
  ZESkinView view(settings_);
  // Clears whatever construction recorded, so later checks see only what the dialog itself
  // triggers.
  calls_.clear();
  view.show();
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("外観の設定"));
  // Sorted by name, with Broken left out because of its missing file.
  EXPECT_EQ(captions(view), (QStringList{"Blue", "Default"}));
  ASSERT_NE(view.SkinList()->currentItem(), nullptr);
  EXPECT_EQ(view.SkinList()->currentItem()->text(), "Default");
  const QImage icon = view.SkinList()->item(0)->icon().pixmap(32, 32).toImage();
  ASSERT_FALSE(icon.isNull());
  // Row 0 is Blue, so its icon's centre pixel must be blue.
  EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::blue));
  EXPECT_EQ(view.OkButton()->text(), QString::fromUtf8("OK(&O)"));
  EXPECT_EQ(view.CancelButton()->text(), QString::fromUtf8("キャンセル(&C)"));
}

// An icon found by its name and then put aside for a pipe, before the list reads it, leaves its
// skin listed without an icon; the list never waits for a writer.
TEST_F(ZESkinViewTest, ASkinWhoseIconBecameAPipeIsListedWithoutAnIcon) {
  ZESkinView view(settings_);
  test::PipeSwappedIn swap(base_ / "Skin" / "Blue" / "BigIcon.ico");
  view.show();
  // Confirms the swap took effect while listing, so the null icon comes from the pipe, not from a
  // missing file.
  EXPECT_TRUE(swap.Swapped());
  EXPECT_EQ(captions(view), (QStringList{"Blue", "Default"}));
  EXPECT_TRUE(view.SkinList()->item(0)->icon().isNull());
  EXPECT_FALSE(view.SkinList()->item(1)->icon().isNull());
}

TEST_F(ZESkinViewTest, OkAppliesTheSelectedSkinAndRemembersIt) {
  ZESkinView view(settings_);
  calls_.clear();
  view.show();
  test::input::click(view.SkinList(), view.SkinList()->item(0));
  test::input::click(view.OkButton());
  EXPECT_EQ(view.result(), QDialog::Accepted);
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(SkinFolder, "Skin\\Blue\\");
  EXPECT_EQ(calls_, (std::vector<std::string>{"map editor", "chip-set editor", "layer window"}));
  // Exact bytes, CRLF line ends included, with "Blue\" as the stored value.
  EXPECT_EQ(text(base_ / "Skin" / "Skin.ini"), "[Main]\r\nFolder=Blue\\\r\n");
}

TEST_F(ZESkinViewTest, OkWithNothingSelectedDoesNothing) {
  ZESkinView view(settings_);
  calls_.clear();
  view.show();
  QListWidget* list = view.SkinList();
  // Precondition: the current skin starts both current and selected, so clearing it below leaves
  // no selection at all.
  ASSERT_TRUE(list->currentItem() && list->currentItem()->isSelected());
  // Control and a click take the selection off the item.
  test::input::click(list->viewport(), list->visualItemRect(list->currentItem()).center(), Qt::LeftButton,
                     Qt::ControlModifier);
  ASSERT_TRUE(list->selectedItems().isEmpty());
  test::input::click(view.OkButton());
  // The dialog stays open, since OK with no selection does not accept it.
  EXPECT_TRUE(view.isVisible());
  expectNothingChanged();
}

TEST_F(ZESkinViewTest, CancelChangesNothing) {
  ZESkinView view(settings_);
  calls_.clear();
  view.show();
  test::input::click(view.SkinList(), view.SkinList()->item(0));
  test::input::click(view.CancelButton());
  EXPECT_EQ(view.result(), QDialog::Rejected);
  expectNothingChanged();
}

TEST_F(ZESkinViewTest, EveryShowingListsAfresh) {
  ZESkinView view(settings_);
  calls_.clear();
  view.show();
  view.hide();
  // Blue loses a required file and the current folder becomes an unlisted skin; the next showing
  // must reflect both.
  fs::remove(base_ / "Skin" / "Blue" / "Number.bmp");
  SkinFolder = "Skin\\Broken\\";
  view.show();
  EXPECT_EQ(captions(view), (QStringList{"Default"}));
  // No current row, because the current folder names Broken, which is not listed.
  EXPECT_EQ(view.SkinList()->currentItem(), nullptr);
}

TEST_F(ZESkinViewTest, FailedRememberingIsShown) {
  MessageBoxRecorder boxes;
  ZESkinView view(settings_);
  calls_.clear();
  view.show();
  test::input::click(view.SkinList(), view.SkinList()->item(0));
  // Arms a write fault so storing Skin.ini fails. SkinFolder still switches, one error box
  // appears, and no partial Skin.ini is left.
  FileFaults::failWriteNumber(1);
  test::input::click(view.OkButton());
  EXPECT_EQ(SkinFolder, "Skin\\Blue\\");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Error);
  EXPECT_FALSE(fs::exists(base_ / "Skin" / "Skin.ini"));
}

}  // namespace
}  // namespace zelvo
