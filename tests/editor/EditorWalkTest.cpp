// A walk through the whole editor with the mouse, as a person makes it: every editor the main
// window's tree offers is opened by a double click, and in each a click on a node of each of its
// trees and lists shows that node; the event editing window, opened from the map editor and from
// the shared event editor (an event and a shared order list), takes an order from the order
// list; a move order's destination is picked on the map picker; a move type shows its grid in
// the skin's pictures. Modal windows are answered as they open, so Qt's modal blocking applies.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EditorProgramFixture.h"
#include "editor/MapChipSetEditorForm.h"
#include "editor/MapEditorForm.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/MoveTypeView.h"
#include "editor/QonScrollBox.h"
#include "editor/qonPaintBox.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEAttributeView.h"
#include "editor/ZECharaView.h"
#include "editor/ZECollisionView.h"
#include "editor/ZEConditionView.h"
#include "editor/ZEDAnimeView.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/ZEEditorWindows.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/ZEFView.h"
#include "editor/ZEGrossaryEditor.h"
#include "editor/ZEJobView.h"
#include "editor/ZEMaterialView.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersMapEditor.h"
#include "editor/ZEOrdersView.h"
#include "editor/ZEPartyView.h"
#include "editor/ZEPopupTreeView.h"
#include "editor/ZEStatusView.h"
#include "editor/core/ZEMapEditor.h"
#include "editor/core/ZESharedEventEditing.h"
#include "input/UserInput.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoOrderModel.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/IniFile.h"
#include "platform/gui/Text.h"

namespace zelvo::test {
namespace {

namespace input = zelvo::test::input;

// Turns a UTF-8 literal into a QString, so the Japanese captions written in this source compare
// correctly with the text of tree nodes and fields.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The map editor's event page, chosen by its mode button, and its tree of events.
QTreeWidget* showEventPage(TMapEditorForm& form) {
  // Choosing the event mode button is what brings the event page forward; the tree is only checked
  // for visibility, not for content.
  input::choose(form.ModeButton(TZEMapEditor::ModeEvent));
  QTreeWidget* events = form.EventTreeView();
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions that
  // return void.
  EXPECT_TRUE(events->isVisible());
  return events;
}

// The last event of the open map in the event tree (a leaf under a group), or null.
QTreeWidgetItem* localEvent(QTreeWidget& events) {
  // The walk is in pre-order, and every match overwrites the last one, so the result is the last
  // grouped leaf in tree order. Top-level leaves are skipped because they have no parent; if no
  // group has a leaf, the result stays null.
  QTreeWidgetItem* event = nullptr;
  for (QTreeWidgetItem* item : itemsOf(events))
    if (item->childCount() == 0 && item->parent()) event = item;
  return event;
}

// A node other than the current one, so that the click changes what is shown.
QTreeWidgetItem* otherThanCurrent(QTreeWidget& tree) {
  // The first node in pre-order that is not current. If nothing is current, that is the first
  // node; if the tree holds only the current node, or nothing at all, the result is null.
  for (QTreeWidgetItem* item : itemsOf(tree))
    if (item != tree.currentItem()) return item;
  return nullptr;
}

// Base fixture for every test here: the program is built and its main window shown and made active
// before each test body runs.
class EditorWalk : public EditorProgramTest {
 protected:
  void SetUp() override {
    // Start must come first: ShowActive uses the view pointer that Start sets.
    Start();
    // Made active so that menu short cuts and key presses sent later reach the main window.
    ShowActive();
  }

 public:

  // Opens an editor by a double click on its node in the main window's tree.
  QWidget* OpenFromTree(const char* caption, const std::function<void(QWidget&)>& act) {
    // An exact, recursive caption match, so a group and an editor node with the same text would
    // resolve to the first one found.
    QTreeWidgetItem* node = findNode(*view->EditorTree(), u(caption));
    if (!node) {
      // ADD_FAILURE instead of ASSERT, because this method returns a pointer; callers then see
      // null and report the editor as not opened.
      ADD_FAILURE() << "the editor tree has no " << caption;
      return nullptr;
    }
    // The double click is the trigger and `act` is the answer run on the window that opens. The
    // window returned is the one callers compare with the window they expected.
    return input::whenModalOpens([&] { input::doubleClick(view->EditorTree(), node); },
                                 [&](QWidget* window) { act(*window); });
  }

  // A new condition, made in the condition editor opened from the tree.
  void MakeCondition() {
    // The open window itself is ignored; the new button is reached through the program's window
    // set, which holds the same condition view the tree opens.
    OpenFromTree("条件エディタ", [&](QWidget&) { input::click(windows->conditionView->newButton()); });
  }

  // Adds the order of template `caption` through the order list that floats beside `editing`:
  // a click on the template, its pop-up's "命令を追加(&A)", then `edit` on the order view.
  void AddOrderByMouse(TZEEventEditorView2& editing, const char* caption,
                       const std::function<void(TZEOrdersView&)>& edit) {
    // A reference to the list that belongs to this editing window; the assertion below needs it
    // shown before any click is sent to it.
    TZEOrderLView& list = *editing.OrderList();
    ASSERT_TRUE(list.isVisible()) << "the order list floats beside the event editing window";
    QTreeWidgetItem* templ = findNode(*list.TemplateTree(), u(caption));
    ASSERT_NE(templ, nullptr) << caption;
    // A left click first, so that the template is both selected and current before its pop-up is
    // asked for.
    input::click(list.TemplateTree(), templ);
    EXPECT_TRUE(templ->isSelected()) << "the click reached the order list";
    EXPECT_TRUE(list.AddAction()->isEnabled()) << "a clicked template can be added";
    EXPECT_TRUE(list.AddChildAction()->isEnabled()) << "a clicked template can be added as a child";
    // Every node is counted, nested ones too, so the check at the end proves exactly one node was
    // added. For example, 3 nodes before must become 4 after.
    const int before = static_cast<int>(itemsOf(*editing.OrderTree()).size());
    QWidget* ordersView = nullptr;
    // Three nested steps: a right click opens the pop-up; choosing the add action in it opens the
    // order view modally; `edit` runs inside that modal. A non-null result from the pop-up helper
    // counts as the pop-up having opened.
    const bool popped = input::whenPopupOpens([&] { input::click(list.TemplateTree(), templ, Qt::RightButton); },
                                              [&](QMenu* menu) {
                                                ordersView = input::whenModalOpens(
                                                    [&] { input::clickMenuItem(menu, list.AddAction()); },
                                                    [&](QWidget* modal) { edit(static_cast<TZEOrdersView&>(*modal)); });
                                              }) != nullptr;
    EXPECT_TRUE(popped) << "a right click on a template opens its pop-up";
    // The modal that opened must be the editing window's own order view, not some other dialog.
    EXPECT_EQ(ordersView, editing.OrdersView()) << "the new order opens in the order view";
    // Counted again after the order view has closed, so an order that was not kept would leave the
    // count unchanged.
    EXPECT_EQ(static_cast<int>(itemsOf(*editing.OrderTree()).size()), before + 1) << "the order is in the tree";
  }

  // The new order's node is clicked, and the commands on it are offered.
  void ExpectOrderCommandsAfterClick(TZEEventEditorView2& editing, const char* caption) {
    // If several orders contain the caption, the last one in pre-order is kept; `contains` is used
    // because an order's node text may hold more than the template caption.
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* item : itemsOf(*editing.OrderTree()))
      if (item->text(0).contains(u(caption))) node = item;
    ASSERT_NE(node, nullptr) << "no order " << caption;
    // From another order, so that the click changes the choice.
    if (QTreeWidgetItem* other = otherThanCurrent(*editing.OrderTree()); other && other != node)
      input::click(editing.OrderTree(), other);
    // The click being tested. Without the earlier click on another node, the click might land on a
    // node that was already current and change nothing.
    input::click(editing.OrderTree(), node);
    EXPECT_TRUE(node->isSelected());
    // Both commands are checked as enabled only after the click, since their state follows the
    // chosen order.
    EXPECT_TRUE(editing.EditOrderAction()->isEnabled()) << "処理の編集 after a click on an order";
    EXPECT_TRUE(editing.DeleteOrderAction()->isEnabled()) << "処理の削除 after a click on an order";
  }

  // A text order confirmed with "決定(&O)".
  static void WriteText(TZEOrdersView& orders) {
    // Text is typed first, so the confirmed order is not empty.
    input::type(orders.TextInput(), u("walk"));
    // The confirm button closes the order view, which returns control to the modal helper in
    // AddOrderByMouse.
    input::click(orders.OkButton());
  }

  // The orders of an event's first action, or of a shared list, in tree order.
  static std::vector<std::shared_ptr<IZelvoOrderModel>> ordersUnder(const std::shared_ptr<IZelvoOrderModel>& root) {
    // The root itself is never included, only what lies below it. A null root gives an empty list,
    // because the loop checks `o` before reading children.
    std::vector<std::shared_ptr<IZelvoOrderModel>> all;
    std::function<void(const std::shared_ptr<IZelvoOrderModel>&)> walk = [&](const std::shared_ptr<IZelvoOrderModel>& o) {
      for (int32_t i = 0; o && i < o->GetChildCount(); ++i) {
        // Each child is pushed before its own children are walked, so the list keeps the tree
        // order: parent first, then its subtree.
        all.push_back(o->GetChild(i));
        walk(o->GetChild(i));
      }
    };
    walk(root);
    return all;
  }
  static int countOfType(const std::shared_ptr<IZelvoOrderModel>& root, int32_t type) {
    int n = 0;
    // The comparison adds 1 or 0, so n ends as the number of orders of that type.
    for (const auto& order : ordersUnder(root)) n += order->GetType() == type;
    return n;
  }
  // The orders of every action of the map's own events.
  static std::vector<std::shared_ptr<IZelvoOrderModel>> ordersOfMap(TMapEditorForm& form) {
    std::vector<std::shared_ptr<IZelvoOrderModel>> all;
    // Either a missing map or a missing local package ends the loops at once and gives an empty
    // list.
    auto map = form.Engine().GetCurrentMap();
    auto events = map ? map->GetLocalEventPackage() : nullptr;
    // For each event e, and each action a of that event, the action's order tree is flattened and
    // appended, so counts cover the whole map.
    for (int32_t e = 0; events && e < events->GetCount(); ++e)
      for (int32_t a = 0; a < events->GetItem(e)->GetCount(); ++a)
        for (const auto& order : ordersUnder(events->GetItem(e)->GetItem(a)->GetOrder())) all.push_back(order);
    return all;
  }
  // The same count as above, taken over an already flattened list such as the one from
  // ordersOfMap.
  static int countOfType(const std::vector<std::shared_ptr<IZelvoOrderModel>>& orders, int32_t type) {
    int n = 0;
    for (const auto& order : orders) n += order->GetType() == type;
    return n;
  }
};

// ---- every editor of the tree

// What a person does in one editor once it is open, and what it must show.
struct EditorVisit {
  // Used as the parameterised test's name suffix, so it must be unique and hold only letters and
  // digits.
  const char* id;  // the test's name
  // The caption of the node in the main window's tree that opens this editor.
  const char* node;
  // Reads the window this visit expects from the program's window set, so the test can check the
  // double click opened that very object.
  std::function<QWidget*(TZEEditorWindows&)> window;
  // Runs while the window is open, inside the modal answer.
  std::function<void(EditorWalk&, QWidget&)> walk;
  // What the walk makes in other editors first, so that every tree of this one has a node.
  std::function<void(EditorWalk&)> before = {};
};

// A click on a node other than the current one shows it: the name field holds its caption.
void expectNameShown(QTreeWidget* tree, QLineEdit* name) {
  // At least one top-level node is needed; without one there would be nothing to click.
  ASSERT_GE(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* item = otherThanCurrent(*tree);
  // The fallback applies only when the tree's single node is already current; the click then
  // re-selects it.
  if (!item) item = tree->topLevelItem(0);
  input::click(tree, item);
  EXPECT_TRUE(item->isSelected());
  // Emptiness is checked separately because an empty name is contained in every caption and would
  // pass the next check.
  EXPECT_FALSE(name->text().isEmpty()) << "no name shown for " << item->text(0).toStdString();
  // `contains` rather than equality: the node's caption may hold more than the name field.
  EXPECT_TRUE(item->text(0).contains(name->text())) << item->text(0).toStdString() << " shows " << name->text().toStdString();
}

// Covers four parts of the map editor in turn: the map tree, the floating layer window, the
// palette tabs and the event page.
void walkMapEditor(EditorWalk&, QWidget& window) {
  auto& form = static_cast<TMapEditorForm&>(window);
  // The map tree: a double click shows the map.
  QTreeWidget* maps = form.MapTreeView();
  ASSERT_GT(maps->topLevelItemCount(), 0);
  QTreeWidgetItem* map = maps->topLevelItem(0);
  // The double click loads the map; the engine's map is then checked against the node that was
  // clicked.
  input::doubleClick(maps, map);
  ASSERT_NE(form.Engine().GetMap(), nullptr);
  // The engine keeps the map's name as CP932 bytes, so they are decoded before being compared with
  // the node's caption.
  EXPECT_EQ(Text::fromCp932(form.Engine().GetMap()->GetNameBytes()), map->text(0));
  EXPECT_FALSE(form.SizeLabel()->text().isEmpty());
  // The layer window: a click shows the layer's name.
  QListWidget* layers = form.LayersForm()->List();
  ASSERT_TRUE(layers->isVisible()) << "the layer window floats beside the map editor";
  ASSERT_GT(layers->count(), 0);
  // The last layer, so the click most likely moves the choice away from the one shown when the map
  // opened.
  input::click(layers, layers->item(layers->count() - 1));
  EXPECT_EQ(layers->currentRow(), layers->count() - 1);
  EXPECT_FALSE(form.LayersForm()->NameEdit()->text().isEmpty());
  EXPECT_TRUE(layers->item(layers->count() - 1)->text().contains(form.LayersForm()->NameEdit()->text()));
  // The chip-set tabs of the palette.
  ASSERT_GT(form.MapChipSetTabView()->count(), 0);
  // Tab 0 always exists after the count check; choosing it must give the engine a chip set for the
  // palette.
  input::clickTab(form.MapChipSetTabView(), 0);
  EXPECT_EQ(form.MapChipSetTabView()->currentIndex(), 0);
  EXPECT_NE(form.Engine().GetChipSet(), nullptr) << "the palette shows the tab's chip set";
  // The event tree on the event page: a clicked event can be edited from its pop-up.
  QTreeWidget* events = showEventPage(form);
  QTreeWidgetItem* event = localEvent(*events);
  ASSERT_NE(event, nullptr) << "the bundled map has an event";
  input::click(events, event);
  EXPECT_TRUE(event->isSelected());
  // Only the enabled state of the edit action is checked while the pop-up is open; the menu is not
  // used here.
  const bool popped = input::whenPopupOpens([&] { input::click(events, event, Qt::RightButton); },
                                            [&](QMenu*) { EXPECT_TRUE(form.TreeEditEventAction()->isEnabled()); }) !=
                      nullptr;
  EXPECT_TRUE(popped);
}

// New actions create a package, an event in it and a shared order list, so both trees hold at
// least one node.
void walkSharedEvents(EditorWalk&, QWidget& window) {
  auto& editor = static_cast<TZEEventEditorView&>(window);
  input::choose(editor.NewPackageAction());
  input::choose(editor.NewEventAction());
  input::choose(editor.NewSharedOrderAction());
  // Both trees go through the same checks: the last node is clicked and the status bar must show a
  // message.
  for (QTreeWidget* tree : {editor.EventTree(), editor.OrderTree()}) {
    std::vector<QTreeWidgetItem*> items = itemsOf(*tree);
    ASSERT_FALSE(items.empty());
    QTreeWidgetItem* last = items.back();
    // Cleared first, so a non-empty message can only come from the click that follows.
    editor.StatusBar()->clearMessage();
    input::click(tree, last);
    EXPECT_TRUE(last->isSelected());
    EXPECT_FALSE(editor.StatusBar()->currentMessage().isEmpty()) << "the clicked node's ID is shown";
  }
}

// The delete check depends on the click order: the last node first, then the first node, so the
// first is the one chosen when delete is pressed.
void walkCharas(EditorWalk&, QWidget& window) {
  auto& charas = static_cast<TZECharaView&>(window);
  ASSERT_GT(charas.charaTree()->topLevelItemCount(), 0);
  // A new chara guarantees at least two top-level nodes, so the two clicks below land on different
  // nodes.
  input::click(charas.newButton());
  const int count = charas.charaTree()->topLevelItemCount();
  QTreeWidgetItem* first = charas.charaTree()->topLevelItem(0);
  // The caption is copied before deletion, since the item itself may be destroyed.
  const QString kept = first->text(0);
  input::click(charas.charaTree(), charas.charaTree()->topLevelItem(count - 1));
  input::click(charas.charaTree(), first);
  EXPECT_TRUE(first->isSelected());
  // Delete acts on the clicked chara.
  input::click(charas.deleteButton());
  EXPECT_EQ(charas.charaTree()->topLevelItemCount(), count - 1);
  // A lookup by caption, so this holds only while no other chara has the same caption.
  EXPECT_EQ(findNode(*charas.charaTree(), kept), nullptr) << "the clicked chara is the one deleted";
  // Three part choices, each clicked and then checked; a choice whose part tree is empty skips the
  // node click.
  for (int i = 0; i < 3; ++i) {
    input::click(charas.partsChoice(i));
    EXPECT_TRUE(charas.partsChoice(i)->isChecked());
    if (charas.partTree()->topLevelItemCount() == 0) continue;
    QTreeWidgetItem* part = charas.partTree()->topLevelItem(charas.partTree()->topLevelItemCount() - 1);
    input::click(charas.partTree(), part);
    EXPECT_TRUE(part->isSelected()) << i;
  }
}

void walkAnimes(EditorWalk&, QWidget& window) {
  auto& animes = static_cast<TZEAnimeEditorView&>(window);
  // One anime is created only when the bundled game has none, so the tree is never empty below.
  if (animes.AnimeTree->topLevelItemCount() == 0) input::choose(animes.NewAnimeAction);
  ASSERT_GT(animes.AnimeTree->topLevelItemCount(), 0);
  QTreeWidgetItem* anime = animes.AnimeTree->topLevelItem(animes.AnimeTree->topLevelItemCount() - 1);
  input::click(animes.AnimeTree, anime);
  EXPECT_TRUE(anime->isSelected());
  EXPECT_FALSE(animes.BaseSpeedEdit->text().isEmpty()) << "the clicked anime's speed is shown";
  EXPECT_TRUE(animes.DeleteAnimeAction->isEnabled());
  // Both lists are optional: an empty list is skipped, otherwise its last row is clicked and must
  // become current.
  for (QListWidget* list : {animes.FrameList, animes.ImageList}) {
    if (list->count() == 0) continue;
    input::click(list, list->item(list->count() - 1));
    EXPECT_EQ(list->currentRow(), list->count() - 1);
  }
}

void walkDAnimes(EditorWalk&, QWidget& window) {
  auto& animes = static_cast<TZEDAnimeView&>(window);
  // A new entry guarantees two nodes, so expectNameShown can click one that is not current.
  input::click(animes.newButton());
  expectNameShown(animes.tree(), animes.nameEdit());
  EXPECT_FALSE(animes.patternCountEdit()->text().isEmpty());
}

void walkCollisions(EditorWalk&, QWidget& window) {
  auto& boxes = static_cast<TZECollisionView&>(window);
  input::click(boxes.newButton());
  expectNameShown(boxes.tree(), boxes.nameEdit());
}

// The status screen has no tree; the walk only checks that OK hides it again.
void walkStatus(EditorWalk&, QWidget& window) {
  auto& status = static_cast<TZEStatusView&>(window);
  input::click(status.okButton());
  EXPECT_FALSE(status.isVisible()) << "OK closes the window";
}

void walkFolders(EditorWalk&, QWidget& window) {
  auto& folders = static_cast<TZEFView&>(window);
  // Without this check an empty field list would pass the loop below vacuously.
  ASSERT_FALSE(folders.fields().empty());
  for (QLineEdit* field : folders.fields()) EXPECT_FALSE(field->text().isEmpty()) << "every folder is shown";
  input::click(folders.okButton());
  EXPECT_FALSE(folders.isVisible()) << "OK closes the window";
}

void walkMaterials(EditorWalk&, QWidget& window) {
  auto& materials = static_cast<TZEMaterialView&>(window);
  // The last picture that sits in a group; top-level nodes are skipped as folders or lone entries.
  QTreeWidgetItem* picture = nullptr;
  for (QTreeWidgetItem* item : itemsOf(*materials.materialTree()))
    if (item->childCount() == 0 && item->parent()) picture = item;
  ASSERT_NE(picture, nullptr) << "the bundled game has pictures";
  input::click(materials.materialTree(), picture);
  EXPECT_TRUE(picture->isSelected());
  EXPECT_FALSE(materials.fullPath()->text().isEmpty()) << "the clicked picture's file is shown";
  EXPECT_TRUE(materials.addChangeButton()->isEnabled());
  // Adds a colour change for the clicked picture, so the change tree below has a node to click.
  input::click(materials.addChangeButton());
  ASSERT_GT(materials.colorChangeTree()->topLevelItemCount(), 0);
  QTreeWidgetItem* change = materials.colorChangeTree()->topLevelItem(0);
  input::click(materials.colorChangeTree(), change);
  EXPECT_TRUE(change->isSelected());
  EXPECT_FALSE(materials.sourceEdit()->text().isEmpty()) << "the clicked colour change is shown";
  EXPECT_TRUE(materials.deleteChangeButton()->isEnabled());
}

void walkParty(EditorWalk&, QWidget& window) {
  auto& party = static_cast<TZEPartyView&>(window);
  // The chara tree is walked first, then the party tree, so the party's first member ends up as
  // the node chosen for the Delete key.
  for (QTreeWidget* tree : {party.charaTree(), party.partyTree()}) {
    ASSERT_GT(tree->topLevelItemCount(), 0) << "the bundled game has a hero in its party";
    QTreeWidgetItem* item = tree->topLevelItem(0);
    input::click(tree, item);
    EXPECT_TRUE(item->isSelected());
  }
  // The Delete key takes the clicked member out of the party.
  const int members = party.partyTree()->topLevelItemCount();
  // The key goes to the party tree, which still holds the clicked member.
  input::key(party.partyTree(), Qt::Key_Delete);
  EXPECT_EQ(party.partyTree()->topLevelItemCount(), members - 1);
}

void walkJobs(EditorWalk&, QWidget& window) {
  auto& jobs = static_cast<TZEJobView&>(window);
  // A new job, so that at least two jobs exist to move between.
  input::click(jobs.newButton());
  ASSERT_GE(jobs.jobTree()->topLevelItemCount(), 2);
  ASSERT_GT(jobs.conditionTree()->topLevelItemCount(), 0);
  ASSERT_GT(jobs.attributeTree()->topLevelItemCount(), 0);
  // The clicked job takes the clicked condition and attribute type; shown again, it names them.
  QTreeWidgetItem* job = jobs.jobTree()->topLevelItem(0);
  input::click(jobs.jobTree(), job);
  EXPECT_TRUE(job->isSelected());
  EXPECT_TRUE(jobs.deleteButton()->isEnabled());
  QTreeWidgetItem* condition = jobs.conditionTree()->topLevelItem(0);
  QTreeWidgetItem* attribute = jobs.attributeTree()->topLevelItem(0);
  // With job 0 chosen, these clicks give it the first condition and the first attribute type.
  input::click(jobs.conditionTree(), condition);
  input::click(jobs.attributeTree(), attribute);
  // Moving to job 1 and back to job 0 reloads the fields from the stored job, so the names shown
  // below prove the choice was kept.
  input::click(jobs.jobTree(), jobs.jobTree()->topLevelItem(1));
  input::click(jobs.jobTree(), job);
  EXPECT_FALSE(jobs.conditionName()->text().isEmpty());
  EXPECT_TRUE(condition->text(0).contains(jobs.conditionName()->text())) << jobs.conditionName()->text().toStdString();
  EXPECT_FALSE(jobs.attributeName()->text().isEmpty());
  EXPECT_TRUE(attribute->text(0).contains(jobs.attributeName()->text())) << jobs.attributeName()->text().toStdString();
}

void walkMoveTypes(EditorWalk&, QWidget& window) {
  auto& types = static_cast<TMoveTypeView&>(window);
  // Created twice, so that at least two types exist whatever the game held; otherThanCurrent then
  // always finds one.
  input::choose(types.CreateAction());
  input::choose(types.CreateAction());
  ASSERT_GE(types.Tree()->topLevelItemCount(), 2);
  QTreeWidgetItem* item = otherThanCurrent(*types.Tree());
  ASSERT_NE(item, nullptr);
  input::click(types.Tree(), item);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(types.NameEdit()->text(), item->text(0)) << "the clicked move type's name is shown";
  EXPECT_TRUE(types.DeleteAction()->isEnabled());
  // A grid that is visible but has zero width would pass the visibility check alone, so the width
  // is checked too.
  EXPECT_TRUE(types.Grid()->isVisible() && types.Grid()->width() > 0) << "the clicked move type's grid is shown";
}

void walkAttributes(EditorWalk&, QWidget& window) {
  auto& attributes = static_cast<TZEAttributeView&>(window);
  // One new attribute type, to reach the two nodes the assertion needs.
  input::click(attributes.newButton());
  ASSERT_GE(attributes.tree()->topLevelItemCount(), 2);
  QTreeWidgetItem* item = otherThanCurrent(*attributes.tree());
  input::click(attributes.tree(), item);
  EXPECT_TRUE(item->isSelected());
  EXPECT_FALSE(attributes.field(0)->text().isEmpty()) << "the clicked attribute's fields are shown";
}

void walkConditions(EditorWalk&, QWidget& window) {
  auto& conditions = static_cast<TZEConditionView&>(window);
  // Two new conditions, since the job visit's setup may have added only one and the delete check
  // needs at least two.
  input::click(conditions.newButton());
  input::click(conditions.newButton());
  const int count = conditions.tree()->topLevelItemCount();
  ASSERT_GE(count, 2);
  QTreeWidgetItem* first = conditions.tree()->topLevelItem(0);
  // The last node first, then the first node, so the first node is chosen through a real change.
  input::click(conditions.tree(), conditions.tree()->topLevelItem(count - 1));
  input::click(conditions.tree(), first);
  EXPECT_TRUE(first->isSelected());
  // Delete acts on the clicked condition.
  const QString second = conditions.tree()->topLevelItem(1)->text(0);
  input::click(conditions.deleteButton());
  ASSERT_EQ(conditions.tree()->topLevelItemCount(), count - 1);
  EXPECT_EQ(conditions.tree()->topLevelItem(0)->text(0), second);
}

void walkGlossary(EditorWalk&, QWidget& window) {
  auto& glossary = static_cast<TZEGrossaryEditor&>(window);
  // Each of the three text lists must take focus when it is clicked.
  for (int i = 0; i < 3; ++i) {
    input::click(glossary.list(i));
    EXPECT_TRUE(glossary.list(i)->hasFocus()) << i;
  }
  EXPECT_FALSE(glossary.list(0)->toPlainText().isEmpty()) << "the glossary's lists are shown";
}

void walkChipSets(EditorWalk&, QWidget& window) {
  auto& chipSets = static_cast<TMapChipSetEditorForm&>(window);
  QTreeWidgetItem* chipSet = nullptr;
  // The last leaf in pre-order at any depth, top-level leaves included.
  for (QTreeWidgetItem* item : itemsOf(*chipSets.ChipSetTree))
    if (item->childCount() == 0) chipSet = item;
  ASSERT_NE(chipSet, nullptr) << "the bundled game has a chip set";
  input::click(chipSets.ChipSetTree, chipSet);
  EXPECT_TRUE(chipSet->isSelected());
  EXPECT_TRUE(chipSets.PropertyAction->isEnabled()) << "the clicked chip set's properties can be opened";
  EXPECT_TRUE(chipSets.DeleteAction->isEnabled());
  ASSERT_GT(chipSets.PictureScroll->qonPaintBox->width(), 0) << "the clicked chip set's picture is shown";
  // A click on a chip of the picture fills the chip's fields.
  input::click(chipSets.PictureScroll->qonPaintBox, QPoint(40, 8));
  EXPECT_FALSE(chipSets.HeightEdit->text().isEmpty()) << "the clicked chip's fields are filled";
  EXPECT_FALSE(chipSets.EncounterEdit->text().isEmpty()) << "the clicked chip's fields are filled";
}

// Built once and kept for the whole run. Each entry's index is the parameter of EveryEditor, so
// the order of entries fixes the test instances.
const std::vector<EditorVisit>& Visits() {
  static const std::vector<EditorVisit> visits = {
      {"MapEditor", "マップ", [](TZEEditorWindows& w) -> QWidget* { return w.mapEditor.get(); }, walkMapEditor},
      {"MoveTypes", "移動タイプの設定", [](TZEEditorWindows& w) -> QWidget* { return w.moveTypeView.get(); }, walkMoveTypes},
      {"ChipSets", "マップチップ", [](TZEEditorWindows& w) -> QWidget* { return w.chipSetEditor.get(); }, walkChipSets},
      {"SharedEvents", "共有イベント", [](TZEEditorWindows& w) -> QWidget* { return w.eventEditorView.get(); }, walkSharedEvents},
      {"Charas", "キャラ", [](TZEEditorWindows& w) -> QWidget* { return w.charaView.get(); }, walkCharas},
      {"Jobs", "職業エディタ", [](TZEEditorWindows& w) -> QWidget* { return w.jobView.get(); }, walkJobs,
       // The bundled game has no condition for a job to take.
       [](EditorWalk& walk) { walk.MakeCondition(); }},
      {"Attributes", "属性タイプエディタ", [](TZEEditorWindows& w) -> QWidget* { return w.attributeView.get(); }, walkAttributes},
      {"Party", "パーティ", [](TZEEditorWindows& w) -> QWidget* { return w.partyView.get(); }, walkParty},
      {"Conditions", "条件エディタ", [](TZEEditorWindows& w) -> QWidget* { return w.conditionView.get(); }, walkConditions},
      {"Animes", "アニメ", [](TZEEditorWindows& w) -> QWidget* { return w.animeEditorView.get(); }, walkAnimes},
      {"DirectionAnimes", "方向付きアニメーション", [](TZEEditorWindows& w) -> QWidget* { return w.dAnimeView.get(); }, walkDAnimes},
      {"Collisions", "あたり判定", [](TZEEditorWindows& w) -> QWidget* { return w.collisionView.get(); }, walkCollisions},
      {"Materials", "素材管理エディタ", [](TZEEditorWindows& w) -> QWidget* { return w.materialView.get(); }, walkMaterials},
      {"StatusScreen", "ステータス画面", [](TZEEditorWindows& w) -> QWidget* { return w.statusView.get(); }, walkStatus},
      {"Folders", "作業フォルダの編集", [](TZEEditorWindows& w) -> QWidget* { return w.folderView.get(); }, walkFolders},
      {"Glossary", "用語エディタ", [](TZEEditorWindows& w) -> QWidget* { return w.grossaryEditor.get(); }, walkGlossary},
  };
  return visits;
}

// The tree's nodes that open no window of the editor: groups, and test play, which starts the player.
const std::set<QString>& WithoutWindow() {
  // Captions that the coverage test accepts without a visit, because no editor window of their own
  // opens from them.
  static const std::set<QString> nodes = {u("シナリオ"), u("アイテム"),     u("スキル"),
                                          u("戦闘シーン"), u("その他"), u("プラグインの追加削除"),
                                          u("テストプレー")};
  return nodes;
}

// The parameter is an index into Visits(), one test instance per editor.
class EveryEditor : public EditorWalk, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryEditor, OpensByADoubleClickAndShowsTheNodesClickedInIt) {
  const EditorVisit& visit = Visits()[GetParam()];
  // The expected window comes from the program's window set before anything is opened; null means
  // the set holds no such editor.
  QWidget* expected = visit.window(*windows);
  ASSERT_NE(expected, nullptr);
  // Setup in other editors runs first, through its own double clicks, before this editor is
  // opened.
  if (visit.before) visit.before(*this);
  QWidget* shown = OpenFromTree(visit.node, [&](QWidget& window) {
    // Checked first, so a wrong window is never cast by the walk to a type it is not.
    ASSERT_EQ(&window, expected) << "the double click opened another window";
    visit.walk(*this, window);
  });
  EXPECT_EQ(shown, expected) << visit.node << " opened no window";
  // Once the open call has returned, the editor must no longer be shown.
  EXPECT_FALSE(expected->isVisible());
}

// One instance for each index from 0 up to, but not including, the size; each is named by its
// entry's id.
INSTANTIATE_TEST_SUITE_P(Walk, EveryEditor, ::testing::Range<size_t>(0, Visits().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(Visits()[info.param].id);
                         });

TEST_F(EditorWalk, TheWalkVisitsEveryEditorTheTreeOffers) {
  std::set<QString> visited;
  for (const EditorVisit& visit : Visits()) visited.insert(u(visit.node));
  // Every node at any depth is checked, groups included, which is why the groups appear in
  // WithoutWindow.
  for (QTreeWidgetItem* item : itemsOf(*view->EditorTree())) {
    const QString caption = item->text(0);
    EXPECT_TRUE(visited.count(caption) || WithoutWindow().count(caption))
        << "the walk does not visit " << caption.toStdString();
  }
}

TEST_F(EditorWalk, TestPlayFromTheTreeStartsThePlayerBesideTheEditor) {
  // A one-byte file with the player's name is written in the start folder; the test only needs
  // such a file to exist beside the editor.
  writeFile(base / TZEEditorMediator::kPlayerProgram, std::vector<uint8_t>{0});
  QString started;
  // The launcher is replaced, so no process starts. It records the program it was given and
  // reports success.
  view->Mediator().setLauncher([&](const QString& program, const QString&) {
    started = program;
    return true;
  });
  input::doubleClick(view->EditorTree(), findNode(*view->EditorTree(), u("テストプレー")));
  EXPECT_TRUE(started.endsWith(TZEEditorMediator::kPlayerProgram)) << started.toStdString();
  // A launch that succeeds must raise no message box.
  EXPECT_TRUE(boxes.shown.empty());
}

// ---- the event editing window and the order list

TEST_F(EditorWalk, TheMapEditorsEventTakesAnOrderFromTheOrderList) {
  // The form is taken from the window set before it opens; the map tree node must show this same
  // object.
  TMapEditorForm& form = *windows->mapEditor;
  int before = -1, after = -1;
  QWidget* shown = OpenFromTree("マップ", [&](QWidget&) {
    // Counted inside the open window, where the engine has a current map, so `before` and `after`
    // come from the same map.
    before = countOfType(ordersOfMap(form), OrderType::ShowText);
    QTreeWidget* events = showEventPage(form);
    QTreeWidgetItem* event = localEvent(*events);
    ASSERT_NE(event, nullptr) << "the bundled map has an event";
    input::click(events, event);
    QWidget* editing = nullptr;
    // A right click opens the pop-up; choosing the edit action in it opens the event editing
    // window modally, and the order is added there.
    input::whenPopupOpens([&] { input::click(events, event, Qt::RightButton); }, [&](QMenu* menu) {
      editing = input::whenModalOpens([&] { input::clickMenuItem(menu, form.TreeEditEventAction()); },
                                      [&](QWidget* window) {
        auto& editor = static_cast<TZEEventEditorView2&>(*window);
        AddOrderByMouse(editor, "文章の表示", WriteText);
        ExpectOrderCommandsAfterClick(editor, "文章の表示");
        // OK closes the editing window and stores its orders, which is what `after` measures.
        input::click(editor.OkButton());
      });
    });
    EXPECT_EQ(editing, form.EventEditor()) << "イベントの編集 opens the event editing window";
    after = countOfType(ordersOfMap(form), OrderType::ShowText);
  });
  EXPECT_EQ(shown, &form);
  // Both counts are read only if the callbacks ran; if they did not, -1 and -1 fail this check.
  EXPECT_EQ(after, before + 1) << "OK stored the order in the map's event";
}

class SharedEventWalk : public EditorWalk {
 protected:
  // In the shared event editor: a new event (or shared list) double-clicked, `act` in the
  // event editing window it opens.
  void EditNew(bool sharedList, const std::function<void(TZEEventEditorView2&)>& act) {
    // The shared event editor from the window set, so its trees and selections can be read while
    // it is open.
    TZEEventEditorView& editor = *windows->eventEditorView;
    QWidget* shown = OpenFromTree("共有イベント", [&](QWidget&) {
      QTreeWidget* tree = sharedList ? editor.OrderTree() : editor.EventTree();
      // A shared list needs only one new action; an event needs a package to hold it first.
      if (sharedList) {
        input::choose(editor.NewSharedOrderAction());
      } else {
        input::choose(editor.NewPackageAction());
        input::choose(editor.NewEventAction());
      }
      std::vector<QTreeWidgetItem*> items = itemsOf(*tree);
      ASSERT_FALSE(items.empty());
      // The last node in pre-order is taken as the new node and selected by the click below.
      QTreeWidgetItem* node = items.back();
      input::click(tree, node);
      // Only one of the two members is set, according to the kind: the selected shared order, or
      // the selected event. They are kept so that the test can inspect the model after every
      // window has closed.
      edited = sharedList ? TZESharedEventEditing::SelectedSharedOrder(editor.SharedOrders()) : nullptr;
      event = sharedList ? nullptr : TZESharedEventEditing::SelectedEvent(editor.Events());
      ASSERT_TRUE(edited || event) << "the click selected the new node";
      // The double click on the selected node opens the editing window modally, and `act` runs
      // there.
      QWidget* editing = input::whenModalOpens(
          [&] { input::doubleClick(tree, node); },
          [&](QWidget* window) { act(static_cast<TZEEventEditorView2&>(*window)); });
      EXPECT_EQ(editing, editor.EventEditor()) << "a double click opens the event editing window";
    });
    EXPECT_EQ(shown, &editor);
  }
  std::shared_ptr<IZelvoOrderModel> edited;
  std::shared_ptr<IZelvoEventModel> event;
};

TEST_F(SharedEventWalk, ASharedEventTakesAnOrderFromTheOrderList) {
  EditNew(false, [&](TZEEventEditorView2& editing) {
    // A new event has no action yet for orders to go into.
    ASSERT_EQ(editing.Tabs()->count(), 0);
    input::click(editing.NewActionButton());
    ASSERT_EQ(editing.Tabs()->count(), 1);
    AddOrderByMouse(editing, "文章の表示", WriteText);
    ExpectOrderCommandsAfterClick(editing, "文章の表示");
    input::click(editing.OkButton());
  });
  ASSERT_NE(event, nullptr);
  ASSERT_GT(event->GetCount(), 0);
  // The first action's order tree must hold exactly one text order once OK is pressed.
  EXPECT_EQ(countOfType(event->GetItem(0)->GetOrder(), OrderType::ShowText), 1) << "OK stored the order";
}

TEST_F(SharedEventWalk, ASharedOrderListTakesAnOrderFromTheOrderList) {
  EditNew(true, [&](TZEEventEditorView2& editing) {
    AddOrderByMouse(editing, "文章の表示", WriteText);
    ExpectOrderCommandsAfterClick(editing, "文章の表示");
    input::click(editing.OkButton());
  });
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(countOfType(edited, OrderType::ShowText), 1) << "OK stored the order";
}

TEST_F(SharedEventWalk, TheOrderListTakesKeysToo) {
  EditNew(true, [&](TZEEventEditorView2& editing) {
    TZEOrderLView& list = *editing.OrderList();
    // Ctrl+W is sent to the order tree; the test expects the order list to be visible afterwards.
    input::key(editing.OrderTree(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(list.isVisible());
    // The first template group is clicked, so the Down key that follows starts from a known node.
    QTreeWidgetItem* group = list.TemplateTree()->topLevelItem(0);
    input::click(list.TemplateTree(), group);
    input::key(list.TemplateTree(), Qt::Key_Down);
    // Down moves the current node off the group, which proves the key reached the list's tree.
    EXPECT_NE(list.TemplateTree()->currentItem(), group) << "the arrow key reached the order list";
  });
}

// ---- one event editing window, whoever opens it

class EventEditingWalk : public SharedEventWalk {
 public:
  // Runs `act` in the event editing window that `open` shows, and cancels that window after it
  // when `act` left it open; the window, or null when none opened.
  static QWidget* InEventEditing(const std::function<void()>& open,
                                 const std::function<void(TZEEventEditorView2&)>& act) {
    // Shared with the answer, which must not reach this frame when no window opened.
    auto shown = std::make_shared<QPointer<QWidget>>();
    // Set to false once `open` returns, so an answer left registered but never triggered does
    // nothing later. The callback holds a reference to `act`, which lives only in this frame.
    auto live = std::make_shared<bool>(true);
    // Registered before `open` runs, since the window opens modally inside that call.
    input::whenModalOpens([live, shown, &act](QWidget* window) {
      // A QPointer, so it becomes null if the window is destroyed while `act` runs.
      if (!*live) return;
      *shown = window;
      auto* editing = dynamic_cast<TZEEventEditorView2*>(window);
      // Any other window is closed at once, so the modal loop ends and `open` can return.
      if (!editing) {
        ADD_FAILURE() << "not the event editing window: " << window->windowTitle().toStdString();
        window->close();
        return;
      }
      act(*editing);
      // Cancelled only if `act` left the window open, for example without pressing OK.
      if (*shown && (*shown)->isVisible()) input::click(editing->CancelButton());
    });
    open();
    *live = false;
    // Null when no modal opened while `open` ran.
    return *shown;
  }

  // The map editor opened from the tree, on its event page.
  void InMapEditorsEventPage(const std::function<void(TMapEditorForm&, QTreeWidget&)>& act) {
    TMapEditorForm& form = *windows->mapEditor;
    // The map editor's window is ignored; `act` gets the form from the window set and its event
    // tree, on the event page.
    OpenFromTree("マップ", [&](QWidget&) { act(form, *showEventPage(form)); });
  }

  // The map's own event, double-clicked in the map editor's event tree.
  QWidget* EditLocalEvent(const std::function<void(TZEEventEditorView2&)>& act) {
    QWidget* shown = nullptr;
    InMapEditorsEventPage([&](TMapEditorForm&, QTreeWidget& events) {
      QTreeWidgetItem* event = localEvent(events);
      ASSERT_NE(event, nullptr) << "the bundled map has an event";
      // Double-clicking the local event opens the editing window.
      shown = InEventEditing([&] { input::doubleClick(&events, event); }, act);
    });
    return shown;
  }

  // A new event of the shared event editor, double-clicked there (the map editor's button opens
  // that editor, with the game's packages in it).
  QWidget* EditNewFromMapEditorsButton(const std::function<void(TZEEventEditorView2&)>& act) {
    QWidget* shown = nullptr;
    InMapEditorsEventPage([&](TMapEditorForm& form, QTreeWidget& events) {
      // Counted before the button is clicked, so the new package must show up as exactly one more
      // group here.
      const int groups = events.topLevelItemCount();
      QPushButton* button = nullptr;
      // The button is found by its caption among all of the form's push buttons; the last one with
      // that text wins.
      for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == u("共有イベントエディタ起動(&E)")) button = b;
      ASSERT_NE(button, nullptr);
      TZEEventEditorView& editor = *windows->eventEditorView;
      QWidget* sharedEditor = nullptr;
      // Registered before the click below, since the shared editor opens modally inside that
      // click.
      input::whenModalOpens([&](QWidget* window) {
        sharedEditor = window;
        // The package count is taken inside the shared editor, so the check below shows that one
        // package was added.
        const int packages = editor.EventTree()->topLevelItemCount();
        input::choose(editor.NewPackageAction());
        EXPECT_EQ(editor.EventTree()->topLevelItemCount(), packages + 1) << "イベントパッケージ追加 adds a package";
        input::choose(editor.NewEventAction());
        std::vector<QTreeWidgetItem*> items = itemsOf(*editor.EventTree());
        // Only when the tree has a node: the last node is clicked, then double-clicked, to open
        // the editing window nested inside this modal.
        if (!items.empty()) {
          input::click(editor.EventTree(), items.back());
          shown = InEventEditing([&] { input::doubleClick(editor.EventTree(), items.back()); }, act);
        }
        // The shared editor is closed, so the button click that opened it can return.
        input::closeWindow(window);
      });
      input::click(button);
      EXPECT_EQ(sharedEditor, &editor) << "the button opens the program's shared event editor";
      EXPECT_EQ(events.topLevelItemCount(), groups + 1) << "the map editor's event tree shows the new package";
    });
    return shown;
  }

  // Every node of the tree shows its picture.
  static void ExpectIcons(QTreeWidget& tree, const char* what) {
    // An empty tree fails here, since the loop below would otherwise pass with nothing checked.
    ASSERT_GT(tree.topLevelItemCount(), 0) << what;
    for (QTreeWidgetItem* item : itemsOf(tree))
      EXPECT_FALSE(item->icon(0).isNull()) << what << ": " << item->text(0).toStdString();
  }

  // The order templates, a new order and the picture pop-up, each with its pictures.
  void ExpectPictures(TZEEventEditorView2& editing) {
    // The templates are checked before any order is added.
    ExpectIcons(*editing.OrderList()->TemplateTree(), "order templates");
    // An action tab is added only when there is none, as for a new shared event; the map's event
    // already has one.
    if (editing.Tabs()->count() == 0) input::click(editing.NewActionButton());
    AddOrderByMouse(editing, "文章の表示", WriteText);
    ExpectIcons(*editing.OrderTree(), "order tree");
    QWidget* pictures = nullptr;
    // Registered before the picture button is clicked. The pop-up is always closed, with its
    // cancel button or directly, so the click returns.
    input::whenModalOpens([&](QWidget* popup) {
      pictures = popup;
      if (auto* tree = dynamic_cast<TZEPopupTreeView*>(popup)) {
        ExpectIcons(*tree->TreeWidget(), "picture pop-up");
        input::click(tree->CancelButton());
      } else {
        popup->close();
      }
    });
    input::click(editing.PictureButton());
    // The modal that opened must be the editing window's own pop-up tree.
    EXPECT_EQ(pictures, editing.PopupTree()) << "絵の変更 opens the tree pop-up";
  }
};

TEST_F(EventEditingWalk, EveryOpenerShowsTheOneEventEditingWindowWithItsPictures) {
  using Opener = QWidget* (EventEditingWalk::*)(const std::function<void(TZEEventEditorView2&)>&);
  const std::pair<const char*, Opener> openers[] = {
      {"the map editor's event tree", &EventEditingWalk::EditLocalEvent},
      {"the shared event editor's button in the map editor", &EventEditingWalk::EditNewFromMapEditorsButton},
  };
  for (const auto& [name, open] : openers) {
    SCOPED_TRACE(name);
    // Each opener must return the program's single editing window, not a copy of its own.
    EXPECT_EQ((this->*open)([&](TZEEventEditorView2& editing) { ExpectPictures(editing); }),
              windows->eventEditorView2.get());
  }
  SCOPED_TRACE("共有イベント in the main tree");
  QWidget* fromTree = nullptr;
  // The third opener is the main tree's shared event node, through EditNew, which returns nothing;
  // the window is captured in the callback instead.
  EditNew(false, [&](TZEEventEditorView2& editing) {
    fromTree = &editing;
    ExpectPictures(editing);
  });
  EXPECT_EQ(fromTree, windows->eventEditorView2.get());
}

TEST_F(EventEditingWalk, EachWindowKeepsThePlaceItWasLeftInWhicheverOpenerShowedIt) {
  using Opener = QWidget* (EventEditingWalk::*)(const std::function<void(TZEEventEditorView2&)>&);
  struct Case {
    const char* name;
    Opener other;  // used once before, left where it was
    Opener moved;  // the opener of the window that is moved
  };
  // Two cases, each with the roles swapped: one opener is used once first, then the window is
  // moved through the other.
  const Case cases[] = {
      {"moved when opened from the shared event editor", &EventEditingWalk::EditLocalEvent,
       &EventEditingWalk::EditNewFromMapEditorsButton},
      {"moved when opened from the map editor", &EventEditingWalk::EditNewFromMapEditorsButton,
       &EventEditingWalk::EditLocalEvent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stop, remove the desktop file, start again: each case begins with no saved places from the
    // case before.
    Stop();
    std::filesystem::remove(base / "Editor" / "Desktop.INI");
    Start();
    ShowActive();
    (this->*c.other)([](TZEEventEditorView2&) {});
    QRect editingPlace, listPlace;
    // Moved and sized by the user within the desktop (a place beyond it is brought back inside),
    // as far along as the window's least size leaves room for.
    const auto place = [](QWidget& window, QPoint offset) {
      // The offset is clamped so the window's least size still fits. For a 1024×768 desktop and a
      // 400×300 least size, (11, 13) stays as it is. The room is then 1013×755, so an 1100×800
      // window shrinks to 1013×755.
      const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
      offset = QPoint(std::min(offset.x(), DesktopArea().width() - least.width()),
                      std::min(offset.y(), DesktopArea().height() - least.height()));
      const QSize room = DesktopArea().size() - QSize(offset.x(), offset.y());
      window.setGeometry(QRect(DesktopArea().topLeft() + offset, window.size().boundedTo(room)));
      EXPECT_TRUE(DesktopArea().contains(window.geometry())) << window.objectName().toStdString();
    };
    (this->*c.moved)([&](TZEEventEditorView2& editing) {
      place(editing, {11, 13});
      TZEOrderLView& list = *editing.OrderList();
      ASSERT_TRUE(list.isVisible());
      place(list, {23, 7});
      // What the file keeps is each window's outer frame.
      editingPlace = editing.frameGeometry();
      listPlace = list.frameGeometry();
    });
    // The program is destroyed before the file is read, so the check covers what teardown leaves
    // in the file.
    Stop();
    const IniFile ini(base / "Editor" / "Desktop.INI");
    for (const auto& [section, place] : {std::pair{"ZEEventEditorView2", editingPlace}, {"ZEOrderLView", listPlace}}) {
      // -1 is returned for a missing key, so an entry that was never written fails unless the
      // place really is -1.
      EXPECT_EQ(ini.ReadInteger(section, "Left", -1), place.x()) << section;
      EXPECT_EQ(ini.ReadInteger(section, "Top", -1), place.y()) << section;
      EXPECT_EQ(ini.ReadInteger(section, "Width", -1), place.width()) << section;
      EXPECT_EQ(ini.ReadInteger(section, "Height", -1), place.height()) << section;
    }
    // Started again, the other opener shows both windows where they were left (the editing
    // window's layout may widen it for what it shows).
    Start();
    ShowActive();
    (this->*c.other)([&](TZEEventEditorView2& editing) {
      // Only the top-left corner is compared for the editing window, while the order list must
      // match its whole frame.
      EXPECT_EQ(editing.frameGeometry().topLeft(), editingPlace.topLeft());
      EXPECT_EQ(editing.OrderList()->frameGeometry(), listPlace);
    });
  }
}

// ---- a move order's destination, picked with the mouse

TEST_F(EditorWalk, AMoveOrdersDestinationIsPickedOnTheMapPicker) {
  TMapEditorForm& form = *windows->mapEditor;
  std::vector<std::shared_ptr<IZelvoOrderModel>> stored;
  int32_t mapID = -1, floorID = -1;
  // Cell (3, 2) of the map's grid. Picked pixel positions are that cell times 32: (96, 64).
  const QPoint cell(3, 2);
  OpenFromTree("マップ", [&](QWidget&) {
    QTreeWidget* events = showEventPage(form);
    QTreeWidgetItem* event = localEvent(*events);
    ASSERT_NE(event, nullptr) << "the bundled map has an event";
    // A double click on the local event opens the editing window directly, with no pop-up.
    input::whenModalOpens([&] { input::doubleClick(events, event); }, [&](QWidget* window) {
      auto& editing = static_cast<TZEEventEditorView2&>(*window);
      AddOrderByMouse(editing, "場所の移動", [&](TZEOrdersView& orders) {
        QWidget* picker = input::whenModalOpens([&] { input::click(orders.ShowMapButton()); }, [&](QWidget* modal) {
          auto& maps = static_cast<TZEOrdersMapEditor&>(*modal);
          ASSERT_GT(maps.MapTree()->topLevelItemCount(), 0);
          QTreeWidgetItem* map = maps.MapTree()->topLevelItem(0);
          input::click(maps.MapTree(), map);
          EXPECT_TRUE(map->isSelected());
          ASSERT_NE(maps.Picking().GetMap(), nullptr) << "the clicked map is shown";
          // The map ID is taken from the picker after the click, so later checks compare against
          // what was actually shown.
          mapID = maps.Picking().GetMapID();
          ASSERT_GT(maps.LayerList()->count(), 0) << "the clicked map's layers are listed";
          // The last layer is chosen, and its floor ID recorded after the click.
          const int layer = maps.LayerList()->count() - 1;
          input::click(maps.LayerList(), maps.LayerList()->item(layer));
          floorID = maps.Picking().GetFloorID();
          // The scale factor, which goes into the click position below.
          const int32_t power = maps.ScrollBox()->Power();
          // Just inside the cell's corner: the marker snaps to the grid there.
          const QPoint at((cell.x() * 32 + 4) * power / 16, (cell.y() * 32 + 4) * power / 16);
          input::click(maps.View(), at);
          // The picked position snaps to the cell's corner: 100 becomes 96 and 68 becomes 64.
          EXPECT_EQ(maps.Picking().GetX(), cell.x() * 32);
          EXPECT_EQ(maps.Picking().GetY(), cell.y() * 32);
          input::click(maps.OkButton());
        });
        EXPECT_NE(picker, nullptr) << "地図の表示 opens the map picker";
        // After the picker's OK, the order view's fields must hold the map, floor and snapped
        // position that were picked.
        EXPECT_EQ(orders.MapIDField()->text(), QString::number(mapID));
        EXPECT_EQ(orders.FloorIDField()->text(), QString::number(floorID));
        EXPECT_EQ(orders.XField()->text(), QString::number(cell.x() * 32));
        EXPECT_EQ(orders.YField()->text(), QString::number(cell.y() * 32));
        input::click(orders.OkButton());
      });
      input::click(editing.OkButton());
    });
    // Read once the editing window has closed with OK, so only stored orders are counted.
    stored = ordersOfMap(form);
  });
  // A map ID of 0 here means the picker never set one.
  EXPECT_NE(mapID, 0);
  const auto picked = [&](const std::shared_ptr<IZelvoOrderModel>& order) {
    return order->GetType() == OrderType::MoveToPlace && order->GetMapID() == mapID && order->GetFloorID() == floorID &&
           order->GetX() == cell.x() * 32 && order->GetY() == cell.y() * 32;
  };
  // Exactly one move order must match every picked value, so no other order in the map coincides
  // with it.
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), picked), 1) << "OK stored the picked destination";
}

// ---- a move type's grid in the skin's pictures

TEST_F(EditorWalk, AMoveTypesGridShowsTheSkinsPictures) {
  TMoveTypeView& types = *windows->moveTypeView;
  OpenFromTree("移動タイプの設定", [&](QWidget&) {
    input::choose(types.CreateAction());
    ASSERT_GT(types.Tree()->topLevelItemCount(), 0);
    QTreeWidgetItem* item = types.Tree()->topLevelItem(types.Tree()->topLevelItemCount() - 1);
    // If the new type is already current, another node is clicked first, so the click below
    // changes what is shown.
    if (types.Tree()->currentItem() == item && types.Tree()->topLevelItemCount() > 1)
      input::click(types.Tree(), types.Tree()->topLevelItem(0));
    input::click(types.Tree(), item);
    ASSERT_GT(types.Grid()->width(), 0) << "the clicked move type's grid is shown";
    // The image is filled black before rendering, so any pixel the grid leaves unpainted counts as
    // unlit.
    QImage shown(types.Grid()->size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    types.Grid()->render(&shown);
    int lit = 0;
    // Every second pixel in both directions is sampled, which is a quarter of all pixels; a
    // non-black RGB value counts as lit.
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2) lit += (shown.pixel(x, y) & 0xFFFFFF) != 0;
    // More than a sixteenth of all pixels, that is more than a quarter of the samples, must be
    // lit. For example, 200×100 gives 5000 samples and needs more than 1250 lit.
    EXPECT_GT(lit, shown.width() * shown.height() / 16) << "the grid is drawn from the skin, not left black";
  });
}

}  // namespace
}  // namespace zelvo::test
