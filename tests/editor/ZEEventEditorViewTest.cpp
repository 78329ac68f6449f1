/*
 * Drives the event editor window with simulated clicks and keys and checks what reaches the model.
 * The window's two trees show one package holding one event and one shared order list. The tests
 * cover in-place and dialog renames, adding and deleting through the tool buttons, the question
 * asked before a non-empty list goes, and the order list window opened from inside the modal
 * editor. SetUp builds the whole model before giving the API and tree designer to the view, so the
 * trees are filled from it. Each test that expects a modal window registers its handler with
 * input::whenModalOpens before the action that opens one.
 */
#include "editor/ZEEventEditorView.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "ZEEventWindowsFixture.h"
#include "editor/DoubleClickOnChosenItem.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersView.h"
#include "input/UserInput.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageList.h"
#include "model/ZelvoEventPackageModel.h"

namespace zelvo {
namespace {

namespace input = test::input;

// Gives the widget item that shows a tree node; the result is null when the node is not a
// TZETreeWidgetItem.
QTreeWidgetItem* itemOf(IZETreeNode* node) { return dynamic_cast<TZETreeWidgetItem*>(node); }

// The tool bar button that shows an action.
QWidget* buttonOf(QAction* action) {
  // An action's associated objects include every widget it was added to, and only a tool bar
  // yields a button through widgetForAction.
  for (QObject* o : action->associatedObjects())
    if (auto* bar = qobject_cast<QToolBar*>(o)) return bar->widgetForAction(action);
  // Null means the action sits on no tool bar; clickTool and the visibility test assert against
  // this.
  return nullptr;
}

// Holds a package "pack" with one event "ev", and a shared list "list" that already holds one
// order, shown in an event editor view that tears down by closing before the base fixture restores
// the game folder.
class EventEditorViewTest : public test::EventWindowsTest {
 protected:
  void SetUp() override {
    // The base fixture points the game folder at the test's own folder first, so anything the view
    // writes lands there.
    EventWindowsTest::SetUp();
    package = factory.CreateEventPackageModel();
    package->SetName("pack");
    event = factory.CreateEventModel();
    event->SetName("ev");
    package->Add(event);
    api->packages->Add(package);
    list = factory.CreateOrderModel(api->sharedOrders);
    list->SetName("list");
    // This order makes the shared list non-empty, which is why deleting it later asks a question.
    factory.CreateOrderModel(list);
    view.setZMLZelvoAPI(api);
    view.SetTreeDesigner(&designer);
  }
  void TearDown() override {
    view.close();
    EventWindowsTest::TearDown();
  }
  // The event "ev", the only child of the only package.
  QTreeWidgetItem* eventItem() { return itemOf(view.Events().GetTopLevel(0)->GetChild(0)); }
  // The shared list, the only top-level node of the order tree.
  QTreeWidgetItem* listItem() { return itemOf(view.SharedOrders().GetTopLevel(0)); }
  void showView() {
    view.show();
    // Activating the window lets the F2, Delete and Escape keys sent later go to a focused widget,
    // and lets QApplication::focusWidget find the inline editor.
    QApplication::setActiveWindow(&view);
  }
  void clickTool(QAction* action) {
    QWidget* button = buttonOf(action);
    // ASSERT_NE here returns only from this helper, not from the test; the streamed text names the
    // action that had no button.
    ASSERT_NE(button, nullptr) << action->text().toStdString();
    input::click(button);
  }

  std::shared_ptr<IZelvoEventPackageModel> package;
  std::shared_ptr<IZelvoEventModel> event;
  std::shared_ptr<IZelvoOrderModel> list;
  TZETreeDesigner designer;
  TZEEventEditorView view;
};

TEST_F(EventEditorViewTest, TreesShowThePackagesAndTheSharedLists) {
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("イベントエディタ"));
  ASSERT_EQ(view.EventTree()->topLevelItemCount(), 1);
  EXPECT_EQ(view.EventTree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(view.OrderTree()->topLevelItemCount(), 1);
  showView();
  input::click(view.EventTree(), eventItem());
  // Choosing a node writes its model's numeric ID to the status bar, for the event and for the
  // list alike.
  EXPECT_EQ(view.StatusBar()->currentMessage(), QString::number(event->GetID()));
  input::click(view.OrderTree(), listItem());
  EXPECT_EQ(view.StatusBar()->currentMessage(), QString::number(list->GetID()));
}

TEST_F(EventEditorViewTest, EveryToolButtonIsInViewAtTheWindowsSize) {
  showView();
  // Lets the shown window lay out its tool bar; a button that does not fit is hidden in the tool
  // bar's extension, and the check below catches that.
  QApplication::processEvents();
  for (QAction* action : {view.NewPackageAction(), view.NewEventAction(), view.DeleteAction(),
                          view.NewSharedOrderAction(), view.DeleteSharedOrderAction()}) {
    // Labels any failure in this pass with the action's text.
    SCOPED_TRACE(action->text().toStdString());
    QWidget* button = buttonOf(action);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
  }
}

TEST_F(EventEditorViewTest, RenamingInPlaceNamesTheModel) {
  QTreeWidgetItem* item = eventItem();
  EXPECT_TRUE(item->flags() & Qt::ItemIsEditable);
  showView();
  input::click(view.EventTree(), item);
  input::key(view.EventTree(), Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  // If focus is still on the tree, F2 opened no inline editor, and typing would go to the tree
  // instead.
  ASSERT_NE(editor, view.EventTree()) << "F2 opens the name for editing";
  input::retype(editor, "renamed");
  input::key(editor, Qt::Key_Return);
  EXPECT_STREQ(event->GetName(), "renamed");
}

TEST_F(EventEditorViewTest, AddingAndDeletingEventsAndPackages) {
  showView();
  clickTool(view.NewEventAction());
  // With nothing chosen, "new event" adds nothing; the package still holds only "ev".
  EXPECT_EQ(package->GetCount(), 1) << "no selection, no event";
  // Choosing the package node gives the new event a place to go.
  input::click(view.EventTree(), view.EventTree()->topLevelItem(0));
  clickTool(view.NewEventAction());
  EXPECT_EQ(package->GetCount(), 2);
  EXPECT_STREQ(event->GetName(), "ev") << "the designer's captions rename nothing";
  // Delete takes one event away, bringing the package back to a single event.
  clickTool(view.DeleteAction());
  EXPECT_EQ(package->GetCount(), 1);
  clickTool(view.NewPackageAction());
  EXPECT_EQ(api->packages->GetCount(), 2);
  clickTool(view.DeleteAction());
  EXPECT_EQ(api->packages->GetCount(), 1);
  // None of these adds or deletes showed a message box.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EventEditorViewTest, DoubleClickingAnEventEditsItAndRenamesItsNode) {
  showView();
  // The handler runs once the event editing window opens modally from the double click; OK commits
  // the typed name.
  input::whenModalOpens([&](QWidget*) {
    TZEEventEditorView2* editor = view.EventEditor();
    input::retype(editor->NameField(), "new");
    input::click(editor->OkButton());
  });
  input::doubleClick(view.EventTree(), eventItem());
  EXPECT_STREQ(event->GetName(), "new");
  // The model and the tree node both carry the new name.
  EXPECT_EQ(view.EventTree()->topLevelItem(0)->child(0)->text(0), "new");
  // A package node opens nothing.
  input::doubleClick(view.EventTree(), view.EventTree()->topLevelItem(0));
  // Double-clicking a package leaves no modal window open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EventEditorViewTest, ADoubleClickOnTheChosenEventEditsItWithoutARename) {
  showView();
  test::ExpectADoubleClickOnTheChosenItemOnlyOpensItsWindow(
      view.EventTree(), eventItem(), [&](QWidget*) { input::click(view.EventEditor()->CancelButton()); });
  EXPECT_STREQ(event->GetName(), "ev");
}

TEST_F(EventEditorViewTest, ASharedListOpensAndAListWithOrdersAsksBeforeItGoes) {
  showView();
  input::whenModalOpens([&](QWidget*) {
    TZEEventEditorView2* editor = view.EventEditor();
    input::retype(editor->NameField(), "L2");
    input::click(editor->OkButton());
  });
  input::doubleClick(view.OrderTree(), listItem());
  EXPECT_EQ(view.OrderTree()->topLevelItem(0)->text(0), "L2");

  // The recorder answers the first question with Cancel, so the list, which holds an order, stays.
  messages.answers = {MessageAnswer::Cancel};
  clickTool(view.DeleteSharedOrderAction());
  EXPECT_EQ(api->sharedOrders->GetChildCount(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  input::click(view.OrderTree(), listItem());
  // The Delete key asks the same question; with no answer queued the deletion goes ahead, so the
  // list leaves both the model and the tree.
  input::key(view.OrderTree(), Qt::Key_Delete);
  EXPECT_EQ(api->sharedOrders->GetChildCount(), 0);
  EXPECT_EQ(view.OrderTree()->topLevelItemCount(), 0);

  // A new shared list is empty, so deleting it asks nothing, and the count of questions stays at
  // the two shown so far.
  clickTool(view.NewSharedOrderAction());
  clickTool(view.DeleteSharedOrderAction());
  EXPECT_EQ(api->sharedOrders->GetChildCount(), 0);
  EXPECT_EQ(messages.shown.size(), 2u) << "an empty list goes without a question";
}

// The window set's event editing window has no parent; opened from this modal window it must
// still let its order list window take clicks and keys.
class OrderListFromHereTest : public EventEditorViewTest, public ::testing::WithParamInterface<bool> {};

// With true the editing window opens from the shared list; with false it opens from the event.
TEST_P(OrderListFromHereTest, TheOrderListTakesClicksAndKeys) {
  const bool sharedList = GetParam();
  // Gives the event a first item whose order list receives the new order in the event case.
  event->Add(factory.CreateActionModel());
  TZEEventEditorView2 editor;  // as the window set makes it
  view.SetEventEditor(&editor);
  bool ran = false;
  // The handlers nest: the outer one runs when view.exec opens the view, the next when the editing
  // window opens, and the innermost when the orders window opens from a template.
  input::whenModalOpens([&](QWidget*) {
    input::whenModalOpens([&](QWidget* opened) {
      ran = true;
      EXPECT_EQ(opened, &editor);
      TZEOrderLView* orderList = editor.OrderList();
      ASSERT_TRUE(orderList->isVisible());
      QTreeWidget* templates = orderList->TemplateTree();
      // A key in the list's tree moves to the next template ("文章の表示" after "表示する選択肢").
      input::click(templates, itemOf(orderList->Templates().GetTopLevel(0)->GetChild(1)));
      input::key(templates, Qt::Key_Down);
      EXPECT_EQ(orderList->Templates().GetSelected(), orderList->Templates().GetTopLevel(0)->GetChild(2));
      // With a template chosen, the list's add action is enabled.
      EXPECT_TRUE(orderList->AddAction()->isEnabled());
      const int32_t before = editor.Orders().GetTopLevelCount();
      input::whenModalOpens([&](QWidget* ordersView) {
        EXPECT_EQ(ordersView, editor.OrdersView());
        input::type(editor.OrdersView()->TextInput(), "hi");
        input::click(editor.OrdersView()->OkButton());
      });
      // Double-clicking the chosen template opens the orders window; the handler above types "hi"
      // and presses OK, which adds one order.
      input::doubleClick(templates, itemOf(orderList->Templates().GetTopLevel(0)->GetChild(2)));
      EXPECT_EQ(editor.Orders().GetTopLevelCount(), before + 1);
      // Lost from view, Ctrl+W brings it back, still taking clicks.
      orderList->hide();
      input::key(editor.OrderTree(), Qt::Key_W, Qt::ControlModifier);
      ASSERT_TRUE(orderList->isVisible());
      input::click(templates, itemOf(orderList->Templates().GetTopLevel(0)->GetChild(0)));
      EXPECT_EQ(orderList->Templates().GetSelected(), orderList->Templates().GetTopLevel(0)->GetChild(0));
      // OK on the editing window writes its orders back to the model, which the checks after exec
      // read.
      input::click(editor.OkButton());
    });
    if (sharedList)
      input::doubleClick(view.OrderTree(), listItem());
    else
      input::doubleClick(view.EventTree(), eventItem());
    // Escape closes the view, so the exec call below returns.
    input::key(view.EventTree(), Qt::Key_Escape);
  });
  view.exec();
  // Without this, the checks inside the inner handlers might never have run and the test would
  // still pass.
  EXPECT_TRUE(ran);
  // The new order lands in the shared list or in the event's first item, depending on the
  // parameter.
  std::shared_ptr<IZelvoOrderModel> orders = sharedList ? list : event->GetItem(0)->GetOrder();
  ASSERT_EQ(event->GetCount(), 1);
  ASSERT_NE(orders, nullptr);
  ASSERT_GE(orders->GetChildCount(), 1);
  // The added order is the last child, of the type of the double-clicked template, holding the
  // typed text.
  auto added = orders->GetChild(orders->GetChildCount() - 1);
  EXPECT_EQ(added->GetType(), OrderType::ShowText);
  EXPECT_STREQ(added->GetText(), "hi");
}

// Runs the suite twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(EventOrSharedList, OrderListFromHereTest, ::testing::Bool());

}  // namespace
}  // namespace zelvo
