/*
 * Drives the order-editing dialog TZEOrdersView through its controls, on orders built under one
 * root order. Each test makes orders with order(), which adds a new order of the given type under
 * root. It then calls edit(), which hands the view the API and the order, queues a step to run
 * once the dialog is up, runs the dialog modally and returns its tag: 1 after a decision, 0 after
 * a cancel. The view edits a working copy, so the order changes only on a decision. Tests compare
 * root's saved bytes before and after to show that nothing changed, and read the view's messages
 * from messages.shown.
 */
#include "editor/ZEOrdersView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "ZEEventWindowsFixture.h"
#include "input/UserInput.h"
#include "model/ZelvoOrderModel.h"
#include "support/Bytes.h"
#include "support/ModelTesting.h"

namespace zelvo {
namespace {

class OrdersViewTest : public test::EventWindowsTest {
 protected:
  // The order is made with root as its parent and then given its type; a later test finds it as
  // root's first child.
  std::shared_ptr<IZelvoOrderModel> order(int32_t type) {
    auto o = factory.CreateOrderModel(root);
    o->SetType(type);
    return o;
  }
  // Opens the view on o, runs step inside it, and gives the tag it closed with.
  int edit(const std::shared_ptr<IZelvoOrderModel>& o, std::function<void()> step) {
    view.setZMLZelvoAPI(api);
    view.EditOrder(o);
    // The step runs from inside exec(), once the dialog is shown, so it can read and drive the
    // open view; exec() returns when the step closes the dialog.
    test::input::whenModalOpens([step = std::move(step)](QWidget*) { step(); });
    view.exec();
    return view.Tag();
  }
  // Hidden tabs stay in the widget, so only the captions of tabs being shown are collected.
  std::vector<QString> visibleTabs() const {
    std::vector<QString> out;
    for (int i = 0; i < view.Tabs()->count(); ++i)
      if (view.Tabs()->isTabVisible(i)) out.push_back(view.Tabs()->tabText(i));
    return out;
  }
  // The parentless order that every test order hangs under; its saved bytes show whether anything
  // changed.
  std::shared_ptr<IZelvoOrderModel> root = factory.CreateOrderModel(nullptr);
  // One view is reused for every edit within a test.
  TZEOrdersView view;
};

TEST_F(OrdersViewTest, EachTypeShowsItsOneTab) {
  // Each type is paired with its one tab: 1010 and 1012 share a tab, and types 0 and 1 show none.
  const std::pair<int32_t, const char*> cases[] = {{2, "文章入力ウィンドウ"},     {1010, "数値設定ウィンドウ"},
                                                   {1012, "数値設定ウィンドウ"},   {4000, "マップ移動用ウィンドウ"},
                                                   {5101, "特殊効果用ウィンドウ"}, {0, nullptr},
                                                   {1, nullptr}};
  for (const auto& [type, tab] : cases) {
    view.EditOrder(order(type));
    EXPECT_EQ(visibleTabs(), tab ? std::vector<QString>{QString::fromUtf8(tab)} : std::vector<QString>{}) << type;
  }
}

// Shown for a new order, a text with a long line, a move and a fade, the window keeps one size:
// it is not sized anew for what the order shows.
TEST_F(OrdersViewTest, TheViewHasOneSizeWhateverItEdits) {
  // A text with a 60-character line, wider than what the other orders show.
  auto text = order(OrderType::ShowText);
  text->SetText(test::sj(std::string(60, 'x') + "の長い一行の文章").c_str());
  std::vector<QSize> sizes;
  for (const auto& o : {order(OrderType::NewOrder), text, order(OrderType::MoveToPlace), order(OrderType::FadeOut)})
    edit(o, [&] {
      // The size is taken while the view is open, then the edit is cancelled so nothing changes.
      sizes.push_back(view.size());
      test::input::click(view.CancelButton());
    });
  ASSERT_EQ(sizes.size(), 4u);
  for (const QSize& size : sizes) EXPECT_EQ(size, sizes.front());
}

TEST_F(OrdersViewTest, TypedTextIsStoredWithWindowsLineEnds) {
  auto text = order(OrderType::ShowText);
  text->SetText(test::sj("前\r\n").c_str());
  EXPECT_EQ(edit(text,
                 [&] {
                   // The stored CRLF reaches the status bar as "\n", with the trailing break kept.
                   EXPECT_EQ(view.StatusBar()->currentMessage(), QString::fromUtf8("前\n"));
                   test::input::key(view.TextInput(), Qt::Key_End, Qt::ControlModifier);
                   test::input::type(view.TextInput(), QString::fromUtf8("後\n終"));
                   // TextCopy mirrors the typed text with "\n" breaks.
                   EXPECT_EQ(view.TextCopy()->toPlainText(), QString::fromUtf8("前\n後\n終"));
                   test::input::click(view.OkButton());
                 }),
            1);
  // The text is stored with CRLF between its lines.
  EXPECT_EQ(test::u8(text->GetText()), "前\r\n後\r\n終");
}

TEST_F(OrdersViewTest, NumbersAreStoredAndBadOnesFallBack) {
  auto move = order(OrderType::MoveToPlace);
  move->SetMapID(3);
  edit(move, [&] {
    EXPECT_EQ(view.MapIDField()->text(), "3");
    // A map ID of 3 enables the button that shows the map.
    EXPECT_TRUE(view.ShowMapButton()->isEnabled());
    test::input::retype(view.MapIDField(), "x");
    test::input::retype(view.XField(), "64");
    test::input::retype(view.YField(), "");
    test::input::retype(view.FloorIDField(), "2");
    test::input::click(view.OkButton());
  });
  // The map ID "x" falls back to -1 and the empty Y to 0, while the good fields are stored.
  EXPECT_EQ(move->GetMapID(), -1);
  EXPECT_EQ(move->GetX(), 64);
  EXPECT_EQ(move->GetY(), 0);
  EXPECT_EQ(move->GetFloorID(), 2);

  auto variable = order(OrderType::SetVariable);
  edit(variable, [&] {
    test::input::retype(view.NumberField(), "12");
    test::input::retype(view.ValueField(), "-40");
    test::input::click(view.OkButton());
  });
  EXPECT_EQ(variable->GetNumber(), 12);
  EXPECT_EQ(variable->GetValue(), -40);
}

// The fields take integers as every field of the editor does: "$10" is sixteen.
TEST_F(OrdersViewTest, FieldsTakeTheEditorsIntegers) {
  // "$10" is read as hexadecimal, giving 16. Bad or empty text gives -1 for the map ID and 0 for
  // X, and the edit is still decided.
  const struct {
    const char* typed;
    int32_t mapID, x;
  } cases[] = {{"$10", 16, 16}, {"16", 16, 16}, {"abc", -1, 0}, {"", -1, 0}};
  for (const auto& c : cases) {
    auto move = order(OrderType::MoveToPlace);
    move->SetMapID(3);
    move->SetX(5);
    EXPECT_EQ(edit(move,
                   [&] {
                     test::input::retype(view.MapIDField(), c.typed);
                     test::input::retype(view.XField(), c.typed);
                     test::input::click(view.OkButton());
                   }),
              1)
        << c.typed;
    EXPECT_EQ(move->GetMapID(), c.mapID) << c.typed;
    EXPECT_EQ(move->GetX(), c.x) << c.typed;
  }
}

TEST_F(OrdersViewTest, ABadColourIsReportedAndTheViewStaysOpen) {
  auto fade = order(OrderType::FadeOut);
  // With 0x102030, red comes from 0x10, so the red field shows 16.
  fade->SetFadeColor(0x102030);
  fade->SetFadeSteps(4);
  const auto before = test::saved(*root);
  int stillOpen = 0;
  EXPECT_EQ(edit(fade,
                 [&] {
                   EXPECT_EQ(view.RedField()->text(), "16");
                   // The steps label pads a one-digit count: "段階: 4" here, "段階:12" in the next
                   // test.
                   EXPECT_EQ(view.StepsLabel()->text(), QString::fromUtf8("段階: 4"));
                   test::input::retype(view.GreenField(), "abc");
                   test::input::click(view.OkButton());
                   // The bool adds 1 only if the view was still visible after the refused OK.
                   stillOpen += view.isVisible();
                   test::input::click(view.CancelButton());
                 }),
            0);
  EXPECT_EQ(stillOpen, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "'abc' は有効な整数値ではありません");
  // Cancelling after the refusal leaves root's bytes unchanged.
  EXPECT_BYTES_EQ(test::saved(*root), before);
}

TEST_F(OrdersViewTest, GridAndTrackBarSetTheEffect) {
  auto fade = order(OrderType::FadeIn);
  edit(fade, [&] {
    test::input::click(view.ColorCell(9));  // red
    EXPECT_EQ(view.RedField()->text(), "255");
    EXPECT_EQ(view.GreenField()->text(), "0");
    // End, then four Left presses, leave the bar at 12.
    test::input::key(view.StepsBar(), Qt::Key_End);
    for (int i = 0; i < 4; ++i) test::input::key(view.StepsBar(), Qt::Key_Left);
    EXPECT_EQ(view.StepsLabel()->text(), QString::fromUtf8("段階:12"));
    test::input::click(view.OkButton());
  });
  // Red 255 is stored as 0x00FF0000, the same byte that gave 16 above.
  EXPECT_EQ(static_cast<uint32_t>(fade->GetFadeColor()), 0x00FF0000u);
  EXPECT_EQ(fade->GetFadeSteps(), 12);
}

TEST_F(OrdersViewTest, CancelLeavesTheOrderAndOkKeepsItsChildren) {
  auto outer = order(OrderType::SwitchOn);
  // A child of outer, used to show that a decision keeps children.
  auto inner = factory.CreateOrderModel(outer);
  const auto before = test::saved(*root);
  EXPECT_EQ(edit(outer,
                 [&] {
                   test::input::retype(view.NumberField(), "77");
                   test::input::click(view.CancelButton());
                 }),
            0);
  // Cancel leaves root's bytes unchanged even though 77 was typed.
  EXPECT_BYTES_EQ(test::saved(*root), before);
  EXPECT_EQ(edit(outer,
                 [&] {
                   test::input::retype(view.NumberField(), "77");
                   test::input::click(view.OkButton());
                 }),
            1);
  EXPECT_EQ(outer->GetNumber(), 77);
  ASSERT_EQ(outer->GetChildCount(), 1);
  // Outer keeps the same child object and is still root's first child, so the decision updates it
  // in place.
  EXPECT_EQ(outer->GetChild(0), inner);
  EXPECT_EQ(root->GetChild(0), outer);
}

TEST_F(OrdersViewTest, TheMapPickerWorksOnTheStoredWorkingCopy) {
  auto move = order(OrderType::MoveToPlace);
  // The picker receives the view's API and the working copy, which holds the typed X of 5. What
  // the picker writes shows in the field, while the order keeps 0 until a decision, so the cancel
  // leaves X at 0.
  view.SetMapPicker([&](const std::shared_ptr<IZMLZelvoAPI>& given, IZelvoOrderModel& working) {
    EXPECT_EQ(given, api);
    EXPECT_EQ(working.GetX(), 5);
    working.SetX(96);
    return true;
  });
  EXPECT_EQ(edit(move,
                 [&] {
                   test::input::retype(view.XField(), "5");
                   test::input::click(view.ShowMapButton());
                   EXPECT_EQ(view.XField()->text(), "96");
                   EXPECT_EQ(move->GetX(), 0);
                   test::input::click(view.CancelButton());
                 }),
            0);
  EXPECT_EQ(move->GetX(), 0);
}

// The keyboard reaches the buttons as the mouse does: Alt+O and Return in a field decide, Alt+C and
// Escape cancel, as the title bar's close button does; Return in the text is a new line.
TEST_F(OrdersViewTest, KeysDecideAndCancelAsTheButtonsDo) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tag;
  };
  // Key_unknown marks closing through the title bar button. Cases with tag 1 store 8; the others
  // keep 3.
  for (const Case c : {Case{Qt::Key_O, Qt::AltModifier, 1}, Case{Qt::Key_Return, Qt::NoModifier, 1},
                       Case{Qt::Key_C, Qt::AltModifier, 0}, Case{Qt::Key_Escape, Qt::NoModifier, 0},
                       Case{Qt::Key_unknown, Qt::NoModifier, 0}}) {
    auto number = order(OrderType::SetVariable);
    number->SetNumber(3);
    EXPECT_EQ(edit(number,
                   [&] {
                     test::input::retype(view.NumberField(), "8");
                     if (c.key == Qt::Key_unknown)
                       test::input::closeWindow(&view);  // the title bar's close button
                     else
                       test::input::key(view.NumberField(), c.key, c.modifiers);
                   }),
              c.tag)
        << c.key;
    EXPECT_EQ(number->GetNumber(), c.tag ? 8 : 3) << c.key;
  }

  auto text = order(OrderType::ShowText);
  EXPECT_EQ(edit(text,
                 [&] {
                   test::input::type(view.TextInput(), QString::fromUtf8("上"));
                   // Return in the text adds a line and leaves the view open; Alt+O decides from
                   // there.
                   test::input::key(view.TextInput(), Qt::Key_Return);
                   test::input::type(view.TextInput(), QString::fromUtf8("下"));
                   EXPECT_TRUE(view.isVisible());
                   test::input::key(view.TextInput(), Qt::Key_O, Qt::AltModifier);
                 }),
            1);
  EXPECT_EQ(test::u8(text->GetText()), "上\r\n下");
}

// A text CP932 cannot hold is refused at "決定(&O)" with a word, not dropped in silence: the view
// stays open with the text as typed, and the order keeps what it had.
TEST_F(OrdersViewTest, ATextTheFileCannotHoldIsRefusedWithAWord) {
  auto text = order(OrderType::ShowText);
  text->SetText(test::sj("前").c_str());
  const auto before = test::saved(*root);
  int stillOpen = 0;
  QString kept;
  EXPECT_EQ(edit(text,
                 [&] {
                   // The text is refused at OK: the view stays open with the text as typed, one
                   // warning is shown, and root is unchanged.
                   test::input::retype(view.TextInput(), QString::fromUtf8("村€"));
                   test::input::click(view.OkButton());
                   stillOpen += view.isVisible();
                   kept = view.TextInput()->toPlainText();
                   test::input::click(view.CancelButton());
                 }),
            0);
  EXPECT_EQ(stillOpen, 1);
  EXPECT_EQ(kept, QString::fromUtf8("村€"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "この文章には使えない文字が含まれています");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_BYTES_EQ(test::saved(*root), before);
}

}  // namespace
}  // namespace zelvo
