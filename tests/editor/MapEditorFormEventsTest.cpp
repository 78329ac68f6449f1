// The map editor window's event mode: the hovered event, the map pop-up and each of its entries,
// the start position, with their undo steps.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QPushButton>

#include "MapEditorFormFixture.h"
#include "editor/ZEEditorIcons.h"
#include "editor/core/ZETreeDesigner.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageIDList.h"
#include "model/ZelvoEventPackageList.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoEventPositionModel.h"

namespace zelvo::test {
namespace {

// Fixture that puts the window in event mode before each test and adds helpers that read the open
// map's event positions and drive its map pop-up the way a person would.
class Events : public MapEditorFormTest {
 protected:
  void SetUp() override {
    MapEditorFormTest::SetUp();
    // Every test here starts with the mode button already chosen, so a right click on the canvas
    // opens the event pop-up and not a chip-mode action.
    chooseMode(TZEMapEditor::ModeEvent);
  }
  // Fetched again on every call, so it always reflects the map the engine has open at that moment,
  // including after undo or after another map is opened.
  std::shared_ptr<IZelvoEventPositionList> positions() { return engine().GetCurrentMap()->GetEventPositionList(); }
  // A right click on the canvas at a cell's centre: the cursor's top-left is that cell's corner.
  void rightClick(int32_t x, int32_t y) {
    // The pointer is moved there first, as a real pointer would be, so the press finds the
    // window's hover state already on that cell.
    hover(cell(x, y));
    click(cell(x, y), Qt::RightButton);
  }
  // True when exactly the listed entries of the map pop-up are enabled. Separators are skipped,
  // and any enabled entry left off the list or any listed entry that is disabled makes it false.
  // With an empty list, it is true only when every entry is disabled.
  bool only(std::initializer_list<QAction*> enabled) {
    for (QAction* entry : form->MapPopup()->actions())
      if (!entry->isSeparator() &&
          entry->isEnabled() != (std::find(enabled.begin(), enabled.end(), entry) != enabled.end()))
        return false;
    return true;
  }
  // The OK answer is scheduled before the entry is chosen, because the event editor opens modally.
  // The returned position is the last one in the list, which relies on a new position being
  // appended at the end.
  std::shared_ptr<IZelvoEventPositionModel> newEventAt(int32_t x, int32_t y) {
    rightClick(x, y);
    answerEventEditor(true);
    input::choose(form->NewEventAction());
    return positions()->GetItem(positions()->GetCount() - 1);
  }
};

// Four positions whose 32 x 32 areas partly overlap, given as pixel top-left corners. Each case
// places a 32 x 32 cursor at the point. Sides are half-open, so a cursor that only touches an edge
// does not overlap.
TEST_F(Events, TheHoveredEventIsTheOverlappingOneWithTheNearestTopLeft) {
  std::vector<std::shared_ptr<IZelvoEventPositionModel>> list;
  for (auto [x, y] : {std::pair{0, 0}, {16, 16}, {64, 64}, {32, 0}}) {
    auto p = game->GetFactory()->CreateEventPositionModel();
    p->SetPosition(x, y, 0);
    list.push_back(p);
  }
  struct Case {
    TPoint point;
    // For example, the cursor at (96, 96) spans 96..128 and only touches the area of (64, 64),
    // which ends at 96, so the expected value is -1.
    int expected;  // index into list, -1 for none
  };
  // Worked case: at (28, 8) the cursor overlaps (0, 0), (16, 16) and (32, 0). The top-left of (32,
  // 0) is 4 + 8 away, against 12 + 8 for (16, 16), so index 3 wins. At (24, 8) both are 8 + 8
  // away, and the earlier one in the list, index 1, wins.
  const Case cases[] = {{{0, 0}, 0},   {{16, 16}, 1}, {{16, 0}, 0},  {{32, 16}, 1}, {{48, 0}, 3},
                        {{64, 48}, 2}, {{96, 96}, -1}, {{-31, -31}, 0}, {{8, 8}, 0}, {{24, 8}, 1} /* a tie: the first */, {{28, 8}, 3}};
  for (const Case& c : cases) {
    // The last argument is the event being moved, which is left out of the search. Passing nullptr
    // means no event is left out.
    auto hovered = TMapEditorForm::HoveredEventAt(list, c.point, {32, 32}, nullptr);
    const int index = hovered ? int(std::find(list.begin(), list.end(), hovered) - list.begin()) : -1;
    EXPECT_EQ(index, c.expected) << c.point.X << "," << c.point.Y;
  }
  // With list[0] excluded, the cursor at (0, 0) still overlaps (16, 16), whose area spans 16..48.
  // It does not overlap (32, 0), which only touches at x = 32.
  EXPECT_EQ(TMapEditorForm::HoveredEventAt(list, {0, 0}, {32, 32}, list[0].get()), list[1]) << "never the moved one";
}

// The town map is 8 x 8 cells, so cell (2, 2) is on the map and cell (20, 20) lies beyond its
// edge.
TEST_F(Events, APopUpOverEmptyGroundOffersCreationAndOneOverAnEventTheFiveEventEntries) {
  rightClick(2, 2);
  ASSERT_EQ(input::openPopup(), form->MapPopup());
  EXPECT_TRUE(only({form->NewEventAction(), form->PlaceEventAction(), form->StartPositionAction()}));
  answerEventEditor(true);
  input::choose(form->NewEventAction());
  rightClick(2, 2);
  EXPECT_TRUE(only({form->EditEventAction(), form->RelinkEventAction(), form->DirectionEventAction(),
                    form->MoveEventAction(), form->DeleteEventAction()}));
  // The second pop-up was left open with no entry chosen. Escape closes it before the pointer
  // moves on.
  closePopup();
  hover(cell(20, 20));
  click(cell(20, 20), Qt::RightButton);
  EXPECT_EQ(input::openPopup(), nullptr) << "no pop-up outside the map";
}

// The editor is answered with Cancel first, then newEventAt answers it with OK at the same cell.
TEST_F(Events, ANewEventGoesToTheLocalPackageAtTheClickedPointAndUndoTakesItsPositionAway) {
  rightClick(2, 3);
  answerEventEditor(false);
  input::choose(form->NewEventAction());
  EXPECT_EQ(positions()->GetCount(), 0) << "a cancelled editor places nothing";
  auto position = newEventAt(2, 3);
  ASSERT_EQ(positions()->GetCount(), 1);
  // A position stores the pixel top-left of its cell: cell (2, 3) gives (2 * 32, 3 * 32) = (64,
  // 96).
  EXPECT_EQ(position->GetX(), 64);
  EXPECT_EQ(position->GetY(), 96);
  EXPECT_EQ(position->GetFloorID(), layer()->GetID());
  // A package ID of -1 is how a position names the map's own local package, rather than a shared
  // one.
  EXPECT_EQ(position->GetPackageID(), -1);
  auto local = engine().GetCurrentMap()->GetLocalEventPackage();
  ASSERT_EQ(local->GetCount(), 1);
  EXPECT_EQ(position->GetEvent(), local->GetItem(0));
  EXPECT_EQ(local->GetItem(0)->GetCount(), 1) << "one action";
  // Only the accepted editor counts as a step; the cancelled one left nothing to undo.
  EXPECT_EQ(done(), 1);
  input::choose(form->UndoButton());
  EXPECT_EQ(positions()->GetCount(), 0);
}

// The event starts at cell (1, 1), pixel (32, 32). Cell (5, 4) then gives (160, 128). done()
// reaches 2 because the creation and the move are one step each.
TEST_F(Events, MovingAnEventPutsItAtTheNextPressAndUndoPutsItBack) {
  auto position = newEventAt(1, 1);
  rightClick(1, 1);
  input::choose(form->MoveEventAction());
  EXPECT_TRUE(form->Moving());
  hover(cell(5, 4));
  click(cell(5, 4));
  EXPECT_FALSE(form->Moving());
  EXPECT_EQ(position->GetX(), 160);
  EXPECT_EQ(position->GetY(), 128);
  EXPECT_EQ(done(), 2);
  input::choose(form->UndoButton());
  EXPECT_EQ(position->GetX(), 32);
  EXPECT_EQ(position->GetY(), 32);
}

// The right click while moving does not hover first, yet it must still open the separate stop
// pop-up rather than the map pop-up. Its first entry ends the move.
TEST_F(Events, ARightClickWhileMovingOffersToStopAndClosingLeavesTheEventWhereItWas) {
  auto position = newEventAt(1, 1);
  rightClick(1, 1);
  input::choose(form->MoveEventAction());
  click(cell(3, 3), Qt::RightButton);
  QMenu* stop = input::openPopup();
  ASSERT_NE(stop, nullptr);
  EXPECT_NE(stop, form->MapPopup());
  input::choose(stop->actions().at(0));
  EXPECT_FALSE(form->Moving());

  rightClick(1, 1);
  input::choose(form->MoveEventAction());
  // The pointer hovers over a new cell but never presses, so closing the window must end the move
  // without placing the event there.
  hover(cell(6, 6));
  input::closeWindow(form.get());
  EXPECT_FALSE(form->Moving());
  EXPECT_EQ(position->GetX(), 32);
  EXPECT_EQ(position->GetY(), 32);
}

TEST_F(Events, DirectionDeleteAndStartPosition) {
  auto position = newEventAt(2, 2);
  rightClick(2, 2);
  // The direction window's answer is scheduled before the entry that opens it. Button index 3 is
  // expected to give direction 3.
  answerDirection(3);
  input::choose(form->DirectionEventAction());
  EXPECT_EQ(position->GetDirection(), 3);

  rightClick(2, 2);
  input::choose(form->DeleteEventAction());
  EXPECT_EQ(positions()->GetCount(), 0);
  input::choose(form->UndoButton());
  EXPECT_EQ(positions()->GetCount(), 1);

  // The start position is taken from the clicked cell: cell (6, 5) gives (192, 160) on town's
  // first floor.
  rightClick(6, 5);
  input::choose(form->StartPositionAction());
  EXPECT_EQ(tree->GetStartMapID(), town->GetID());
  EXPECT_EQ(tree->GetStartPosition().X, 192);
  EXPECT_EQ(tree->GetStartPosition().Y, 160);
  EXPECT_EQ(tree->GetStartFloorID(), layer()->GetID());
  input::choose(form->UndoButton());
  // Only the X coordinate is checked after undo, to show the start no longer points at the clicked
  // cell.
  EXPECT_NE(tree->GetStartPosition().X, 192);
}

// 123456 is an ID that no event in this game has, so the position links to nothing.
TEST_F(Events, EditingAPositionWithoutAnEventSaysSo) {
  auto position = newEventAt(2, 2);
  // The ID is changed on the model directly after creation, with no undo step.
  position->SetEventID(123456);
  rightClick(2, 2);
  input::choose(form->EditEventAction());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "リンクしているイベントが有りません・・・");
}

// The frame is sampled one pixel inside cell (3, 3)'s top edge, with alpha masked off. The cell's
// centre must match the image taken before hovering, so the frame covers only the edges.
TEST_F(Events, TheCursorFrameFollowsThePointerAtTheZoomAndHidesOverAnEvent) {
  const QImage before = rendered();
  hover(cell(3, 3));
  const QImage framed = rendered();
  // The white frame runs along the cell's top edge.
  EXPECT_EQ(framed.pixel(QPoint(3 * 32 + 10, 3 * 32 + 1)) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(framed.pixel(QPoint(3 * 32 + 16, 3 * 32 + 16)), before.pixel(QPoint(3 * 32 + 16, 3 * 32 + 16)));
  // Home moves the zoom bar to its lowest value. The test expects cells drawn at 16 pixels there.
  input::key(form->TrackBar1(), Qt::Key_Home);
  ASSERT_EQ(form->TrackBar1()->value(), 1);
  // cell() reads the new zoom, so this lands on cell (3, 3) again, now at (56, 56). Its top edge
  // at (48, 48) is the one sampled below.
  hover(cell(3, 3));
  EXPECT_EQ(rendered().pixel(QPoint(3 * 16 + 6, 3 * 16 + 1)) & 0xFFFFFF, 0xFFFFFFu) << "half size at 50 %";
}

// Fixture that adds a shared package "shared" holding the event "guard" to the game, plus a local
// event "sign" placed at cell (1, 1), then reopens the map so its event tree lists both.
class EventTree : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    shared = game->GetFactory()->CreateEventPackageModel();
    shared->SetNameBytes("shared");
    sharedEvent = game->GetFactory()->CreateEventModel();
    sharedEvent->SetNameBytes("guard");
    shared->Add(sharedEvent);
    game->GetEventPackageList()->Add(shared);
    // The local event is named after it has been placed, directly on the model, which is why the
    // map is shown again below.
    localEvent = newEventAt(1, 1)->GetEvent();
    localEvent->SetNameBytes("sign");
    // Shows the map again, with the package in its tree.
    rightClickMap(form->MapTreeView()->topLevelItem(0));
    input::choose(form->EditMapAction());
  }
  // Finds the first item with exactly this text at any depth, or nullptr when there is none, so
  // tests can check that an entry has disappeared.
  QTreeWidgetItem* item(const char* name) {
    auto found = form->EventTreeView()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found[0];
  }
  void select(const char* name) { input::click(form->EventTreeView(), item(name)); }
  // A right click on an event or package of the tree chooses it and asks for the tree's pop-up.
  void rightClickTree(const char* name) { input::click(form->EventTreeView(), item(name), Qt::RightButton); }
  // Scans the open map's list of used package IDs for the shared package's ID.
  bool uses() {
    auto ids = engine().GetCurrentMap()->GetEventPackageIDList();
    for (int32_t i = 0; i < ids->GetCount(); ++i)
      if (ids->GetID(i) == shared->GetID()) return true;
    return false;
  }
  // A drag of the tree's current item dropped on a canvas cell, as the window system sends it.
  void dropOnCell(int32_t x, int32_t y) {
    QMimeData data;
    // The payload carries no item data. What gets placed comes from the tree's current item, which
    // is why callers select an item before dropping.
    data.setData("application/x-qabstractitemmodeldatalist", QByteArray("x"));
    ASSERT_TRUE(input::drop(canvas(), cell(x, y), data, Qt::CopyAction));
  }

  std::shared_ptr<IZelvoEventPackageModel> shared;
  std::shared_ptr<IZelvoEventModel> sharedEvent, localEvent;
};

// Two top-level entries: the map's own group, whose first child is "sign", followed by the shared
// package.
TEST_F(EventTree, TheMapsOwnEventsComeFirstThenTheSharedPackages) {
  ASSERT_EQ(form->EventTreeView()->topLevelItemCount(), 2);
  EXPECT_EQ(form->EventTreeView()->topLevelItem(0)->child(0)->text(0), "sign");
  EXPECT_EQ(form->EventTreeView()->topLevelItem(1)->text(0), "shared");
  EXPECT_EQ(form->CursorCombo()->itemText(0), QString::fromUtf8("<<未使用>>"));
}

// Packages and events carry the pictures the editor tree gives them, from the main window's list.
TEST_F(EventTree, PackagesAndEventsShowTheMainWindowsPictures) {
  // QIcon has no equality operator, so each icon is rendered at the editor's icon size and
  // compared as images in one fixed pixel format.
  const auto picture = [](const QIcon& icon) {
    return icon.pixmap(kEditorIconSize).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  const std::pair<const char*, int32_t> cases[] = {{"このマップのイベント", ZEIcon::LoosePackage},
                                                   {"sign", ZEIcon::Event},
                                                   {"shared", ZEIcon::EventPackage},
                                                   {"guard", ZEIcon::Event}};
  for (const auto& [name, icon] : cases) {
    QTreeWidgetItem* node = item(name);
    ASSERT_NE(node, nullptr) << name;
    const QImage expected = picture(EditorIcon(icon));
    // Without this check, two null images would compare equal and the test would pass for an item
    // with no picture.
    ASSERT_FALSE(expected.isNull()) << name;
    EXPECT_EQ(picture(node->icon(0)), expected) << name;
  }
}

// The pop-up enables only the entry that fits the package's current state, and an event-editing
// entry is never enabled on a package. A double click on an unused package puts it back in use.
TEST_F(EventTree, APackageIsUsedAndLeftThroughThePopUpOrADoubleClick) {
  rightClickTree("shared");
  EXPECT_TRUE(form->UsePackageAction()->isEnabled());
  EXPECT_FALSE(form->StopPackageAction()->isEnabled());
  EXPECT_FALSE(form->TreeEditEventAction()->isEnabled());
  input::choose(form->UsePackageAction());
  EXPECT_TRUE(uses());
  rightClickTree("shared");
  EXPECT_FALSE(form->UsePackageAction()->isEnabled());
  EXPECT_TRUE(form->StopPackageAction()->isEnabled());
  input::choose(form->StopPackageAction());
  EXPECT_FALSE(uses());
  input::doubleClick(form->EventTreeView(), item("shared"));
  EXPECT_TRUE(uses());
}

// The shared event stays in its package after the refusal message. The local event leaves both the
// local package and the tree.
TEST_F(EventTree, DeletingInTheTreeTakesLocalEventsAndRefusesSharedOnes) {
  rightClickTree("guard");
  input::choose(form->TreeDeleteEventAction());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "このイベントは共有イベントです。\r\n削除は共有イベントエディタから行ってください");
  EXPECT_EQ(shared->GetCount(), 1);
  rightClickTree("sign");
  input::choose(form->TreeDeleteEventAction());
  EXPECT_EQ(engine().GetCurrentMap()->GetLocalEventPackage()->GetCount(), 0);
  EXPECT_EQ(item("sign"), nullptr);
}

// Cell (5, 2) gives pixel (160, 64). The new position names the shared package and its event by
// ID. Undo takes away only the dropped position and leaves "sign" in place.
TEST_F(EventTree, AnEventDraggedOntoTheCanvasIsPlacedThereWithOneStep) {
  const int before = done();
  select("guard");
  dropOnCell(5, 2);
  ASSERT_EQ(positions()->GetCount(), 2);
  auto placed = positions()->GetItem(1);
  EXPECT_EQ(placed->GetX(), 160);
  EXPECT_EQ(placed->GetY(), 64);
  EXPECT_EQ(placed->GetPackageID(), shared->GetID());
  EXPECT_EQ(placed->GetEventID(), sharedEvent->GetID());
  EXPECT_EQ(done(), before + 1);
  input::choose(form->UndoButton());
  EXPECT_EQ(positions()->GetCount(), 1);
}

TEST_F(EventTree, RelinkingAPositionNeedsAnEventChosenInTheTree) {
  // With no current item in the tree, relinking has no event to link to and shows the first
  // message instead.
  form->EventTreeView()->setCurrentItem(nullptr);
  rightClick(1, 1);
  input::choose(form->RelinkEventAction());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "イベント一覧で対象のイベントを選択してから、もう一度操作を行ってください");
  select("guard");
  rightClick(1, 1);
  input::choose(form->RelinkEventAction());
  ASSERT_EQ(messages.shown.size(), 2u);
  // The message names both the old event and the new one. The position then resolves to the shared
  // event.
  EXPECT_EQ(messages.shown[1].text, "配置したイベントをsignからguardに変更しました");
  EXPECT_EQ(positions()->GetItem(0)->GetEvent(), sharedEvent);
}

TEST_F(EventTree, TheSharedEditorButtonOpensItAndRefreshesTheTree) {
  bool opened = false;
  // Scheduled before the click, since the shared editor opens modally and blocks until it is
  // closed.
  input::whenModalOpens([&](QWidget* window) {
    opened = true;
    // What the shared editor changes; the map editor's tree must show it afterwards.
    sharedEvent->SetNameBytes("captain");
    input::closeWindow(window);
  });
  // The button is found by its label, mnemonic included, so a change to that text would leave
  // `opened` false.
  for (QPushButton* button : form->findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8("共有イベントエディタ起動(&E)")) input::click(button);
  EXPECT_TRUE(opened);
  EXPECT_NE(item("captain"), nullptr);
}

}  // namespace
}  // namespace zelvo::test
