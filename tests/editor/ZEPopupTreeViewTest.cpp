/*
 * Tests drive TZEPopupTreeView through its modal showing. fill puts two top-level nodes carrying
 * order models into the tree. A callback given to whenModalOpens clicks or types while Execute
 * runs, and the test then reads GetSelection and the tree's count. After each Execute the tree is
 * empty, so fill must be called again before every showing.
 */
#include "editor/ZEPopupTreeView.h"

#include <QPushButton>

#include "ZEEventWindowsFixture.h"
#include "input/UserInput.h"
#include "model/ZelvoOrderModel.h"

namespace zelvo {
namespace {

class PopupTreeViewTest : public test::EventWindowsTest {
 protected:
  // Adds "a" before "b", so topLevelItem(0) carries first and topLevelItem(1) carries second; the
  // tests pick nodes by that row order.
  void fill() {
    popup.Tree().AddChild(nullptr, "a")->SetData(first);
    popup.Tree().AddChild(nullptr, "b")->SetData(second);
  }
  TZEPopupTreeView popup;
  // Two separate models from the fixture's factory, so comparing the selection's pointer with
  // first or second tells which node was chosen.
  std::shared_ptr<IZelvoOrderModel> first = factory.CreateOrderModel(nullptr);
  std::shared_ptr<IZelvoOrderModel> second = factory.CreateOrderModel(nullptr);
};

TEST_F(PopupTreeViewTest, OkGivesTheChosenNodesModelAndEmptiesTheTree) {
  EXPECT_EQ(popup.windowTitle(), "ZEPopupTreeView");
  fill();
  // The callback must be registered before Execute, because Execute stays in its modal loop until
  // the callback's OK click ends it.
  test::input::whenModalOpens([&](QWidget*) {
    test::input::click(popup.TreeWidget(), popup.TreeWidget()->topLevelItem(1));
    test::input::click(popup.OkButton());
  });
  EXPECT_EQ(popup.Execute(), QDialog::Accepted);
  EXPECT_EQ(popup.GetSelection().As<IZelvoOrderModel>(), second);
  // The chosen model is still readable after the tree has been emptied.
  EXPECT_EQ(popup.Tree().GetTopLevelCount(), 0);
}

TEST_F(PopupTreeViewTest, CancelAndOkWithoutSelectionBothGiveNothing) {
  const std::function<void()> endings[] = {[&] { test::input::click(popup.CancelButton()); },
                                           [&] { test::input::click(popup.OkButton()); }};
  for (const auto& end : endings) {
    // Each ending is first preceded by a real pick of first, so the Empty check proves an old
    // selection is cleared, not merely never set.
    fill();
    // A choice from an earlier showing does not survive the next one.
    test::input::whenModalOpens([&](QWidget*) {
      test::input::click(popup.TreeWidget(), popup.TreeWidget()->topLevelItem(0));
      test::input::click(popup.OkButton());
    });
    popup.Execute();
    ASSERT_EQ(popup.GetSelection().As<IZelvoOrderModel>(), first);
    // Refilled because the previous Execute left the tree empty.
    fill();
    test::input::whenModalOpens([&](QWidget*) { end(); });
    popup.Execute();
    EXPECT_TRUE(popup.GetSelection().Empty());
    EXPECT_EQ(popup.Tree().GetTopLevelCount(), 0);
  }
}

// A double click on a node, and Return on the node the arrow keys reached, each choose it as OK does.
TEST_F(PopupTreeViewTest, ADoubleClickOrReturnChoosesTheNode) {
  // Both ways land on row 1: the double click directly, and the keys by going Down from the
  // clicked row 0.
  const std::function<void()> choices[] = {
      [&] { test::input::doubleClick(popup.TreeWidget(), popup.TreeWidget()->topLevelItem(1)); },
      [&] {
        test::input::click(popup.TreeWidget(), popup.TreeWidget()->topLevelItem(0));
        test::input::key(popup.TreeWidget(), Qt::Key_Down);
        test::input::key(popup.TreeWidget(), Qt::Key_Return);
      }};
  for (const auto& choose : choices) {
    fill();
    test::input::whenModalOpens([&](QWidget*) { choose(); });
    EXPECT_EQ(popup.Execute(), QDialog::Accepted);
    EXPECT_EQ(popup.GetSelection().As<IZelvoOrderModel>(), second);
  }
}

}  // namespace
}  // namespace zelvo
