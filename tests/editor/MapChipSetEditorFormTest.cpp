/*
 * Drives the map chip-set editor window through simulated mouse, keyboard and menu input, and
 * checks the chip-set model, the on-screen picture and the map-editor link after each step. Each
 * test starts from the same fixture: two chip sets, a skin icon strip of six solid tiles, and a
 * shown form bound to the fixture's data. Helpers turn set indices and chip cells into pointer
 * positions, so the tests depend on one chip filling 32 pixels at the default zoom. Modal dialogs
 * are handled through callbacks that run while the dialog is open.
 */
#include "editor/MapChipSetEditorForm.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "editor/ChipSetFormEvents.h"
#include "editor/DoubleClickOnChosenItem.h"
#include "editor/MapChipSetPropertyForm.h"
#include "editor/QonScrollBox.h"
#include "editor/core/ChipSetEditorFixture.h"
#include "model/ZelvoMapChipSetIDListControl.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "platform/core/Cp932.h"
#include "platform/gui/MessageBox.h"

namespace zelvo {
namespace {

using test::ChipSetFormEvents;
namespace input = test::input;

// Gives each icon tile its own solid colour, differing only in the green byte: i=0 gives
// 0xFF002000 and i=5 gives 0xFF00C000, so a sampled pixel shows which tile an icon came from.
constexpr uint32_t iconColour(int i) { return 0xFF000000u | uint32_t(0x20 * (i + 1)) << 8; }

// Stands in for the map editor and counts the calls the form makes, so tests can check how many
// reloads, repaints and new tabs one command caused.
class CountingLink : public IZEChipSetMapEditorLink {
 public:
  std::shared_ptr<IZelvoMapTreeNodeControl> GetOpenMap() override { return open; }
  // Adding the bool counts only calls that ask for a new tab.
  void ShowChipSetTab(const std::shared_ptr<IZelvoMapChipSetModel>&, bool newTab) override { tabs += newTab; }
  void LoadChipSetBitmaps() override { ++reloads; }
  void RepaintCanvas() override { ++repaints; }
  // Returned as the open map; while it is null, the form sees no map open in the map editor.
  std::shared_ptr<IZelvoMapTreeNodeControl> open;
  int tabs = 0, reloads = 0, repaints = 0;
};

class MapChipSetEditorFormTest : public ::testing::Test, public test::ChipSetEditorFixture {
 protected:
  // Set 10 is 8x8 chips and set 11 is 4x2, so choosing the second set gives a 128x64 picture at 32
  // pixels per chip. The icon strip has to be written before LoadSkin reads it, and the data has
  // to be bound before show fills the tree.
  void SetUp() override {
    ChipSetFormEvents::EnsureApplication();
    first = AddChipSet(10, 8, 8);
    first->SetName("First");
    second = AddChipSet(11, 4, 2);
    second->SetName("Second");
    // Six 16x16 tiles side by side, one per icon the tree can show.
    Bitmap icons(16 * 6, 16);
    for (int i = 0; i < 6; ++i)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) icons.setPixel(i * 16 + x, y, iconColour(i));
    WriteSkinPicture("TreeIcon.bmp", icons);
    form = std::make_unique<TMapChipSetEditorForm>();
    form->LoadSkin();
    form->setZMLZelvoAPI(data);
    form->show();
  }
  // Destroys the form before the fixture's data goes away, because the form writes its place and
  // clears the editor instance as it is destroyed.
  void TearDown() override { form.reset(); }

  // Mouse events for a tree go to its viewport, not to the tree widget itself.
  QWidget* treeView() const { return form->ChipSetTree->viewport(); }
  QPoint itemAt(int index) const {
    return form->ChipSetTree->visualItemRect(form->ChipSetTree->topLevelItem(index)).center();
  }
  QWidget* picture() const { return form->PictureScroll->qonPaintBox; }
  void chooseSet(int index) { ChipSetFormEvents::Click(treeView(), itemAt(index)); }
  // The +5 offset keeps the click inside the cell: chooseChip(3, 4) clicks at (101, 133), which is
  // column 3 and row 4 at 32 pixels per chip.
  void chooseChip(int column, int row) { ChipSetFormEvents::Click(picture(), QPoint(column * 32 + 5, row * 32 + 5)); }
  // The chip's way toggles lie on the second page of the fields.
  void showWayPage() { input::clickTab(form->FieldTabs->tabBar(), 1); }
  // Opens the window's menu by its title in the menu bar; the menu when it opened.
  QMenu* openChipSetMenu() {
    // Clicks the menu's title in the bar, as a user would; enabled states that are set when the
    // menu opens are then current.
    input::click(form->MainMenu, form->MainMenu->actionGeometry(form->ChipSetMenu->menuAction()).center());
    if (!form->ChipSetMenu->isVisible()) ADD_FAILURE() << "the chip-set menu did not open";
    // Returning null on failure lets the caller stop the test with ASSERT_NE.
    return form->ChipSetMenu->isVisible() ? form->ChipSetMenu : nullptr;
  }
  // Samples the centre of the item's icon in the given mode, which tells which strip tile the icon
  // uses.
  uint32_t iconPixel(int index, QIcon::Mode mode) const {
    const QIcon icon = form->ChipSetTree->topLevelItem(index)->icon(0);
    return icon.pixmap(16, 16, mode).toImage().pixel(8, 8);
  }

  std::unique_ptr<TMapChipSetEditorForm> form;
  std::shared_ptr<TZelvoMapChipSetModel> first, second;
  // Held for the life of each test.
  MessageBoxRecorder messages;
};

TEST_F(MapChipSetEditorFormTest, TheWindowListsTheGamesChipSetsWithTheSkinsIcons) {
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("マップチップセットエディタ"));
  EXPECT_EQ(form->objectName(), "MapChipSetEditorForm");
  // The editor is reachable as a single global instance while the form exists.
  EXPECT_EQ(TZEMapChipSetEditor::Instance(), &form->Editor());
  EXPECT_EQ(form->ChipSetMenu->title(), QString::fromUtf8("マップチップセット(&M)"));
  ASSERT_EQ(form->ChipSetTree->topLevelItemCount(), 2);
  EXPECT_EQ(form->ChipSetTree->topLevelItem(0)->text(0), "First");
  EXPECT_EQ(form->ChipSetTree->topLevelItem(1)->text(0), "Second");
  // The normal icon uses tile 0 and the selected icon uses tile 1.
  EXPECT_EQ(iconPixel(0, QIcon::Normal), iconColour(0));
  EXPECT_EQ(iconPixel(0, QIcon::Selected), iconColour(1));
  // With no set chosen, only New is on.
  EXPECT_FALSE(form->DeleteAction->isEnabled());
  EXPECT_FALSE(form->PropertyAction->isEnabled());
  EXPECT_TRUE(form->NewAction->isEnabled());
}

TEST_F(MapChipSetEditorFormTest, ClickingASetMakesItCurrentAndEmptySpaceClearsIt) {
  chooseSet(1);
  EXPECT_EQ(form->Editor().GetChipSet(), second);
  EXPECT_EQ(form->PictureScroll->BitmapWidth(), 128);
  EXPECT_EQ(form->PictureScroll->BitmapHeight(), 64);
  EXPECT_TRUE(form->DeleteAction->isEnabled());
  // A point near the bottom of the viewport lies below both items, so the click hits empty space.
  ChipSetFormEvents::Click(treeView(), QPoint(5, treeView()->height() - 3));
  EXPECT_EQ(form->Editor().GetChipSet(), nullptr);
  EXPECT_EQ(form->PictureScroll->BitmapWidth(), 0);
  EXPECT_FALSE(form->DeleteAction->isEnabled());
}

TEST_F(MapChipSetEditorFormTest, PressingOnThePictureChoosesAChipAndTheFieldsShowIt) {
  TZelvoChipAttributes chip;
  // Passability 9 sets bits 0 and 3, which the checks below expect on toggles 0 and 3.
  chip.Height = -4, chip.GroundKind = 6, chip.Passability = 9, chip.EncounterRate = 30, chip.EventID = 77;
  first->SetChip(1, 2, chip);
  chooseSet(0);
  EXPECT_TRUE(form->HeightEdit->text().isEmpty());
  EXPECT_EQ(form->GroundTypeList->currentIndex(), -1);
  // The chosen cell follows the held pointer: the release at (40, 70) gives 40/32 = 1 and 70/32 =
  // 2, so chip (1, 2), not the pressed chip (0, 0).
  ChipSetFormEvents::Press(picture(), QPoint(5, 5));
  ChipSetFormEvents::MoveHeld(picture(), QPoint(40, 70));
  ChipSetFormEvents::Release(picture(), QPoint(40, 70));
  EXPECT_EQ(form->Control().SelectedChip().X, 1);
  EXPECT_EQ(form->Control().SelectedChip().Y, 2);
  EXPECT_EQ(form->HeightEdit->text(), "-4");
  EXPECT_EQ(form->GroundTypeList->currentText(), QString::fromUtf8("線路"));
  EXPECT_EQ(form->EncounterEdit->text(), "30");
  EXPECT_EQ(form->EventIDEdit->text(), "77");
  EXPECT_TRUE(form->PassButtons[0]->isChecked());
  EXPECT_FALSE(form->PassButtons[1]->isChecked());
  EXPECT_FALSE(form->PassButtons[2]->isChecked());
  EXPECT_TRUE(form->PassButtons[3]->isChecked());
  // Moving after the release chooses nothing.
  ChipSetFormEvents::Mouse(picture(), QEvent::MouseMove, QPoint(5, 5));
  EXPECT_EQ(form->Control().SelectedChip().X, 1);
}

TEST_F(MapChipSetEditorFormTest, TypingInTheFieldsWritesTheChosenChip) {
  chooseSet(0);
  chooseChip(3, 4);
  ChipSetFormEvents::SelectAllAndType(form->HeightEdit, "12");
  // Only the accepted prefix reaches the model, so the rate becomes 5.
  ChipSetFormEvents::SelectAllAndType(form->EncounterEdit, "5x");  // "5" is written, "5x" is not
  ChipSetFormEvents::SelectAllAndType(form->EventIDEdit, "-9");
  const TZelvoChipAttributes chip = first->GetChip(3, 4);
  EXPECT_EQ(chip.Height, 12);
  EXPECT_EQ(chip.EncounterRate, 5);
  EXPECT_EQ(chip.EventID, -9);
  // The neighbouring cell stays untouched, so each field writes only the chosen chip.
  EXPECT_EQ(first->GetChip(3, 3), TZelvoChipAttributes{});
}

TEST_F(MapChipSetEditorFormTest, TheGroundListAndTheWayTogglesWriteTheChosenChip) {
  chooseSet(0);
  chooseChip(2, 0);
  // Starting from a fresh chip, two presses end on entry 2, so the list index is what gets written
  // as the ground kind.
  ChipSetFormEvents::Key(form->GroundTypeList, Qt::Key_Down);
  ChipSetFormEvents::Key(form->GroundTypeList, Qt::Key_Down);
  EXPECT_EQ(first->GetChip(2, 0).GroundKind, 2);
  showWayPage();
  ChipSetFormEvents::Click(form->PassButtons[1]);
  ChipSetFormEvents::Click(form->PassButtons[2]);
  EXPECT_EQ(first->GetChip(2, 0).Passability, PassBits::Down | PassBits::Left);
  // All-ways writes every bit, 15, and checks all four toggles.
  ChipSetFormEvents::Click(form->AllWaysButton);
  EXPECT_EQ(first->GetChip(2, 0).Passability, 15);
  for (QPushButton* toggle : form->PassButtons) EXPECT_TRUE(toggle->isChecked());
  ChipSetFormEvents::Click(form->NoWayButton);
  EXPECT_EQ(first->GetChip(2, 0).Passability, 0);
  for (QPushButton* toggle : form->PassButtons) EXPECT_FALSE(toggle->isChecked());
}

TEST_F(MapChipSetEditorFormTest, WithoutAChosenChipTheFieldsWriteNothingAndStayEmpty) {
  chooseSet(0);
  // No chip has been chosen yet, so every edit below has to leave all 64 cells at their defaults.
  ChipSetFormEvents::Type(form->HeightEdit, "7");
  showWayPage();
  ChipSetFormEvents::Click(form->PassButtons[0]);
  // The toggle does not stay checked when there is no chip to write to.
  EXPECT_FALSE(form->PassButtons[0]->isChecked());
  ChipSetFormEvents::Click(form->AllWaysButton);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(first->GetChip(x, y), TZelvoChipAttributes{});
}

// Chip (1, 1) covers pixels 32 to 63 on both axes. The outline is one pixel wide and inverts the
// black picture to white, so the interior (33, 33) and the cells next to it, (64, 32) and (31,
// 32), stay black.
TEST_F(MapChipSetEditorFormTest, TheChosenChipIsOutlinedByInvertingThePicture) {
  chooseSet(0);
  chooseChip(1, 1);
  const QImage shot = picture()->grab().toImage();
  const auto rgb = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(rgb(32, 32), 0xFFFFFFu);
  EXPECT_EQ(rgb(63, 32), 0xFFFFFFu);
  EXPECT_EQ(rgb(32, 63), 0xFFFFFFu);
  EXPECT_EQ(rgb(63, 63), 0xFFFFFFu);
  EXPECT_EQ(rgb(40, 32), 0xFFFFFFu);
  EXPECT_EQ(rgb(33, 33), 0u);
  EXPECT_EQ(rgb(64, 32), 0u);
  EXPECT_EQ(rgb(31, 32), 0u);
}

TEST_F(MapChipSetEditorFormTest, AtTwiceTheZoomTheChipUnderThePointerIsChosenAndOutlined) {
  chooseSet(0);
  // Power 32 doubles the chip size to 64 pixels, so the 8-chip set becomes 512 pixels wide. The
  // click at (100, 70) then falls in cell (100/64, 70/64) = (1, 1), and its outline runs from 64
  // to 127.
  form->PictureScroll->SetPower(32);
  // The zoom keeps the middle in view; the picture's top-left is scrolled back into view.
  form->PictureScroll->ScrollTo(TQonScrollAxis::Horizontal, 0);
  form->PictureScroll->ScrollTo(TQonScrollAxis::Vertical, 0);
  ChipSetFormEvents::Click(picture(), QPoint(100, 70));
  EXPECT_EQ(form->Control().SelectedChip(), (ZelvoCommonTypes::TPoint{1, 1}));
  EXPECT_EQ(form->PictureScroll->Geometry().ZoomedWidth(), 512);
  const QImage shot = picture()->grab().toImage();
  // The checks below read pixels up to x and y = 128, so a smaller grab would make them
  // meaningless.
  ASSERT_GE(shot.width(), 129);
  ASSERT_GE(shot.height(), 129);
  EXPECT_EQ(shot.pixel(64, 64) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(shot.pixel(127, 127) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(shot.pixel(128, 64) & 0xFFFFFFu, 0u);
  EXPECT_EQ(shot.pixel(65, 65) & 0xFFFFFFu, 0u);
}

TEST_F(MapChipSetEditorFormTest, TheViewButtonsLayTheirOverlay) {
  chooseSet(0);
  auto* heightButton = form->ViewBar->widgetForAction(form->HeightViewAction);
  ASSERT_NE(heightButton, nullptr);
  ChipSetFormEvents::Click(heightButton);
  // Views is a bit mask. After the ground button it holds only cvGroundType, so the buttons
  // replace each other rather than adding up.
  EXPECT_EQ(form->Control().Views(), uint32_t(cvHeight));
  // The height overlay changes the composed image away from plain black at (2, 2); the normal view
  // gives that black pixel back.
  EXPECT_NE(form->Control().Composed().GetPixel(2, 2), 0xFF000000u);
  ChipSetFormEvents::Click(form->ViewBar->widgetForAction(form->GroundTypeViewAction));
  EXPECT_EQ(form->Control().Views(), uint32_t(cvGroundType));
  ChipSetFormEvents::Click(form->ViewBar->widgetForAction(form->NormalViewAction));
  EXPECT_EQ(form->Control().Views(), uint32_t(cvNone));
  EXPECT_EQ(form->Control().Composed().GetPixel(2, 2), 0xFF000000u);
}

TEST_F(MapChipSetEditorFormTest, NewAndDeleteCommandsChangeTheListAndTheNodes) {
  // The id is read before New, so the set New creates must take exactly this id.
  const int32_t next = data->ids->PeekID();
  input::choose(form->NewAction);
  ASSERT_EQ(form->ChipSetTree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->GetChipSetList()->GetItem(2)->GetID(), next);
  chooseSet(2);
  input::choose(form->DeleteAction);
  EXPECT_TRUE(tree->GetChipSetList()->GetItem(2)->GetDeleted());
  // A deleted set shows tile 5, and the Delete command switches to undoing the deletion.
  EXPECT_EQ(iconPixel(2, QIcon::Normal), iconColour(5));
  EXPECT_EQ(form->DeleteAction->text(), QString::fromUtf8("チップセットの削除を取り消し(&U)"));
  // Choosing the command a second time undoes the deletion and restores tile 0 and the original
  // text.
  input::choose(form->DeleteAction);
  EXPECT_FALSE(tree->GetChipSetList()->GetItem(2)->GetDeleted());
  EXPECT_EQ(iconPixel(2, QIcon::Normal), iconColour(0));
  EXPECT_EQ(form->DeleteAction->text(), QString::fromUtf8("チップセットをを削除(&D))"));
}

TEST_F(MapChipSetEditorFormTest, EditingANodesTextRenamesItsSet) {
  chooseSet(1);
  // F2 starts the tree's in-place editor, which shows up as a child line edit.
  ChipSetFormEvents::Key(form->ChipSetTree, Qt::Key_F2);
  auto* editor = form->ChipSetTree->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  ChipSetFormEvents::SelectAllAndType(editor, QString::fromUtf8("洞窟"));
  ChipSetFormEvents::Key(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits an edit through its event queue
  // The model keeps names in Cp932, so the typed UTF-8 text is compared after the same conversion.
  EXPECT_EQ(std::string(second->GetName()), Cp932::fromUtf8("洞窟"));
  EXPECT_EQ(form->ChipSetTree->topLevelItem(1)->text(0), QString::fromUtf8("洞窟"));
}

TEST_F(MapChipSetEditorFormTest, ADoubleClickOpensThePropertiesAndOkAppliesThem) {
  CountingLink link;
  form->SetMapEditorLink(&link);
  // The callback runs while the modal dialog is open. The reject fallback makes sure the dialog's
  // loop ends even if OK did not close it, so the test cannot hang.
  input::whenModalOpens([this](QWidget* modal) {
    TMapChipSetPropertyForm* dialog = form->PropertyForm();
    ASSERT_EQ(modal, dialog);
    EXPECT_EQ(dialog->WidthEdit->text(), "8");
    ChipSetFormEvents::SelectAllAndType(dialog->NameEdit, "Renamed");
    ChipSetFormEvents::SelectAllAndType(dialog->WidthEdit, "5");
    ChipSetFormEvents::Click(dialog->OkButton);
    if (dialog->isVisible()) dialog->reject();
  });
  ChipSetFormEvents::DoubleClick(treeView(), itemAt(0));
  EXPECT_EQ(first->GetWidth(), 5);
  EXPECT_EQ(std::string(first->GetName()), "Renamed");
  EXPECT_EQ(form->ChipSetTree->topLevelItem(0)->text(0), "Renamed");
  // The new width of 5 chips gives a 160-pixel picture. The link is told once to reload bitmaps
  // and once to repaint.
  EXPECT_EQ(form->PictureScroll->BitmapWidth(), 160);
  EXPECT_EQ(link.reloads, 1);
  EXPECT_EQ(link.repaints, 1);
}

TEST_F(MapChipSetEditorFormTest, ADoubleClickOnTheChosenSetOpensItsPropertiesWithoutARename) {
  // The callback cancels the properties. Because the name is unchanged afterwards, the double
  // click did not also start an in-place rename.
  test::ExpectADoubleClickOnTheChosenItemOnlyOpensItsWindow(
      form->ChipSetTree, form->ChipSetTree->topLevelItem(0),
      [this](QWidget*) { input::click(form->PropertyForm()->CancelButton); });
  EXPECT_EQ(std::string(first->GetName()), "First");
}

TEST_F(MapChipSetEditorFormTest, CancelInThePropertiesChangesNothing) {
  chooseSet(0);
  input::whenModalOpens([this](QWidget* modal) {
    TMapChipSetPropertyForm* dialog = form->PropertyForm();
    ASSERT_EQ(modal, dialog);
    ChipSetFormEvents::SelectAllAndType(dialog->WidthEdit, "3");
    ChipSetFormEvents::Click(dialog->CancelButton);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "Cancel left the properties open";
      dialog->reject();
    }
  });
  // Choosing the command opens the same dialog as a double click; after Cancel it is hidden and
  // the width is still 8.
  input::choose(form->PropertyAction);
  EXPECT_FALSE(form->PropertyForm()->isVisible());
  EXPECT_EQ(first->GetWidth(), 8);
}

TEST_F(MapChipSetEditorFormTest, UseAddsTheSetToTheMapOpenInTheMapEditor) {
  CountingLink link;
  form->SetMapEditorLink(&link);
  chooseSet(1);
  // With no map open the command is off.
  ASSERT_NE(openChipSetMenu(), nullptr);
  EXPECT_FALSE(form->UseAction->isEnabled());
  input::key(form->ChipSetMenu, Qt::Key_Escape);
  // Gives the link an open map: a new node with a fresh map, added under the tree's root.
  auto node = std::make_shared<TZelvoMapTreeNodeControl>(30, data.get());
  tree->GetRootNode()->AddTopLevelNode(node);
  node->NewMap();
  link.open = node;
  ASSERT_NE(openChipSetMenu(), nullptr);
  ASSERT_TRUE(form->UseAction->isEnabled());
  input::clickMenuItem(form->ChipSetMenu, form->UseAction);
  EXPECT_EQ(node->GetMap()->GetChipSetIDList()->GetCount(), 1);
  // Using set 11 appends its id to the open map's list and asks the link for one new tab.
  EXPECT_EQ(node->GetMap()->GetChipSetIDList()->GetID(0), 11);
  EXPECT_EQ(link.tabs, 1);
}

TEST_F(MapChipSetEditorFormTest, ClosingEmptiesThePictureAndShowingAgainRebuildsTheTree) {
  chooseSet(0);
  // Escape while the tree has focus closes the window, and closing empties the picture and its
  // area.
  input::key(form->ChipSetTree, Qt::Key_Escape);  // closes the window, as from the keyboard
  ASSERT_FALSE(form->isVisible());
  EXPECT_EQ(form->Control().AreaWidth(), 0);
  EXPECT_EQ(form->Control().Picture().Width(), 0);
  // The set is added while the window is hidden; showing the window again has to pick it up and
  // leave no set chosen.
  AddChipSet(12, 2, 2);
  form->show();
  EXPECT_EQ(form->ChipSetTree->topLevelItemCount(), 3);
  EXPECT_EQ(form->Editor().GetChipSet(), nullptr);
}

TEST_F(MapChipSetEditorFormTest, TheWindowsPlaceIsSavedWhenItGoes) {
  // The folder must exist beforehand, because the place is written to Desktop.INI inside it as the
  // form is destroyed.
  std::filesystem::create_directories(base_ / "Editor");
  form.reset();
  std::ifstream in(base_ / "Editor" / "Desktop.INI");
  const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The section is named after the form's object name.
  EXPECT_NE(ini.find("[MapChipSetEditorForm]"), std::string::npos);
  EXPECT_EQ(TZEMapChipSetEditor::Instance(), nullptr);
}

}  // namespace
}  // namespace zelvo
