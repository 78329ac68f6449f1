// The editor on a real desktop, seen from the window manager's side: every window opens with its
// title bar on the screen, at its designed place every time it first opens, what a window owns
// stays above it without covering what it shows (also once the owner grows), a message box is the
// window in front, a window reopened comes back where it was, and "Editor\Desktop.INI" keeps each
// window's outer frame, so a session in which nothing was moved opens every window where it was.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <string>

#include "desktop/XWindowFacts.h"
#include "editor/EditorProgramFixture.h"
#include "editor/MapChipSetEditorForm.h"
#include "editor/MapEditorForm.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/ZECapabilityEditor.h"
#include "editor/ZECharaView.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/ZEJobView.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersView.h"
#include "editor/ZEWindowFrame.h"
#include "editor/core/ZEMapEditor.h"
#include "model/ZelvoCapabilityModel.h"
#include "platform/core/IniFile.h"
#include "platform/gui/MessageBox.h"

namespace zelvo::test::desktop {
namespace {

namespace input = zelvo::test::input;

// Long enough for a loaded machine; a window manager answers in milliseconds.
constexpr int kWait = 10000;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

XWindow xid(QWidget* window) { return static_cast<XWindow>(window->winId()); }

QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

ZEPlace Place(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect Rect(const ZEPlace& p) { return QRect(p.left, p.top, p.width, p.height); }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The frame the editor takes the window to have, which is what it stores.
QRect EditorsFrame(const QWidget* w) { return Rect(FramePlaceOf(*w)); }

// What differs between the editor's view of the window and the window manager's; empty when they
// agree.
std::string Unsettled(QWidget* w) {
  if (!w->isVisible()) return w->objectName().toStdString() + " hidden";
  const auto frame = Frame(xid(w));
  if (!frame) return w->objectName().toStdString() + " not framed";
  if (*frame != EditorsFrame(w))
    return w->objectName().toStdString() + " framed at " + Text(*frame) + ", the editor says " + Text(EditorsFrame(w));
  if (StackIndex(xid(w)) < 0) return w->objectName().toStdString() + " not stacked";
  return {};
}

// Waits until the window manager shows every window framed and stacked, and the editor sees the
// same frame, so no move or resize is still on its way.
::testing::AssertionResult Settled(std::initializer_list<QWidget*> windows) {
  const auto all = [&] {
    for (QWidget* w : windows)
      if (!Unsettled(w).empty()) return false;
    return true;
  };
  if (QTest::qWaitFor(all, kWait)) return ::testing::AssertionSuccess();
  std::string why;
  for (QWidget* w : windows) why += Unsettled(w) + "; ";
  return ::testing::AssertionFailure() << why;
}

QRect FrameOf(QWidget* window) { return Frame(xid(window)).value_or(QRect()); }

// The title bar (the frame's top extent) lies on the screen from end to end.
void ExpectTitleBarOnScreen(QWidget* window) {
  const QRect frame = FrameOf(window);
  const QMargins extents = FrameExtents(xid(window)).value_or(QMargins());
  EXPECT_GT(extents.top(), 0) << window->objectName().toStdString() << " has a title bar";
  EXPECT_TRUE(Screen().contains(QRect(frame.topLeft(), QSize(frame.width(), extents.top()))))
      << window->objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
      << frame.height();
}

void ExpectOwnedAndAbove(QWidget* window, QWidget* owner) {
  const std::string name = window->objectName().toStdString();
  EXPECT_EQ(TransientFor(xid(window)).value_or(0), xid(owner)) << name << " is transient for its owner";
  EXPECT_GT(StackIndex(xid(window)), StackIndex(xid(owner))) << name << " is above its owner";
}

void ExpectClearOf(QWidget* window, std::initializer_list<QWidget*> fields) {
  for (QWidget* field : fields)
    EXPECT_FALSE(FrameOf(window).intersects(onScreen(field)))
        << window->objectName().toStdString() << " covers " << field->metaObject()->className();
}

QRect FrameIn(const IniFile& ini, const char* section) {
  return QRect(ini.ReadInteger(section, "Left", -1), ini.ReadInteger(section, "Top", -1),
               ini.ReadInteger(section, "Width", -1), ini.ReadInteger(section, "Height", -1));
}

class DesktopCheck : public EditorProgramTest {
 protected:
  void SetUp() override { ASSERT_FALSE(Screen().isEmpty()) << "xwininfo reads the display"; }

  void StartShown() {
    Start();
    view->show();
    ASSERT_TRUE(Settled({view}));
  }

  // Opens an editor by a double click on its node in the main window's tree; `act` runs while it
  // is open.
  QWidget* OpenFromTree(const char* caption, const std::function<void(QWidget&)>& act) {
    QTreeWidgetItem* node = findNode(*view->EditorTree(), u(caption));
    if (!node) {
      ADD_FAILURE() << "the editor tree has no " << caption;
      return nullptr;
    }
    return input::whenModalOpens([&] { doubleClickNode(*view->EditorTree(), node); },
                                 [&](QWidget* window) { act(*window); });
  }

  // The map's own event, opened from the map editor's event page; `act` runs in the event
  // editing window.
  void EditLocalEvent(const std::function<void(TMapEditorForm&, TZEEventEditorView2&)>& act) {
    TMapEditorForm& map = *windows->mapEditor;
    OpenFromTree("マップ", [&](QWidget&) {
      input::choose(map.ModeButton(TZEMapEditor::ModeEvent));
      QTreeWidgetItem* event = nullptr;
      for (QTreeWidgetItem* item : itemsOf(*map.EventTreeView()))
        if (item->childCount() == 0 && item->parent()) event = item;
      ASSERT_NE(event, nullptr) << "the bundled map has an event";
      input::whenModalOpens([&] { input::doubleClick(map.EventTreeView(), event); },
                            [&](QWidget* window) {
                              auto& editing = static_cast<TZEEventEditorView2&>(*window);
                              act(map, editing);
                              if (editing.isVisible()) input::click(editing.CancelButton());
                            });
    });
  }

  // Opens the editor of the node twice: it opens on the screen, owned by and above the main window
  // (centred on it, when asked), and the second time where it was the first.
  void ExpectOpensOverTheMainWindowAndReopensThere(const char* caption, QWidget* editor, bool centred) {
    QRect place;
    ASSERT_EQ(OpenFromTree(caption,
                           [&](QWidget&) {
                             ASSERT_TRUE(Settled({editor}));
                             ExpectTitleBarOnScreen(editor);
                             ExpectOwnedAndAbove(editor, view);
                             if (centred) {
                               const QPoint off = FrameOf(editor).center() - FrameOf(view).center();
                               EXPECT_LE(off.manhattanLength(), 2) << "centred on the main window";
                             }
                             place = FrameOf(editor);
                           }),
              editor);
    OpenFromTree(caption, [&](QWidget&) {
      ASSERT_TRUE(Settled({editor}));
      EXPECT_EQ(FrameOf(editor), place) << "reopened where it was";
    });
  }

  // Real boxes, on the display, over the fixture's recorder.
  ScreenMessageBoxes screenBoxes;
};

TEST_F(DesktopCheck, TheMainWindowOpensCentredOnTheScreen) {
  StartShown();
  ExpectTitleBarOnScreen(view);
  const QRect frame = FrameOf(view), screen = Screen();
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
  EXPECT_EQ(view->size(), QSize(720, 520)) << "the client area keeps its designed size";
}

TEST_F(DesktopCheck, TheMapEditorAndItsLayerWindowOpenOnTheScreenTheLayerWindowAbove) {
  StartShown();
  TMapEditorForm* map = windows->mapEditor.get();
  TMapEditorLayersForm* layers = map->LayersForm();
  QRect mapPlace, layersPlace;
  ASSERT_EQ(OpenFromTree("マップ",
                         [&](QWidget&) {
                           ASSERT_TRUE(Settled({map, layers}));
                           ExpectTitleBarOnScreen(map);
                           ExpectTitleBarOnScreen(layers);
                           ExpectOwnedAndAbove(map, view);
                           ExpectOwnedAndAbove(layers, map);
                           // Beside the map editor, clear of the palette and the map tree.
                           ExpectClearOf(layers, {map->LeftPanel()});
                           // The map editor keeps the keyboard as its layer window opens, on a
                           // window manager that gives it to every window it maps too.
                           EXPECT_EQ(UserTime(xid(layers)), 0u) << "the layer window asks not to take the keyboard";
                           EXPECT_EQ(ActiveWindow(), xid(map)) << "the map editor has the keyboard";
                           // Raised, as a click on it raises it, the map editor keeps its layer
                           // window above it.
                           map->raise();
                           ASSERT_TRUE(QTest::qWaitFor([&] { return Stacking().back() == xid(layers); }, kWait))
                               << "the layer window stays on top of the map editor";
                           mapPlace = FrameOf(map);
                           layersPlace = FrameOf(layers);
                         }),
            map);
  OpenFromTree("マップ", [&](QWidget&) {
    ASSERT_TRUE(Settled({map, layers}));
    EXPECT_EQ(FrameOf(map), mapPlace) << "reopened where it was";
    EXPECT_EQ(FrameOf(layers), layersPlace) << "reopened where it was";
  });
  Stop();
  const IniFile ini(base / "Editor" / "Desktop.INI");
  EXPECT_EQ(FrameIn(ini, "MapEditorForm"), mapPlace) << "the file keeps the outer frame";
  EXPECT_EQ(FrameIn(ini, "MapEditorLayersForm"), layersPlace);
}

TEST_F(DesktopCheck, TheEventEditingWindowItsOrderListTheOrderViewAndItsErrorBox) {
  StartShown();
  TZEOrderLView* list = windows->orderLView.get();
  TZEOrdersView* orders = windows->ordersView.get();
  QRect editingPlace, listPlace;
  bool boxSeen = false;
  EditLocalEvent([&](TMapEditorForm& map, TZEEventEditorView2& editing) {
    ASSERT_TRUE(Settled({&editing, list}));
    ExpectTitleBarOnScreen(&editing);
    ExpectTitleBarOnScreen(list);
    ExpectOwnedAndAbove(&editing, &map);
    ExpectOwnedAndAbove(list, &editing);
    ExpectClearOf(list, {editing.NameField(), editing.Preview(), editing.CharaGroup()});
    EXPECT_EQ(UserTime(xid(list)), 0u) << "the order list asks not to take the keyboard";
    editingPlace = FrameOf(&editing);
    listPlace = FrameOf(list);

    // A fade order added from the order list, its red part "zz": "決定(&O)" says it is no number.
    QTreeWidgetItem* fade = findNode(*list->TemplateTree(), u("フェードアウト"));
    ASSERT_NE(fade, nullptr);
    input::click(list->TemplateTree(), fade);
    input::whenModalOpens([&] { input::doubleClick(list->TemplateTree(), fade); },
                          [&](QWidget* window) {
                            ASSERT_EQ(window, orders);
                            ASSERT_TRUE(Settled({orders}));
                            ExpectTitleBarOnScreen(orders);
                            EXPECT_EQ(TransientFor(xid(orders)).value_or(0), xid(&editing));
                            EXPECT_EQ(Stacking().back(), xid(orders)) << "the order view is in front";
                            input::retype(orders->RedField(), "zz");
                            input::whenModalOpens([&] { input::click(orders->OkButton()); },
                                                  [&](QWidget* box) {
                                                    boxSeen = true;
                                                    ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
                                                    ASSERT_TRUE(Settled({box}));
                                                    EXPECT_EQ(Stacking().back(), xid(box)) << "the box is in front";
                                                    EXPECT_EQ(TransientFor(xid(box)).value_or(0), xid(orders));
                                                    EXPECT_FALSE(Caption(xid(box)).isEmpty()) << "a caption names it";
                                                    ExpectTitleBarOnScreen(box);
                                                    const QPoint off = FrameOf(box).center() - FrameOf(orders).center();
                                                    EXPECT_LE(off.manhattanLength(), 2) << "centred on the order view";
                                                    input::key(box, Qt::Key_Return);
                                                  });
                            EXPECT_TRUE(orders->isVisible()) << "the order view stays open after the box";
                            input::click(orders->CancelButton());
                          });
  });
  EXPECT_TRUE(boxSeen);
  EditLocalEvent([&](TMapEditorForm&, TZEEventEditorView2& editing) {
    ASSERT_TRUE(Settled({&editing, list}));
    EXPECT_EQ(FrameOf(&editing), editingPlace) << "reopened where it was";
    EXPECT_EQ(FrameOf(list), listPlace) << "reopened where it was";
  });
}

TEST_F(DesktopCheck, TheChipSetEditorOpensOverTheMainWindowAndReopensThere) {
  StartShown();
  ExpectOpensOverTheMainWindowAndReopensThere("マップチップ", windows->chipSetEditor.get(), false);
}

// A window Qt would centre anew at each showing, by its client area the first time and by its
// frame after, opens where it was left.
TEST_F(DesktopCheck, ADatabaseEditorReopensWhereItWas) {
  StartShown();
  ExpectOpensOverTheMainWindowAndReopensThere("職業エディタ", windows->jobView.get(), true);
}

// A place stored off every screen opens the window on the screen; places on it come back as
// stored, and are written back as they came.
TEST_F(DesktopCheck, StoredPlacesAreOuterFramesAndOneOffTheScreenComesOntoIt) {
  std::filesystem::create_directories(base / "Editor");
  const std::string stored =
      "[ZEView]\r\nLeft=200\r\nTop=100\r\nWidth=760\r\nHeight=560\r\nState=2\r\n"
      "[MapEditorForm]\r\nLeft=-3000\r\nTop=-2000\r\nWidth=900\r\nHeight=700\r\nState=2\r\n"
      "[MapEditorLayersForm]\r\nLeft=930\r\nTop=60\r\nWidth=260\r\nHeight=340\r\nState=2\r\n";
  writeFile(base / "Editor" / "Desktop.INI", {stored.begin(), stored.end()});
  StartShown();
  EXPECT_EQ(FrameOf(view), QRect(200, 100, 760, 560));
  TMapEditorForm* map = windows->mapEditor.get();
  TMapEditorLayersForm* layers = map->LayersForm();
  OpenFromTree("マップ", [&](QWidget&) {
    ASSERT_TRUE(Settled({map, layers}));
    ExpectTitleBarOnScreen(map);
    EXPECT_EQ(FrameOf(map), QRect(0, 0, 900, 700)) << "brought onto the screen whole";
    EXPECT_EQ(FrameOf(layers), QRect(930, 60, 260, 340));
  });
  Stop();
  const IniFile ini(base / "Editor" / "Desktop.INI");
  EXPECT_EQ(FrameIn(ini, "ZEView"), QRect(200, 100, 760, 560));
  EXPECT_EQ(FrameIn(ini, "MapEditorForm"), QRect(0, 0, 900, 700));
  EXPECT_EQ(FrameIn(ini, "MapEditorLayersForm"), QRect(930, 60, 260, 340));
}

// The fault this guards against came one first opening in a few: a dialog opens fresh this many
// times, a window beside its owner half as many.
constexpr int kFirstOpenings = 12;

// Every first opening of a window lands at its designed place, whenever the window manager tells
// its frame: a dialog centred on the modal window it opens over, a tool window beside its owner.
TEST_F(DesktopCheck, EveryFirstOpeningLandsAtItsDesignedPlace) {
  StartShown();
  const std::filesystem::path stored = base / "Editor" / "Desktop.INI";
  OpenFromTree("キャラ", [&](QWidget& chara) {
    ASSERT_TRUE(Settled({&chara}));
    for (int i = 0; i < kFirstOpenings; ++i) {
      SCOPED_TRACE("first opening " + std::to_string(i + 1));
      // As the chara editor's own capability editor opens over it.
      TZECapabilityEditor fresh(&chara);
      fresh.setModel(std::make_shared<TZelvoCapabilityModel>(1));
      input::whenModalOpens([&] { fresh.exec(); },
                            [&](QWidget*) {
                              ASSERT_TRUE(Settled({&fresh}));
                              ExpectTitleBarOnScreen(&fresh);
                              const QPoint off = FrameOf(&fresh).center() - FrameOf(&chara).center();
                              EXPECT_LE(off.manhattanLength(), 2)
                                  << "centred on its opener: " << Text(FrameOf(&fresh)) << " over " << Text(FrameOf(&chara));
                              input::key(fresh.field(0), Qt::Key_Escape);
                            });
    }
    for (int i = 0; i < kFirstOpenings / 2; ++i) {
      SCOPED_TRACE("first opening " + std::to_string(i + 1) + " of a window beside its owner");
      {
        TZEOrderLView fresh(&chara);
        fresh.show();
        ASSERT_TRUE(Settled({&fresh, &chara}));
        ExpectTitleBarOnScreen(&fresh);
        // Beside it where the screen has room on a side, else at the screen's right edge.
        const QRect list = FrameOf(&fresh), owner = FrameOf(&chara);
        const ZEPlace designed = ZEWindowPlace::Beside(list.width(), list.height(), Place(owner), {Place(Screen())});
        EXPECT_EQ(list, Rect(designed)) << Text(list) << " beside " << Text(owner);
        EXPECT_EQ(list.top(), owner.top()) << "top edges level";
      }
      // Its place, stored as it went, would make the next one no first opening.
      std::filesystem::remove(stored);
    }
  });
}

// A session in which nothing was moved stores each window's frame; the next session opens every
// window at the very same frame.
TEST_F(DesktopCheck, PlacesStoredByASessionOpenEveryWindowWhereItWas) {
  struct Frames {
    QRect main, map, layers, chipSet, editing, list;
  };
  const auto session = [&](Frames& seen) {
    StartShown();
    seen.main = FrameOf(view);
    TMapEditorForm* map = windows->mapEditor.get();
    TMapEditorLayersForm* layers = map->LayersForm();
    OpenFromTree("マップ", [&](QWidget&) {
      ASSERT_TRUE(Settled({map, layers}));
      seen.map = FrameOf(map);
      seen.layers = FrameOf(layers);
    });
    OpenFromTree("マップチップ", [&](QWidget& chipSet) {
      ASSERT_TRUE(Settled({&chipSet}));
      seen.chipSet = FrameOf(&chipSet);
    });
    TZEOrderLView* list = windows->orderLView.get();
    EditLocalEvent([&](TMapEditorForm&, TZEEventEditorView2& editing) {
      ASSERT_TRUE(Settled({&editing, list}));
      seen.editing = FrameOf(&editing);
      seen.list = FrameOf(list);
    });
    Stop();
  };
  Frames first, second;
  session(first);
  {
    const IniFile ini(base / "Editor" / "Desktop.INI");
    EXPECT_EQ(FrameIn(ini, "ZEView"), first.main) << "the file keeps the outer frame";
    EXPECT_EQ(FrameIn(ini, "MapEditorForm"), first.map);
    EXPECT_EQ(FrameIn(ini, "MapEditorLayersForm"), first.layers);
    EXPECT_EQ(FrameIn(ini, "MapChipSetEditorForm"), first.chipSet);
    EXPECT_EQ(FrameIn(ini, "ZEEventEditorView2"), first.editing);
    EXPECT_EQ(FrameIn(ini, "ZEOrderLView"), first.list);
  }
  session(second);
  EXPECT_EQ(second.main, first.main) << "the main window where it was";
  EXPECT_EQ(second.map, first.map) << "the map editor where it was";
  EXPECT_EQ(second.layers, first.layers) << "the layer window where it was";
  EXPECT_EQ(second.chipSet, first.chipSet) << "the chip-set editor where it was";
  EXPECT_EQ(second.editing, first.editing) << "the event editing window where it was";
  EXPECT_EQ(second.list, first.list) << "the order list where it was";
}

// A new event has no action; the first one added, as a person adds it, shows the action's fields.
// The order list beside the event editing window never covers them.
TEST_F(DesktopCheck, TheOrderListStaysClearOfTheEventWindowAsItsFirstActionIsAdded) {
  StartShown();
  TZEEventEditorView& events = *windows->eventEditorView;
  OpenFromTree("共有イベント", [&](QWidget&) {
    input::choose(events.NewPackageAction());
    input::choose(events.NewEventAction());
    QTreeWidgetItem* event = itemsOf(*events.EventTree()).back();
    input::click(events.EventTree(), event);
    input::whenModalOpens([&] { input::doubleClick(events.EventTree(), event); },
                          [&](QWidget* window) {
                            auto& editing = static_cast<TZEEventEditorView2&>(*window);
                            TZEOrderLView* list = editing.OrderList();
                            ASSERT_EQ(editing.Tabs()->count(), 0) << "a new event has no action";
                            ASSERT_TRUE(Settled({&editing, list}));
                            EXPECT_FALSE(FrameOf(&editing).intersects(FrameOf(list)))
                                << Text(FrameOf(list)) << " over " << Text(FrameOf(&editing));
                            input::click(editing.NewActionButton());
                            ASSERT_EQ(editing.Tabs()->count(), 1);
                            // The window takes the size its layout now asks for.
                            QCoreApplication::sendPostedEvents();
                            ASSERT_TRUE(Settled({&editing, list}));
                            const QRect editingFrame = FrameOf(&editing), listFrame = FrameOf(list);
                            ASSERT_LE(editingFrame.width() + listFrame.width(), Screen().width())
                                << "the screen holds both side by side";
                            EXPECT_FALSE(editingFrame.intersects(listFrame))
                                << Text(listFrame) << " over " << Text(editingFrame);
                            ExpectClearOf(list, {editing.OrderTree(), editing.OkButton(), editing.CancelButton()});
                            ExpectTitleBarOnScreen(&editing);
                            ExpectTitleBarOnScreen(list);
                            input::click(editing.CancelButton());
                          });
  });
}

}  // namespace
}  // namespace zelvo::test::desktop
