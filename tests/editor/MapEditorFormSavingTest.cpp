// The map editor window after its own "保存(&S)": every later change reaches the next save, the
// window shows the maps read back, and what was begun on one map never lands on another.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>

#include "MapEditorFormFixture.h"
#include "support/Bytes.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/MapPropertyView.h"
#include "editor/core/ZEMapEditorPainter.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageIDList.h"
#include "model/ZelvoEventPackageList.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoEventPositionModel.h"

namespace zelvo::test {
namespace {

// The commands below are run from a table, so what they use is public.
class Saving : public MapEditorFormTest {
 public:
  // Two events of town's own package, the first placed at (32, 32); the window shows town again.
  void PlaceTwoEvents() {
    // Both events go into town's local package. Only "guard" is placed, so "merchant" is free for
    // the relink and tree-delete commands.
    auto map = town->GetMap();
    for (const char* name : {"guard", "merchant"}) {
      auto event = game->GetFactory()->CreateEventModel();
      event->SetNameBytes(name);
      map->GetLocalEventPackage()->Add(event);
    }
    auto position = game->GetFactory()->CreateEventPositionModel();
    // The API and local package are set so the position can resolve its event ID. Package ID -1
    // selects the local package.
    position->SetAPI(game.get());
    position->SetLocalPackage(map->GetLocalEventPackage().get());
    position->SetPosition(32, 32, map->GetFloor(0)->GetID());
    position->SetPackageID(-1);
    position->SetEventID(map->GetLocalEventPackage()->GetItem(0)->GetID());
    map->GetEventPositionList()->Add(position);
    // Opening town again makes the window show the events added directly to the model.
    form->OpenMap(town->GetID());
  }
  QTreeWidgetItem* mapItem(const QString& name) {
    auto found = form->MapTreeView()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found[0];
  }
  QTreeWidgetItem* eventItem(const QString& name) {
    auto found = form->EventTreeView()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found[0];
  }
  void save() { input::choose(form->SaveAction()); }
  // A saved map of no floors, sized 5 x 7, and where its file holds that size.
  struct FloorlessMapFile {
    int32_t id;
    std::filesystem::path file;
    std::vector<uint8_t> bytes;
    // Offset of the five-integer pattern; if the pattern was not found, it equals the file's
    // length.
    size_t sizeAt;
  };
  // With its only floor deleted, the map has no grid, so its size in the file can be rewritten
  // without any cells to match.
  FloorlessMapFile SaveFloorlessMap() {
    auto odd = AddMap("odd", 5, 7, nullptr);
    odd->GetMap()->DeleteFloor(0);
    save();
    FloorlessMapFile saved{odd->GetID(), dir_.path() / "Game" / "Maps" / (std::to_string(odd->GetID()) + ".map"), {}, 0};
    saved.bytes = readFile(saved.file);
    // The size as the map record writes it: its marker, version and a zero before the two sides.
    const std::vector<uint8_t> sized = Bytes().i32(-1).i32(2).i32(0).i32(5).i32(7);
    const auto at = std::search(saved.bytes.begin(), saved.bytes.end(), sized.begin(), sized.end());
    // Checked here, and not asserted, because an assertion cannot return from a function that
    // returns a value.
    EXPECT_NE(at, saved.bytes.end());
    saved.sizeAt = size_t(at - saved.bytes.begin());
    return saved;
  }
  // The game read again with that map's file claiming this size, the map opened in the window.
  std::shared_ptr<IZelvoMapTreeNodeControl> OpenClaiming(const FloorlessMapFile& map, int32_t width, int32_t height) {
    // Always starts from the bytes saved at first, so each call rewrites the same file from
    // scratch. The guard skips the write when the pattern was not found, which leaves the file
    // unchanged.
    std::vector<uint8_t> hostile = map.bytes;
    const std::vector<uint8_t> size = Bytes().i32(-1).i32(2).i32(0).i32(width).i32(height);
    if (map.sizeAt + size.size() <= hostile.size()) std::copy(size.begin(), size.end(), hostile.begin() + long(map.sizeAt));
    writeFile(map.file, hostile);
    // A fresh API reads the folder, and the window is closed and given that API before it is shown
    // again. The old objects are no longer what the window shows.
    game = std::make_shared<TZMLZelvoAPI>();
    game->Load();
    input::closeWindow(form.get());
    form->setZMLZelvoAPI(game);
    form->show();
    auto node = game->GetMapTree()->GetRootNode()->FindNode(map.id);
    // "odd" was added after town, so it is the second top-level map and is opened with a double
    // click.
    if (node) input::doubleClick(form->MapTreeView(), form->MapTreeView()->topLevelItem(1));
    return node;
  }
  // A right click on the event placed at (32, 32), in the event mode.
  void rightClickEvent() {
    chooseMode(TZEMapEditor::ModeEvent);
    hover(cell(1, 1));
    click(cell(1, 1), Qt::RightButton);
  }
  // Reads the saved folder into a separate API, so the checks see what reached disk rather than
  // the live model. It also sets `read`, which townNodeOnDisk needs, so it must be called first.
  std::shared_ptr<IZelvoMapModel> townOnDisk() {
    read = std::make_shared<TZMLZelvoAPI>();
    read->Load();
    auto node = read->GetMapTree()->GetRootNode()->FindNode(town->GetID());
    return node ? node->GetMap() : nullptr;
  }
  // Town's node in the folder read back by townOnDisk.
  std::shared_ptr<IZelvoMapTreeNodeControl> townNodeOnDisk() {
    return read->GetMapTree()->GetRootNode()->FindNode(town->GetID());
  }
  // Returns the first placed position, or nullptr so the checks can test for it before
  // dereferencing.
  std::shared_ptr<IZelvoEventPositionModel> placed(IZelvoMapModel& map) {
    return map.GetEventPositionList()->GetCount() > 0 ? map.GetEventPositionList()->GetItem(0) : nullptr;
  }

  std::shared_ptr<TZMLZelvoAPI> read;
};

// Each entry is one user command: its name for the test's name, the change run between two saves,
// and the check run on town as read back.
struct Command {
  const char* name;
  std::function<void(Saving&)> change;
  std::function<bool(Saving&, IZelvoMapModel&)> saved;
};

// gtest prints a parameter through this function, so failures show the command's name instead of
// the object's bytes.
void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

class SaveChangeSave : public Saving, public ::testing::WithParamInterface<Command> {};

// The first save must show no message. The change then has to reach the second save, which shows
// the window tracks changes made after a save.
TEST_P(SaveChangeSave, TheChangeIsInTheFolderReadBack) {
  PlaceTwoEvents();
  save();
  ASSERT_TRUE(messages.shown.empty());
  GetParam().change(*this);
  save();
  auto map = townOnDisk();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(GetParam().saved(*this, *map)) << GetParam().name;
}

// Each entry drives real widgets from a Saving fixture. Chip (3, 2) of the chip set "plain" serves
// as the pen throughout.
const Command kCommands[] = {
    {"pencil",
     [](Saving& t) {
       t.pickChip(3, 2);
       t.click(t.cell(4, 5));
     },
     [](Saving& t, IZelvoMapModel& m) { return t.isPen(m.GetFloor(0)->GetCell(4, 5), t.plain->GetID(), 3, 2); }},
    {"height",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModeHeight);
       input::retype(t.form->HeightEdit(), "5");
       t.click(t.cell(2, 2));
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloor(0)->GetCell(2, 2).Height == 5; }},
    {"loop", [](Saving& t) { input::click(t.form->LoopCheck()); },
     [](Saving&, IZelvoMapModel& m) { return m.GetLoopMode() == 3; }},
    {"add chip set",
     [](Saving& t) {
       // The third chip set exists only in the game's list. The choice window is answered with it
       // after the tab's pop-up opens, and town then uses three chip sets.
       t.AddChipSet("third", 2, 2);
       input::clickTab(t.form->MapChipSetTabView(), 0, Qt::RightButton);
       t.answerChipSetChoice("third");
       input::choose(t.form->AddChipSetAction());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetChipSetIDList()->GetCount() == 3; }},
    {"stop chip set",
     [](Saving& t) {
       // Tab 0 is plain, the first chip set town uses, so stopping it leaves only "other".
       input::clickTab(t.form->MapChipSetTabView(), 0, Qt::RightButton);
       input::choose(t.form->StopChipSetAction());
     },
     [](Saving& t, IZelvoMapModel& m) {
       return m.GetChipSetIDList()->GetCount() == 1 && !m.GetChipSetIDList()->ContainsID(t.plain->GetID());
     }},
    {"event direction",
     [](Saving& t) {
       t.rightClickEvent();
       t.answerDirection(3);
       input::choose(t.form->DirectionEventAction());
     },
     [](Saving& t, IZelvoMapModel& m) { return t.placed(m) && t.placed(m)->GetDirection() == 3; }},
    {"relink event",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModeEvent);
       // Merchant is made the tree's current item before the placed position is relinked to it.
       input::click(t.form->EventTreeView(), t.eventItem("merchant"));
       t.rightClickEvent();
       input::choose(t.form->RelinkEventAction());
     },
     [](Saving&, IZelvoMapModel& m) {
       auto event = m.GetEventPositionList()->GetItem(0)->GetEvent();
       return event && event->GetNameBytes() == "merchant";
     }},
    {"edit local event",
     [](Saving& t) {
       t.rightClickEvent();
       // The editor is filled with the new name before OK is clicked; the check reads that name
       // from the local package on disk.
       t.answerEventEditor(true, [](TZEEventEditorView2& editor) { input::retype(editor.NameField(), "captain"); });
       input::choose(t.form->EditEventAction());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetLocalEventPackage()->GetItem(0)->GetNameBytes() == "captain"; }},
    {"move event",
     [](Saving& t) {
       t.rightClickEvent();
       input::choose(t.form->MoveEventAction());
       t.hover(t.cell(5, 5));
       // Cell (5, 5) gives X = 160.
       t.click(t.cell(5, 5));
     },
     [](Saving& t, IZelvoMapModel& m) { return t.placed(m) && t.placed(m)->GetX() == 160; }},
    {"delete event",
     [](Saving& t) {
       t.rightClickEvent();
       input::choose(t.form->DeleteEventAction());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetEventPositionList()->GetCount() == 0; }},
    {"delete event from the tree",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModeEvent);
       input::click(t.form->EventTreeView(), t.eventItem("merchant"), Qt::RightButton);
       // Merchant is not placed, so deleting it leaves one event in the local package.
       input::choose(t.form->TreeDeleteEventAction());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetLocalEventPackage()->GetCount() == 1; }},
    {"line",
     [](Saving& t) {
       t.pickChip(3, 2);
       t.chooseTool(TZEMapEditor::ToolLine);
       t.click(t.cell(1, 6));
       // The first click sets the line's start and the second its end. Cell (3, 6) lies between
       // them.
       t.click(t.cell(4, 6));
     },
     [](Saving& t, IZelvoMapModel& m) { return t.isPen(m.GetFloor(0)->GetCell(3, 6), t.plain->GetID(), 3, 2); }},
    {"fill",
     [](Saving& t) {
       t.pickChip(3, 2);
       t.chooseTool(TZEMapEditor::ToolFill);
       // The check reads cell (0, 7), away from the click, to show the fill reached across the
       // empty ground.
       t.click(t.cell(6, 6));
     },
     [](Saving& t, IZelvoMapModel& m) { return t.isPen(m.GetFloor(0)->GetCell(0, 7), t.plain->GetID(), 3, 2); }},
    {"passability",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModePassability);
       input::click(t.form->NoWayButton());
       t.click(t.cell(3, 3));
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloor(0)->GetCell(3, 3).Passability == 0; }},
    {"encounter",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModeEncounter);
       input::key(t.form->EnemyBar(), Qt::Key_Home);
       // Home, then seven steps right, is expected to give encounter value 7.
       for (int i = 0; i < 7; ++i) input::key(t.form->EnemyBar(), Qt::Key_Right);
       t.click(t.cell(3, 3));
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloor(0)->GetCell(3, 3).Encounter == 7; }},
    {"new event",
     [](Saving& t) {
       t.chooseMode(TZEMapEditor::ModeEvent);
       t.hover(t.cell(6, 6));
       t.click(t.cell(6, 6), Qt::RightButton);
       t.answerEventEditor(true);
       input::choose(t.form->NewEventAction());
     },
     [](Saving&, IZelvoMapModel& m) {
       // One position and two events already existed, so creation adds one of each.
       return m.GetEventPositionList()->GetCount() == 2 && m.GetLocalEventPackage()->GetCount() == 3;
     }},
    {"use package",
     [](Saving& t) {
       // The package is added to the game after the window was shown, so town is opened again
       // before the event tree lists it.
       auto shared = t.game->GetFactory()->CreateEventPackageModel();
       shared->SetNameBytes("shared");
       t.game->GetEventPackageList()->Add(shared);
       input::doubleClick(t.form->MapTreeView(), t.mapItem("town"));
       t.chooseMode(TZEMapEditor::ModeEvent);
       input::doubleClick(t.form->EventTreeView(), t.eventItem("shared"));
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetEventPackageIDList()->GetCount() == 1; }},
    {"new map below",
     [](Saving& t) {
       input::click(t.form->MapTreeView(), t.mapItem("town"), Qt::RightButton);
       input::choose(t.form->NewMapAction());
     },
     [](Saving& t, IZelvoMapModel&) { return t.townNodeOnDisk()->GetChildCount() == 2; }},
    {"delete map below",
     [](Saving& t) {
       input::click(t.form->MapTreeView(), t.mapItem("house"), Qt::RightButton);
       input::choose(t.form->DeleteMapAction());
     },
     [](Saving& t, IZelvoMapModel&) { return t.townNodeOnDisk()->GetChildCount() == 0; }},
    {"map size",
     [](Saving& t) {
       input::click(t.form->MapTreeView(), t.mapItem("town"), Qt::RightButton);
       input::whenModalOpens([](QWidget* window) {
         // The modal is assumed to be the property window. No type check is made, unlike the
         // fixture's answers.
         auto* view = static_cast<TMapPropertyView*>(window);
         input::retype(view->WidthEdit(), "12");
         input::click(view->OkButton());
       });
       input::choose(t.form->MapPropertyAction());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetWidth() == 12; }},
    {"add layer",
     [](Saving& t) {
       QListWidget* rows = t.form->LayersForm()->List();
       // The layers list pop-up is answered by a hook set before the right click that opens it.
       input::whenPopupOpens([&t](QMenu* menu) { input::clickMenuItem(menu, t.form->LayersForm()->AddAction()); });
       input::click(rows->viewport(), rows->visualItemRect(rows->item(0)).center(), Qt::RightButton);
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloorCount() == 2; }},
    {"layer opacity",
     [](Saving& t) {
       input::key(t.form->LayersForm()->Transparency(), Qt::Key_Home);
       // Home, then one step right, is expected to store opacity 1 on the first floor.
       input::key(t.form->LayersForm()->Transparency(), Qt::Key_Right);
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloor(0)->GetEditorOpacity() == 1; }},
    {"redo",
     [](Saving& t) {
       t.pickChip(3, 2);
       t.click(t.cell(4, 5));
       input::choose(t.form->UndoButton());
       // The save falls between undo and redo, so the redo must also mark the map as changed for
       // the next save.
       t.save();
       input::choose(t.form->RedoButton());
     },
     [](Saving& t, IZelvoMapModel& m) { return t.isPen(m.GetFloor(0)->GetCell(4, 5), t.plain->GetID(), 3, 2); }},
    {"undo",
     [](Saving& t) {
       t.pickChip(3, 2);
       t.click(t.cell(4, 5));
       // The chip was saved before the undo, so the second save must write back the cell's default
       // value.
       t.save();
       input::choose(t.form->UndoButton());
     },
     [](Saving&, IZelvoMapModel& m) { return m.GetFloor(0)->GetCell(4, 5).ChipSetID == TZelvoMapCell{}.ChipSetID; }},
};

// gtest test names allow only letters, digits and underscores, so the generator keeps only
// alphanumerics: "add chip set" becomes "addchipset".
INSTANTIATE_TEST_SUITE_P(MapEditorForm, SaveChangeSave, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// After the save, a tree delete of the map's own event must show no message, such as the one given
// for shared events, and must remove it from the live local package.
TEST_F(Saving, TheEventTreeShowsTheMapReadBackSoItsOwnEventIsDeleted) {
  PlaceTwoEvents();
  save();
  chooseMode(TZEMapEditor::ModeEvent);
  input::click(form->EventTreeView(), eventItem("guard"), Qt::RightButton);
  input::choose(form->TreeDeleteEventAction());
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  auto local = engine().GetCurrentMap()->GetLocalEventPackage();
  ASSERT_EQ(local->GetCount(), 1);
  EXPECT_EQ(local->GetItem(0)->GetNameBytes(), "merchant");
  EXPECT_EQ(eventItem("guard"), nullptr);
}

// The move is begun on town and house is then opened. The click on house must not finish it: the
// position keeps town's pixel (32, 32) and town's floor, and no step is recorded.
TEST_F(Saving, AMoveBegunOnOneMapEndsWhenAnotherIsChosen) {
  PlaceTwoEvents();
  auto position = engine().GetCurrentMap()->GetEventPositionList()->GetItem(0);
  rightClickEvent();
  input::choose(form->MoveEventAction());
  ASSERT_TRUE(form->Moving());
  input::doubleClick(form->MapTreeView(), mapItem("house"));
  ASSERT_EQ(engine().GetMap(), house);
  hover(cell(2, 2));
  click(cell(2, 2));
  EXPECT_FALSE(form->Moving());
  EXPECT_EQ(position->GetX(), 32);
  EXPECT_EQ(position->GetY(), 32);
  EXPECT_EQ(position->GetFloorID(), town->GetMap()->GetFloor(0)->GetID());
  EXPECT_EQ(done(), 0) << "no step names the wrong map";
}

// The line's first point is set on town. Opening house resets the tool to step 0, so the click
// there only sets a new first point and draws nothing on either cell.
TEST_F(Saving, AFirstPointSetOnOneMapIsNotTheStartOfALineOnTheNext) {
  pickChip(3, 2);
  chooseTool(TZEMapEditor::ToolLine);
  click(cell(0, 0));
  ASSERT_EQ(form->ToolStep(), 1);
  input::doubleClick(form->MapTreeView(), mapItem("house"));
  ASSERT_EQ(engine().GetMap(), house);
  EXPECT_EQ(form->ToolStep(), 0);
  click(cell(3, 3));
  EXPECT_EQ(at(0, 0).ChipSetID, TZelvoMapCell{}.ChipSetID) << "the click only sets a first point";
  EXPECT_EQ(at(3, 3).ChipSetID, TZelvoMapCell{}.ChipSetID);
  EXPECT_EQ(form->ToolStep(), 1);
  EXPECT_EQ(done(), 0);
}

// ---- small ones

TEST_F(Saving, TheHeightBoxShowsTheHeightColourAtFirstShowAndAfterTheEraser) {
  // The box's background colour, with alpha masked off, is compared with the painter's colour for
  // a height value.
  const auto boxColour = [this] { return form->HeightBox()->palette().color(QPalette::Window).rgb() & 0xFFFFFF; };
  EXPECT_EQ(boxColour(), TZEMapEditorPainter::HeightBoxColor(0));
  chooseMode(TZEMapEditor::ModeHeight);
  input::retype(form->HeightEdit(), "7");
  EXPECT_EQ(boxColour(), TZEMapEditorPainter::HeightBoxColor(7));
  input::choose(form->EraserButton());
  // The box follows whatever value the eraser sets, not only values typed in the edit.
  EXPECT_EQ(engine().GetValue(), 0x7FFF);
  EXPECT_EQ(boxColour(), TZEMapEditorPainter::HeightBoxColor(0x7FFF));
}

// Cell (5, 5) gets chip (3, 2) before the pen changes to (1, 1), so picking from that cell proves
// the pen was taken from the map.
TEST_F(Saving, AHeldRightButtonPicksWhileACopyHasItsFirstCorner) {
  pickChip(3, 2);
  click(cell(5, 5));
  pickChip(1, 1);
  chooseTool(TZEMapEditor::ToolCopy);
  click(cell(0, 0));
  click(cell(1, 0));
  ASSERT_EQ(form->ToolStep(), 2);
  // The right press steps back to the first corner, which stays set while the button is held.
  press(cell(1, 1), Qt::RightButton);
  ASSERT_EQ(form->ToolStep(), 1);
  moveHeld(cell(5, 5));
  release(cell(5, 5), Qt::RightButton);
  // The right button's release over cell (5, 5) is what picks the pen, even though the copy still
  // has its first corner set.
  const TZelvoMapCell pen = engine().GetPen();
  EXPECT_TRUE(isPen(pen, plain->GetID(), 3, 2));
}

TEST_F(Saving, ShowingAgainWithoutADataSetWarns) {
  // Closing is expected to drop the data set, so showing the window again without setAZMLZelvoAPI
  // gives one warning.
  input::closeWindow(form.get());
  form->show();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "内部エラー setZMLZelvoAPIを実行していません");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
}

TEST_F(Saving, TheSizeLabelFollowsANewSizeSetInTheProperties) {
  // Town is 8 x 8. The label is expected to change once the map is resized to 40 x 40 through the
  // properties.
  EXPECT_EQ(form->SizeLabel()->text(), "2/2 KByte");
  input::click(form->MapTreeView(), mapItem("town"), Qt::RightButton);
  input::whenModalOpens([](QWidget* window) {
    auto* view = static_cast<TMapPropertyView*>(window);
    input::retype(view->WidthEdit(), "40");
    input::retype(view->HeightEdit(), "40");
    input::click(view->OkButton());
  });
  input::choose(form->MapPropertyAction());
  EXPECT_EQ(town->GetMap()->GetWidth(), 40);
  EXPECT_EQ(form->SizeLabel()->text(), "45/45 KByte");
}

// ---- maps the window cannot show as they are

TEST_F(Saving, MapsOfHostileSizesOpenWithoutOverflow) {
  // Sides at the model's limit and sides of zero. With no floor, SetSize allocates no grid.
  struct Case {
    int32_t width, height;
  };
  // The model holds no map of more than 2^24 cells: the widest and tallest there can be.
  for (const Case& c : {Case{1 << 24, 1}, Case{1, 1 << 24}, Case{0, 5}, Case{5, 0}, Case{0, 0}}) {
    // A new "odd" map is made for each case. Removing it at the end lets mapItem find only the
    // current one.
    auto node = AddMap("odd", 1, 1, nullptr);
    node->GetMap()->DeleteFloor(0);
    node->GetMap()->SetSize(c.width, c.height);
    form->RebuildMapTree();
    input::doubleClick(form->MapTreeView(), mapItem("odd"));
    ASSERT_EQ(engine().GetMap(), node);
    // The canvas bitmap may not have a negative side, and has a positive side only where the map
    // does.
    EXPECT_GE(form->MapScroll()->BitmapWidth(), 0);
    EXPECT_EQ(form->MapScroll()->BitmapWidth() > 0, c.width > 0) << c.width << "x" << c.height;
    EXPECT_EQ(form->MapScroll()->BitmapHeight() > 0, c.height > 0) << c.width << "x" << c.height;
    // A left click and a right click exercise the canvas drawing and pop-up code on the odd size.
    click(cell(0, 0));
    click(cell(0, 0), Qt::RightButton);
    tree->GetRootNode()->RemoveChild(node->GetID());
    form->RebuildMapTree();
  }
}

// A map of no floors may claim any size in its file, as no grid backs it; the window opens it
// with a canvas of the size it can show, never one that wrapped round to a negative side.
TEST_F(Saving, MapFilesClaimingHostileSizesOpenWithoutOverflow) {
  // Saved once. OpenClaiming rewrites the file from these original bytes for each case.
  const FloorlessMapFile odd = SaveFloorlessMap();
  struct Case {
    int32_t width, height;
  };
  for (const Case& c : {Case{INT32_MAX, INT32_MAX}, Case{INT32_MAX, 1}, Case{1, INT32_MAX}, Case{0, INT32_MAX},
                        Case{INT32_MAX, 0}}) {
    auto node = OpenClaiming(odd, c.width, c.height);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(engine().GetMap(), node) << c.width << "x" << c.height;
    // The width reads back exactly as claimed, so the window is opening the claimed size itself
    // and not one the loader reduced.
    ASSERT_EQ(node->GetMap()->GetWidth(), c.width);
    EXPECT_EQ(form->MapScroll()->BitmapWidth() > 0, c.width > 0) << c.width << "x" << c.height;
    EXPECT_EQ(form->MapScroll()->BitmapHeight() > 0, c.height > 0) << c.width << "x" << c.height;
    // Clicks in chip mode and a right click in event mode, whose pop-up is then closed. The mode
    // goes back to chip for the next case.
    click(cell(0, 0));
    chooseMode(TZEMapEditor::ModeEvent);
    hover(cell(1, 1));
    click(cell(1, 1), Qt::RightButton);
    closePopup();
    chooseMode(TZEMapEditor::ModeChip);
  }
}

// The size a hostile file claimed cannot be given back to the map: the undo is refused with a
// warning, and the map keeps the size set in its properties.
TEST_F(Saving, UndoingANewSizeOfAMapClaimingAHostileSizeIsRefused) {
  // Both sides claim INT32_MAX. The properties then set 12 x 5, which is one step to undo.
  auto node = OpenClaiming(SaveFloorlessMap(), INT32_MAX, INT32_MAX);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(engine().GetMap(), node);
  input::click(form->MapTreeView(), form->MapTreeView()->topLevelItem(1), Qt::RightButton);
  input::whenModalOpens([](QWidget* window) {
    auto* view = static_cast<TMapPropertyView*>(window);
    input::retype(view->WidthEdit(), "12");
    input::retype(view->HeightEdit(), "5");
    input::click(view->OkButton());
  });
  input::choose(form->MapPropertyAction());
  ASSERT_EQ(node->GetMap()->GetWidth(), 12);
  ASSERT_EQ(done(), 1);
  // Cleared so that only the message from the undo is counted.
  messages.shown.clear();
  input::choose(form->UndoButton());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "この編集は元に戻せません。");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  // The refused undo leaves the size, the step count, and the undone count unchanged. The canvas
  // stays 12 cells of 32 pixels wide, which is 384.
  EXPECT_EQ(node->GetMap()->GetWidth(), 12);
  EXPECT_EQ(node->GetMap()->GetHeight(), 5);
  EXPECT_EQ(done(), 1);
  EXPECT_EQ(engine().GetUndoControl().GetUndoneCount(), 0);
  EXPECT_EQ(form->MapScroll()->BitmapWidth(), 12 * 32);
}

// ---- files that cannot be read

class UnreadableMap : public Saving {
 protected:
  // Every map file except tree.map is cut to 10 bytes after a save. The folder is then read into a
  // fresh API shown in the window, and the load's own messages are cleared.
  void SetUp() override {
    Saving::SetUp();
    save();
    // Every map file cut short; the tree file still names them.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "Game" / "Maps"))
      if (entry.path().filename() != "tree.map" && entry.path().extension() == ".map")
        std::filesystem::resize_file(entry.path(), 10);
    game = std::make_shared<TZMLZelvoAPI>();
    game->Load();
    tree = game->GetMapTree();
    input::closeWindow(form.get());
    form->setZMLZelvoAPI(game);
    form->show();
    messages.shown.clear();
  }
  // Its file unread, the map has no name to show: it is the first entry of the tree.
  QTreeWidgetItem* townItem() { return form->MapTreeView()->topLevelItem(0); }
  // True when the last message is an error that names town's file, "<id>.map".
  bool namesTheFile() {
    return !messages.shown.empty() && messages.shown.back().kind == MessageKind::Error &&
           messages.shown.back().text.find(std::to_string(town->GetID()) + ".map") != std::string::npos;
  }
};

// The delete is refused: town is still the root's only child, and no step is recorded.
TEST_F(UnreadableMap, DeletingItSaysWhichFileAndChangesNothing) {
  input::click(form->MapTreeView(), townItem(), Qt::RightButton);
  input::choose(form->DeleteMapAction());
  EXPECT_TRUE(namesTheFile()) << (messages.shown.empty() ? "no message" : messages.shown.back().text);
  EXPECT_EQ(tree->GetRootNode()->GetChildCount(), 1);
  EXPECT_EQ(done(), 0);
}

TEST_F(UnreadableMap, ANewMapBelowItSaysWhichFileAndChangesNothing) {
  input::click(form->MapTreeView(), townItem(), Qt::RightButton);
  input::choose(form->NewMapAction());
  EXPECT_TRUE(namesTheFile()) << (messages.shown.empty() ? "no message" : messages.shown.back().text);
  EXPECT_EQ(tree->GetRootNode()->GetChildCount(), 1);
  EXPECT_EQ(tree->GetRootNode()->GetChild(0)->GetChildCount(), 0) << "its children are in the file";
  EXPECT_EQ(done(), 0);
}

// A press and release on town make it the current item, which the drop then carries onto "fresh".
// The refusal leaves both maps at the top level and "fresh" with no children.
TEST_F(UnreadableMap, DraggingItSaysWhichFileAndChangesNothing) {
  auto fresh = AddMap("fresh", 2, 2, nullptr);
  form->RebuildMapTree();
  input::press(form->MapTreeView()->viewport(), form->MapTreeView()->visualItemRect(townItem()).center());
  input::release(form->MapTreeView()->viewport(), form->MapTreeView()->visualItemRect(townItem()).center());
  QMimeData data;
  data.setData("application/x-qabstractitemmodeldatalist", QByteArray("x"));
  input::drop(form->MapTreeView()->viewport(), form->MapTreeView()->visualItemRect(mapItem("fresh")).center(), data);
  EXPECT_TRUE(namesTheFile()) << (messages.shown.empty() ? "no message" : messages.shown.back().text);
  EXPECT_EQ(tree->GetRootNode()->GetChildCount(), 2);
  EXPECT_EQ(fresh->GetChildCount(), 0);
}

}  // namespace
}  // namespace zelvo::test
