// The map editor window's chip tools, driven with real mouse events on its canvas and palette.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QIcon>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "editor/MapChipSetEditorForm.h"

#include "editor/core/ZESkinPictures.h"
#include "platform/gui/Bitmap.h"
#include <QCheckBox>

#include "MapEditorFormFixture.h"

namespace zelvo::test {
namespace {

using Tools = MapEditorFormTest;

// GamePathPrefix() is read afresh at each check, so after GameFolder changes the second equality
// compares against the new prefix; the find on "Other\\Graphics\\" pins that the folder really
// moved rather than both sides agreeing on a stale path.
TEST_F(Tools, PicturesComeFromTheGameOpenWhenTheWindowIsShown) {
  // The window is made once at start-up; the game open when it is shown may be another.
  EXPECT_EQ(form->Pictures().GraphicsFolder(), GamePathPrefix() + "Graphics\\");
  // Closing first makes the later show() a fresh showing, which is when the window takes up the
  // data set it was handed.
  input::closeWindow(form.get());
  GameFolder = "Other\\";
  // The mediator hands the data set over before every showing.
  form->setZMLZelvoAPI(game);
  form->show();
  EXPECT_EQ(form->Pictures().GraphicsFolder(), GamePathPrefix() + "Graphics\\");
  EXPECT_NE(form->Pictures().GraphicsFolder().find("Other\\Graphics\\"), std::string::npos);
}

// The fixture's town map is 8 by 8 cells at 32 pixels a cell, so both canvases are 256 pixels
// wide; the map uses the chip sets plain and other, and plain's tab is chosen first.
TEST_F(Tools, OpeningShowsTheFirstMapItsTabsAndTheSizes) {
  EXPECT_EQ(engine().GetMap(), town);
  EXPECT_EQ(form->MapScroll()->BitmapWidth(), 256);
  EXPECT_EQ(form->MapScroll()->BitmapHeight(), 256);
  ASSERT_EQ(form->MapChipSetTabView()->count(), 2);
  EXPECT_EQ(form->MapChipSetTabView()->tabText(0), "plain");
  EXPECT_EQ(engine().GetChipSet(), plain);
  EXPECT_EQ(form->ChipScroll()->BitmapWidth(), 256);
  EXPECT_EQ(form->MapTreeView()->topLevelItem(0)->text(0), "town");
  EXPECT_EQ(form->MapTreeView()->topLevelItem(0)->child(0)->text(0), "house");
  // Only the unit suffix is checked, so the size figure itself may change with the fixture's data.
  EXPECT_TRUE(form->SizeLabel()->text().endsWith(" KByte"));
  EXPECT_TRUE(messages.shown.empty());
}

// This window is built with no data set and its own settings file, and setZMLZelvoAPI is never
// called on it, so its showing raises exactly one message.
TEST_F(Tools, AWindowShownWithoutItsDataSetWarns) {
  TMapEditorForm bare(nullptr, dir_.path() / "Bare.INI");
  bare.show();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "内部エラー setZMLZelvoAPIを実行していません");
}

// The held pointer visits only (0,0), (2,0) and (2,2); the stroke also fills the cells between
// consecutive positions, which is why (1,0) and (2,1) are drawn while (1,1), off the path, is not.
TEST_F(Tools, APencilStrokeIsOneUndoStepAndUndoRestoresEveryCell) {
  pickChip(2, 1);
  // The cell is copied before drawing so the undo can be checked against its earlier chip set.
  const TZelvoMapCell before = at(2, 2);
  press(cell(0, 0));
  moveHeld(cell(2, 0));
  moveHeld(cell(2, 2));
  release(cell(2, 2));
  EXPECT_EQ(steps(), 1);
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}})
    EXPECT_TRUE(isPen(at(x, y), plain->GetID(), 2, 1)) << x << "," << y;
  EXPECT_FALSE(isPen(at(1, 1), plain->GetID(), 2, 1));
  // The tooltip shows how many steps the button would undo; after the undo the same count moves to
  // the redo button.
  EXPECT_EQ(form->UndoButton()->toolTip(), "1");
  EXPECT_TRUE(form->UndoButton()->isEnabled());
  EXPECT_FALSE(form->RedoButton()->isEnabled());

  input::choose(form->UndoButton());
  EXPECT_EQ(at(2, 2).ChipSetID, before.ChipSetID);
  EXPECT_FALSE(isPen(at(0, 0), plain->GetID(), 2, 1));
  EXPECT_FALSE(form->UndoButton()->isEnabled());
  EXPECT_EQ(form->RedoButton()->toolTip(), "1");
  input::choose(form->RedoButton());
  EXPECT_TRUE(isPen(at(2, 2), plain->GetID(), 2, 1));
}

TEST_F(Tools, TheLineToolDrawsOnTheSecondClickAndARightClickCancelsTheFirst) {
  pickChip(1, 0);
  chooseTool(TZEMapEditor::ToolLine);
  click(cell(0, 3));
  EXPECT_EQ(form->ToolStep(), 1);
  // Where the right click lands does not matter; it only drops the pending first point.
  click(cell(5, 5), Qt::RightButton);
  EXPECT_EQ(form->ToolStep(), 0);
  EXPECT_EQ(steps(), 0);
  EXPECT_FALSE(isPen(at(0, 3), plain->GetID(), 1, 0)) << "a first click draws nothing";

  click(cell(0, 3));
  click(cell(4, 3));
  EXPECT_EQ(steps(), 1);
  // Both end points are drawn: five cells from x = 0 to x = 4, and nothing past the second click
  // at (5,3).
  for (int x = 0; x <= 4; ++x) EXPECT_TRUE(isPen(at(x, 3), plain->GetID(), 1, 0)) << x;
  EXPECT_FALSE(isPen(at(5, 3), plain->GetID(), 1, 0));
}

// Each case names a tool, the cells it must draw between corners (1,1) and (3,3), and cells it
// must leave alone.
struct ShapeCase {
  int tool;
  std::vector<std::pair<int, int>> drawn, untouched;
};

TEST_F(Tools, RectanglesAndFillsMakeTheirShapeWithOneStep) {
  const std::vector<ShapeCase> cases = {
      {TZEMapEditor::ToolRect, {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 1}}, {{2, 2}, {4, 4}}},
      {TZEMapEditor::ToolFillRect, {{1, 1}, {2, 2}, {3, 3}}, {{0, 0}, {4, 4}}},
  };
  pickChip(3, 3);
  for (const ShapeCase& c : cases) {
    input::choose(form->UndoButton());  // back to a clean layer between cases
    // The count is read after the undo, so the check counts only the step the shape itself adds.
    const int before = done();
    chooseTool(c.tool);
    click(cell(1, 1));
    click(cell(3, 3));
    EXPECT_EQ(done(), before + 1) << c.tool;
    for (auto [x, y] : c.drawn) EXPECT_TRUE(isPen(at(x, y), plain->GetID(), 3, 3)) << c.tool << ": " << x << "," << y;
    for (auto [x, y] : c.untouched) EXPECT_FALSE(isPen(at(x, y), plain->GetID(), 3, 3)) << c.tool << ": " << x << "," << y;
  }
  input::choose(form->UndoButton());
  // With the filled rectangle undone the layer is uniform again, so a flood fill from (6,6)
  // reaches both corners of the 8 by 8 map.
  chooseTool(TZEMapEditor::ToolFill);
  click(cell(6, 6));
  EXPECT_TRUE(isPen(at(0, 0), plain->GetID(), 3, 3));
  EXPECT_TRUE(isPen(at(7, 7), plain->GetID(), 3, 3));
}

TEST_F(Tools, CopyAndPasteTakesThreeClicksAndARightClickStepsBack) {
  pickChip(4, 0);
  press(cell(0, 0));
  release(cell(0, 0));  // one marked cell to copy
  ASSERT_EQ(steps(), 1);
  chooseTool(TZEMapEditor::ToolCopy);
  // The first click anchors the region and the second closes it, here two cells wide from (0,0) to
  // (1,0); a right click from step 2 returns to step 1 so the corner can be chosen again.
  click(cell(0, 0));
  EXPECT_EQ(form->ToolStep(), 1);
  click(cell(1, 0));
  EXPECT_EQ(form->ToolStep(), 2);
  EXPECT_EQ(engine().CopySize().X, 2);
  click(cell(1, 1), Qt::RightButton);
  EXPECT_EQ(form->ToolStep(), 1);
  click(cell(1, 0));
  EXPECT_EQ(steps(), 1) << "copying records nothing";
  // The block is centred on the pointer: 2 x 1 cells round the pointer at (5, 5) go to (4, 5).
  click(QPoint(5 * 32 + 16, 5 * 32 + 16));
  EXPECT_EQ(steps(), 2);
  EXPECT_EQ(form->ToolStep(), 0);
  EXPECT_TRUE(isPen(at(4, 5), plain->GetID(), 4, 0));
  EXPECT_FALSE(isPen(at(5, 5), plain->GetID(), 4, 0));
  EXPECT_EQ(engine().CopySize().X, 0) << "the buffer is emptied after the paste";
}

TEST_F(Tools, AFaintLayerRefusesEveryPress) {
  // At opacity 79 the layer counts as too faint to edit, so each press in any mode is refused with
  // a message.
  layer()->SetEditorOpacity(79);
  pickChip(1, 1);
  // Mode 6 is the event mode, as ModeButton(6) being checked in that mode shows later; each of the
  // three clicks adds one refusal message.
  for (int mode : {0, 1, 6}) {
    chooseMode(mode);
    click(cell(2, 2));
  }
  EXPECT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, "このレイヤは不透明度が低いので編集できません");
  EXPECT_EQ(steps(), 0);
  EXPECT_FALSE(isPen(at(2, 2), plain->GetID(), 1, 1));
}

TEST_F(Tools, TheRightButtonPicksACellAndTheEraserShowsWhenItIsNothing) {
  pickChip(5, 2);
  click(cell(1, 1));
  pickChip(0, 0);
  click(cell(2, 2));
  // A right press copies the cell under the pointer into the pen; since (1,1) holds chip (5,2),
  // the pen turns on and the eraser stays up.
  press(cell(1, 1), Qt::RightButton);
  EXPECT_EQ(engine().GetPenOn(), 1);
  EXPECT_TRUE(isPen(engine().GetPen(), plain->GetID(), 5, 2));
  EXPECT_FALSE(form->EraserButton()->isChecked());
  release(cell(1, 1), Qt::RightButton);

  // The eraser switches the pen off, and pressing it again does not toggle it back; only picking a
  // chip from the palette releases it.
  input::choose(form->EraserButton());
  EXPECT_EQ(engine().GetPenOn(), 0);
  input::choose(form->EraserButton());
  EXPECT_TRUE(form->EraserButton()->isChecked()) << "a second press leaves it down";
  pickChip(0, 0);
  EXPECT_FALSE(form->EraserButton()->isChecked());
  EXPECT_EQ(engine().GetPenOn(), 1);
}

TEST_F(Tools, HeightEditTakesMinus15To15AndTheEraserMeansNoHeight) {
  // The height page is page 1 of the stacked pages.
  chooseMode(TZEMapEditor::ModeHeight);
  EXPECT_EQ(form->Pages()->currentIndex(), 1);
  // Typed a key at a time: the 1 is taken, the 6 that would make 16 is not.
  input::retype(form->HeightEdit(), "16");
  EXPECT_EQ(form->HeightBar()->value(), -1);
  EXPECT_EQ(engine().GetValue(), 1);
  input::retype(form->HeightEdit(), "-15");
  EXPECT_EQ(form->HeightBar()->value(), 15);
  EXPECT_EQ(engine().GetValue(), -15);
  // From the left end (-15) twelve steps to the right.
  input::key(form->HeightBar(), Qt::Key_Home);
  for (int i = 0; i < 12; ++i) input::key(form->HeightBar(), Qt::Key_Right);
  ASSERT_EQ(form->HeightBar()->value(), -3);
  EXPECT_EQ(form->HeightEdit()->text(), "3");
  EXPECT_EQ(engine().GetValue(), 3);
  click(cell(2, 2));
  EXPECT_EQ(at(2, 2).Height, 3);
  // 0x7FFF is the value the eraser sets in height mode, which the test name calls no height.
  input::choose(form->EraserButton());
  EXPECT_EQ(engine().GetValue(), 0x7FFF);
}

TEST_F(Tools, PagesSetTheValueFromTheirControls) {
  chooseMode(TZEMapEditor::ModePassability);
  // The direction buttons add bits: button 0 gives 1 and button 3 gives 8, so 9; all ways sets all
  // four bits, 15, and no way clears them.
  input::click(form->DirectionButton(0));
  input::click(form->DirectionButton(3));
  EXPECT_EQ(engine().GetValue(), 1 + 8);
  input::click(form->AllWaysButton());
  EXPECT_EQ(engine().GetValue(), 15);
  input::click(form->NoWayButton());
  EXPECT_EQ(engine().GetValue(), 0);
  chooseMode(TZEMapEditor::ModeEncounter);
  // Home takes the encounter slider to 0, so forty steps right give 40, passed straight to the
  // value.
  input::key(form->EnemyBar(), Qt::Key_Home);
  for (int i = 0; i < 40; ++i) input::key(form->EnemyBar(), Qt::Key_Right);
  ASSERT_EQ(form->EnemyBar()->value(), 40);
  EXPECT_EQ(engine().GetValue(), 40);
  // Switching to ground type sets the value to 0 and switching to event mode sets it to -1,
  // whatever the previous page held.
  chooseMode(TZEMapEditor::ModeGroundType);
  EXPECT_EQ(engine().GetValue(), 0);
  chooseMode(TZEMapEditor::ModeEvent);
  EXPECT_EQ(engine().GetValue(), -1);
  EXPECT_EQ(engine().GetMode(), TZEMapEditor::ModeEvent);
  EXPECT_TRUE(form->ModeButton(6)->isChecked());
}

TEST_F(Tools, ZoomPositionOneShowsHalfSizeAndClicksMeetTheCellsThere) {
  // At the leftmost zoom position cells are 16 pixels, so pixel (52, 36) divides to cell (3,2);
  // the rightmost position gives a Power of 48.
  input::key(form->TrackBar1(), Qt::Key_Home);
  EXPECT_EQ(form->MapScroll()->Power(), 8);
  pickChip(1, 2);
  click(QPoint(16 * 3 + 4, 16 * 2 + 4));
  EXPECT_TRUE(isPen(at(3, 2), plain->GetID(), 1, 2));
  input::key(form->TrackBar1(), Qt::Key_End);
  EXPECT_EQ(form->MapScroll()->Power(), 48);
}

TEST_F(Tools, TheLineGuideInvertsThePixelsBetweenTheTwoCentres) {
  chooseTool(TZEMapEditor::ToolLine);
  // The reference image is taken before the first click so it holds no guide at all.
  const QImage plainCanvas = rendered();
  click(cell(0, 1));
  hover(cell(4, 1));
  const QImage guided = rendered();
  const QPoint middle = cell(2, 1);
  // Only the colour bits are compared, since inversion applies to the RGB part and the alpha is
  // masked off by 0xFFFFFF.
  EXPECT_EQ(guided.pixel(middle) & 0xFFFFFF, ~plainCanvas.pixel(middle) & 0xFFFFFF);
  const QPoint away = cell(2, 4);
  EXPECT_EQ(guided.pixel(away), plainCanvas.pixel(away));
  click(cell(4, 1), Qt::RightButton);
  EXPECT_EQ(rendered().pixel(middle), plainCanvas.pixel(middle)) << "cancelling takes the guide away";
}

TEST_F(Tools, ClosingHalfwayThroughAToolLeavesTheMapAsItWas) {
  pickChip(1, 1);
  chooseTool(TZEMapEditor::ToolLine);
  const auto before = at(3, 3);
  click(cell(0, 0));
  input::closeWindow(form.get());
  EXPECT_EQ(form->ToolStep(), 0);
  // The engine has let go of the map once the window closes, so the cell is read from town's own
  // data.
  EXPECT_EQ(town->GetMap()->GetFloor(0)->GetCell(3, 3).ChipSetID, before.ChipSetID);
  EXPECT_EQ(engine().GetMap(), nullptr);
  EXPECT_EQ(steps(), 0);
}

}  // namespace
}  // namespace zelvo::test

namespace zelvo::test {
namespace {

using ChipSetTabs = MapEditorFormTest;

TEST_F(ChipSetTabs, AddingAndStoppingChipSetsChangesTheTabsAndTheMapsList) {
  // The list pointer is kept and re-read after each action, so its counts follow the map's list as
  // the tabs change it.
  auto ids = engine().GetCurrentMap()->GetChipSetIDList();
  input::clickTab(form->MapChipSetTabView(), 0, Qt::RightButton);
  input::choose(form->StopChipSetAction());
  EXPECT_EQ(ids->GetCount(), 1);
  ASSERT_EQ(form->MapChipSetTabView()->count(), 1);
  EXPECT_EQ(form->MapChipSetTabView()->tabText(0), "other");
  EXPECT_EQ(engine().GetChipSet(), other);
  // other is 4 chips wide, so its palette is 4 * 32 = 128 pixels.
  EXPECT_EQ(form->ChipScroll()->BitmapWidth(), 4 * 32);

  input::clickTab(form->MapChipSetTabView(), 0, Qt::RightButton);
  // The answer is set before the action so the chip set choice the action asks for is answered
  // with plain.
  answerChipSetChoice("plain");
  input::choose(form->AddChipSetAction());
  EXPECT_EQ(ids->GetCount(), 2);
  EXPECT_EQ(form->MapChipSetTabView()->tabText(1), "plain");
  // A map file may name a chip set the game does not have.
  ids->AddID(4242);
  input::doubleClick(form->MapTreeView(), form->MapTreeView()->topLevelItem(0));
  EXPECT_EQ(form->MapChipSetTabView()->tabText(2), "NoData");
  input::clickTab(form->MapChipSetTabView(), 2);
  EXPECT_EQ(form->ChipScroll()->BitmapWidth(), 0) << "no chip set, an empty palette";
  input::click(form->ChipScroll(), QPoint(3, 3));
  EXPECT_EQ(engine().GetChipSet(), nullptr);
}

TEST_F(ChipSetTabs, ChipSetsOfSizeZeroOrHugeSizesGiveABoundedPalette) {
  plain->SetSize(0, 0);
  // Reopening the map rebuilds the tabs so the new size of 0 by 0 is read.
  input::doubleClick(form->MapTreeView(), form->MapTreeView()->topLevelItem(0));
  input::clickTab(form->MapChipSetTabView(), 0);
  EXPECT_EQ(form->ChipScroll()->BitmapWidth(), 0);
  input::click(form->ChipScroll(), QPoint(3, 3));  // nothing to pick, nothing divides by zero
  // 1000 chips at 32 pixels is 32000 pixels a side; the palette is held to kMaxSidePixels in both
  // directions.
  other->SetSize(1000, 1000);  // 32000 pixels a side
  input::clickTab(form->MapChipSetTabView(), 1);
  EXPECT_LE(form->ChipScroll()->BitmapWidth(), TMapEditorForm::kMaxSidePixels);
  EXPECT_LE(form->ChipScroll()->BitmapHeight(), TMapEditorForm::kMaxSidePixels);
}

TEST_F(ChipSetTabs, TheChipSetEditorShowsATabThroughItsLink) {
  auto third = AddChipSet("third", 2, 2);
  // third must be in the map's list before the link is asked to show it; it then becomes tab 2,
  // chosen and handed to the engine.
  engine().GetCurrentMap()->GetChipSetIDList()->AddID(third->GetID());
  IZEChipSetMapEditorLink& link = *form;
  EXPECT_EQ(link.GetOpenMap(), town);
  link.ShowChipSetTab(third, true);
  EXPECT_EQ(form->MapChipSetTabView()->count(), 3);
  EXPECT_EQ(form->MapChipSetTabView()->currentIndex(), 2);
  EXPECT_EQ(engine().GetChipSet(), third);
}

TEST_F(ChipSetTabs, LoopAndGridChecksSetTheMapAndThePainter) {
  input::click(form->LoopCheck());
  // Checking the box sets loop mode 3 on the open map and unchecking sets 0.
  EXPECT_EQ(town->GetMap()->GetLoopMode(), 3);
  input::click(form->LoopCheck());
  EXPECT_EQ(town->GetMap()->GetLoopMode(), 0);
  chooseMode(TZEMapEditor::ModeEvent);
  input::click(form->GridCheck());
  EXPECT_FALSE(form->Painter().GridVisible);
  // house is set to loop before it is opened, so opening it through the menu must check the box;
  // its 4 cells at 32 pixels give a 128-pixel canvas.
  house->GetMap()->SetLoopMode(3);
  rightClickMap(form->MapTreeView()->topLevelItem(0)->child(0));
  input::choose(form->EditMapAction());
  EXPECT_TRUE(form->LoopCheck()->isChecked()) << "a looping map checks the box when it opens";
  EXPECT_EQ(form->MapScroll()->BitmapWidth(), 4 * 32);
}

}  // namespace
}  // namespace zelvo::test

namespace zelvo::test {
namespace {

using Skin = MapEditorFormTest;

TEST_F(Skin, ASkinChangeReachesTheToolBarTheTreesAndTheCanvas) {
  EXPECT_TRUE(form->ModeButton(0)->icon().isNull()) << "no skin pictures yet";
  // The folder is derived from the path given for any file name, then created so the pictures can
  // be written there.
  const std::filesystem::path folder = ZESkinPictures().FilePath("x").parent_path();
  std::filesystem::create_directories(folder);
  // A 256 by 16 strip holds sixteen 16-pixel pictures side by side, which is why sixteen tree
  // icons are expected.
  Bitmap strip(16 * 16, 16);
  strip.fill(0xFF00FF00u);
  ASSERT_TRUE(strip.saveToFile(folder / "mapchipbutton.bmp", 32));
  ASSERT_TRUE(strip.saveToFile(folder / "treeicon.bmp", 32));
  Bitmap empty(32, 32);
  empty.fill(0xFF0000FFu);
  ASSERT_TRUE(empty.saveToFile(folder / "empty.bmp", 32));
  // The pixel at cell (7,7) is taken before loading so a change can be traced to the new 32 by 32
  // cell background.
  const QRgb before = rendered().pixel(cell(7, 7));
  form->LoadSkin();
  EXPECT_FALSE(form->ModeButton(0)->icon().isNull());
  EXPECT_FALSE(form->RedoButton()->icon().isNull());
  EXPECT_EQ(form->TreeIcons().size(), 16u);
  EXPECT_FALSE(form->MapTreeView()->topLevelItem(0)->icon(0).isNull());
  EXPECT_NE(rendered().pixel(cell(7, 7)), before) << "the canvas is drawn from the new cell background";
}

}  // namespace
}  // namespace zelvo::test

namespace zelvo::test {
namespace {

using DroppedChipSets = MapEditorFormTest;

TEST_F(DroppedChipSets, AreTakenOnlyWhileAMapIsOpenThatDoesNotUseThemYet) {
  auto third = AddChipSet("third", 2, 2);
  // plain is already in the map's list, so it is refused.
  EXPECT_FALSE(form->AddDroppedChipSet(plain)) << "already used";
  // Starting from the event page shows that a taken drop also switches back to the chip page and
  // palette.
  chooseMode(TZEMapEditor::ModeEvent);
  EXPECT_TRUE(form->AddDroppedChipSet(third));
  EXPECT_EQ(engine().GetCurrentMap()->GetChipSetIDList()->GetCount(), 3);
  EXPECT_EQ(form->MapChipSetTabView()->currentIndex(), 2);
  EXPECT_EQ(form->Pages()->currentIndex(), TZEMapEditor::ModeChip) << "the palette is shown";
  EXPECT_EQ(engine().GetChipSet(), third);
  // With no map open every dropped chip set is refused.
  form->CloseMap();
  EXPECT_FALSE(form->AddDroppedChipSet(AddChipSet("fourth", 1, 1)));
}

TEST_F(DroppedChipSets, ADragOutOfTheChipSetEditorsTreeLandsOnThePalette) {
  auto third = AddChipSet("third", 2, 2);
  input::choose(form->ChipSetEditorAction());
  QTreeWidget* chipSets = form->ChipSetForm()->ChipSetTree;
  auto found = chipSets->findItems("third", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  input::click(chipSets, found[0]);
  QMimeData data;
  data.setData("application/x-qabstractitemmodeldatalist", QByteArray("x"));
  // The drop carries only the item-list format; which chip set arrives follows from the item
  // chosen in the chip set editor's tree.
  ASSERT_TRUE(input::drop(palette(), QPoint(4, 4), data, Qt::CopyAction));
  EXPECT_TRUE(engine().GetCurrentMap()->GetChipSetIDList()->ContainsID(third->GetID()));
  EXPECT_EQ(engine().GetChipSet(), third);
  // A second drop of third is refused because the map now uses it.
  EXPECT_FALSE(input::drop(palette(), QPoint(4, 4), data, Qt::CopyAction)) << "a chip set the map uses already";

  // The tabs and the left panel take one the same way.
  auto fourth = AddChipSet("fourth", 1, 1);
  // Handing the game to the chip set editor again makes its tree list fourth, which was added
  // after the editor opened.
  form->ChipSetForm()->setZMLZelvoAPI(game);
  for (QWidget* target : {static_cast<QWidget*>(form->MapChipSetTabView()), form->LeftPanel()}) {
    // The tab view gets third, which the map already uses, so it refuses; the left panel gets
    // fourth and takes it, making four tabs.
    auto* chosen = chipSets->findItems(target == form->LeftPanel() ? "fourth" : "third", Qt::MatchExactly | Qt::MatchRecursive)[0];
    input::click(chipSets, chosen);
    EXPECT_EQ(input::drop(target, QPoint(2, 2), data, Qt::CopyAction), target == form->LeftPanel());
  }
  EXPECT_TRUE(engine().GetCurrentMap()->GetChipSetIDList()->ContainsID(fourth->GetID()));
  EXPECT_EQ(form->MapChipSetTabView()->count(), 4);
}

}  // namespace
}  // namespace zelvo::test

namespace zelvo::test {
namespace {

using EmptyMap = MapEditorFormTest;

TEST_F(EmptyMap, AMapOfSizeZeroShowsAnEmptyCanvasThatEveryToolPassesOver) {
  // Reopening the map after setting its size to 0 by 0 leaves a canvas with no cells, so each
  // click lands outside the map.
  town->GetMap()->SetSize(0, 0);
  input::doubleClick(form->MapTreeView(), form->MapTreeView()->topLevelItem(0));
  EXPECT_EQ(form->MapScroll()->BitmapWidth(), 0);
  pickChip(1, 1);
  for (int tool : {TZEMapEditor::ToolPencil, TZEMapEditor::ToolFill, TZEMapEditor::ToolCopy}) {
    chooseTool(tool);
    click(QPoint(5, 5));
  }
  chooseMode(TZEMapEditor::ModeEvent);
  hover(QPoint(5, 5));
  click(QPoint(5, 5), Qt::RightButton);
  // A right click in event mode outside every cell must open no menu.
  EXPECT_EQ(input::openPopup(), nullptr) << "no pop-up outside the map";
  canvas()->repaint();
  EXPECT_EQ(form->MapScroll()->BitmapHeight(), 0);
}

}  // namespace
}  // namespace zelvo::test
