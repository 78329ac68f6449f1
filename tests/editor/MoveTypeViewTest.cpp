#include "editor/MoveTypeView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QSlider>
#include <QTreeWidget>

#include "LayerWindowTesting.h"
#include "input/UserInput.h"
#include "editor/core/ZEMapEditorSkin.h"
#include "editor/core/ZEMoveTypeEditor.h"
#include "model/ZelvoMoveTypeList.h"
#include "model/ZelvoMoveTypeModel.h"
#include "platform/core/Cp932.h"
#include "platform/gui/MessageBox.h"
#include "support/PixelArithmetic.h"
#include "support/TempDir.h"

namespace zelvo::test {
namespace {

namespace input = test::input;

// A data set that has move types.
class MoveTypeGame : public TestGameData {
 public:
  std::shared_ptr<IZelvoMoveTypeList> GetMoveTypeList() override { return moveTypes; }
  std::shared_ptr<TZelvoMoveTypeList> moveTypes = std::make_shared<TZelvoMoveTypeList>();
};

class MoveTypeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    for (const char* name : {"Walk", "Ship"}) {
      auto moveType = std::make_shared<TZelvoMoveTypeModel>(data.ids->NewID());
      moveType->SetNameBytes(name);
      data.moveTypes->Add(moveType);
    }
    view.setZMLZelvoAPI(&data);
    view.show();  // opens the view
    QApplication::setActiveWindow(&view);
  }
  void TearDown() override { view.close(); }

  void Select(int index) { input::click(view.Tree(), view.Tree()->topLevelItem(index)); }
  // The tree's pop-up menu, opened by a right click at `at` in the tree.
  void fromPopup(QAction* action, QPoint at) {
    input::whenPopupOpens([action](QMenu* menu) { input::clickMenuItem(menu, action); });
    input::click(view.Tree()->viewport(), at, Qt::RightButton);
  }
  QPoint itemPoint(int index) const { return view.Tree()->visualItemRect(view.Tree()->topLevelItem(index)).center(); }

  MoveTypeGame data;
  HostRecorder host;
  TZEMoveTypeEditor editor;
  TMoveTypeView view{editor, &host};
};

TEST(MoveTypeViewWithoutData, OpeningWarnsAndStaysEmpty) {
  EnsureApplication();
  MessageBoxRecorder messages;
  TZEMoveTypeEditor editor;
  TMoveTypeView view(editor, nullptr);
  view.OpenView();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "setZMLZelvoAPIを呼び出した後で開いてください");
  EXPECT_EQ(view.Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(editor.GetList(), nullptr);
}

TEST_F(MoveTypeViewTest, OpeningListsTheMoveTypesHereAndInTheMapEditor) {
  EXPECT_EQ(editor.GetList(), data.moveTypes);
  ASSERT_EQ(view.Tree()->topLevelItemCount(), 2);
  EXPECT_EQ(view.Tree()->topLevelItem(1)->text(0), "Ship");
  EXPECT_EQ(host.moveTypeNames, (std::vector<std::string>{"Walk", "Ship"}));
  EXPECT_EQ(view.Grid()->width(), 0);
}

TEST_F(MoveTypeViewTest, AClickOrAKeyShowsTheGridAndTheValues) {
  data.moveTypes->GetItem(1)->SetMaxStep(2);
  Select(1);
  EXPECT_EQ(editor.GetSelectedIndex(), 1);
  EXPECT_EQ(view.Grid()->width(), 128);
  EXPECT_EQ(view.Grid()->height(), 256);
  EXPECT_EQ(view.HeightBar()->value(), 2);
  EXPECT_EQ(view.NameEdit()->text(), "Ship");
  EXPECT_TRUE(view.DeleteAction()->isEnabled());
  input::key(view.Tree(), Qt::Key_Up);
  EXPECT_EQ(editor.GetSelectedIndex(), 0);
  EXPECT_EQ(view.NameEdit()->text(), "Walk");
  // A click on the tree's empty space clears the choice.
  input::click(view.Tree()->viewport(), QPoint(5, view.Tree()->viewport()->height() - 3));
  EXPECT_EQ(editor.GetSelectedIndex(), -1);
  EXPECT_EQ(view.Grid()->width(), 0);
  EXPECT_TRUE(view.NameEdit()->text().isEmpty());
}

TEST_F(MoveTypeViewTest, ALeftClickTogglesTheKindUnderIt) {
  Select(0);
  auto walk = data.moveTypes->GetItem(0);
  input::click(view.Grid(), QPoint(100, 250));
  EXPECT_TRUE(walk->IsKindAllowed(31));
  input::click(view.Grid(), QPoint(0, 0), Qt::RightButton);
  EXPECT_EQ(walk->GetKinds(), int32_t(0x80000000u));
}

TEST_F(MoveTypeViewTest, TheBarAndTheNameEditTheSelectedMoveType) {
  Select(0);
  input::key(view.HeightBar(), Qt::Key_End);
  EXPECT_EQ(data.moveTypes->GetItem(0)->GetMaxStep(), 3);
  input::retype(view.NameEdit(), QString::fromUtf8("徒歩"));
  EXPECT_EQ(data.moveTypes->GetItem(0)->GetNameBytes(), Cp932::fromUtf8("徒歩"));
  EXPECT_EQ(view.Tree()->topLevelItem(0)->text(0), QString::fromUtf8("徒歩"));
}

TEST_F(MoveTypeViewTest, CreatingAndDeletingTheLast) {
  fromPopup(view.CreateAction(), QPoint(5, view.Tree()->viewport()->height() - 3));
  ASSERT_EQ(data.moveTypes->GetCount(), 3);
  EXPECT_EQ(host.moveTypeNames.size(), 3u);
  for (int i = 0; i < 3; ++i) fromPopup(view.DeleteAction(), itemPoint(0));
  EXPECT_EQ(data.moveTypes->GetCount(), 0);
  EXPECT_EQ(editor.GetSelectedIndex(), -1);
  EXPECT_EQ(view.Grid()->width(), 0);
  EXPECT_TRUE(view.NameEdit()->text().isEmpty());
  EXPECT_FALSE(view.DeleteAction()->isEnabled());
  EXPECT_TRUE(host.moveTypeNames.empty());
}

TEST_F(MoveTypeViewTest, ClosingLetsGoOfTheList) {
  view.close();
  EXPECT_EQ(editor.GetList(), nullptr);
}

// The name is stored as it is typed while CP932 holds it; the key that brings in a character it
// cannot hold stores nothing and warns once, and the field keeps what was typed.
TEST_F(MoveTypeViewTest, ANameTheFileCannotHoldIsRefusedWithOneWarning) {
  MessageBoxRecorder messages;
  view.show();
  Select(0);
  input::retype(view.NameEdit(), QString::fromUtf8("徒"));
  input::type(view.NameEdit(), QString::fromUtf8("€歩"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "この名前には使えない文字が含まれています");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(view.NameEdit()->text(), QString::fromUtf8("徒€歩"));
  EXPECT_EQ(data.moveTypes->GetItem(0)->GetNameBytes(), Cp932::fromUtf8("徒"));
  EXPECT_EQ(view.Tree()->topLevelItem(0)->text(0), QString::fromUtf8("徒"));
  input::key(view.NameEdit(), Qt::Key_Left);
  input::key(view.NameEdit(), Qt::Key_Backspace);
  EXPECT_EQ(data.moveTypes->GetItem(0)->GetNameBytes(), Cp932::fromUtf8("徒歩"));
  input::type(view.NameEdit(), QString::fromUtf8("€"));
  EXPECT_EQ(messages.shown.size(), 2u) << "a new refusal warns again";
}

// Skin pictures holding the key colours: each mark of "traffic.bmp" is a magenta left half, a
// red top right and a bright bottom right; each ground piece is its own colour with a magenta
// corner pixel.
constexpr uint32_t kMagenta = 0xFFFF00FFu, kRed = 0xFFFF0000u, kBright = 0xFFF0E0D0u;
uint32_t GroundColour(int32_t kind) { return 0xFF000000u | uint32_t(kind * 7) << 16 | 0x8000u | uint32_t(200 - kind); }
uint32_t MarkPixel(int32_t x, int32_t y) { return x % 32 < 16 ? kMagenta : y < 16 ? kRed : kBright; }
uint32_t GroundPixel(int32_t x, int32_t y) { return x % 16 == 0 && y == 0 ? kMagenta : GroundColour(x / 16); }

class MoveTypeGridTest : public MoveTypeViewTest {
 protected:
  void SetUp() override {
    MoveTypeViewTest::SetUp();
    Paint("traffic.bmp", 384, 32, MarkPixel);
    Paint("GroundType.bmp", 32 * 16, 16, GroundPixel);
    folder = Cp932::fromUtf8(skinDir.path().string()) + "/";
    view.LoadSkin(folder);
    mapSkin.Load(folder);
  }
  void Paint(const std::string& name, int32_t w, int32_t h, uint32_t (*pixel)(int32_t, int32_t)) {
    Bitmap b(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, pixel(x, y));
    ASSERT_TRUE(b.saveToFile(skinDir / name, 24));
  }
  TempDir skinDir;
  std::string folder;
  TZEMapEditorSkin mapSkin;  // what the map editor draws its traffic overlay with
};

// Each cell shows its ground piece under the mark of its value, keyed as the map editor's traffic
// overlay is: magenta lets the ground through, red darkens it by half.
TEST_F(MoveTypeGridTest, CellsShowTheGroundUnderTheMapEditorsKeyedMark) {
  Select(0);
  input::click(view.Grid(), QPoint(5 * 32 % 128 + 3, 5 / 4 * 32 + 3));  // allows kind 5
  ASSERT_TRUE(data.moveTypes->GetItem(0)->IsKindAllowed(5));
  const TBitmap32& grid = view.GridPicture();
  struct Case {
    int32_t kind, x, y;  // a pixel of the kind's cell
    uint32_t expected;
  };
  constexpr uint32_t kBlack = 0xFF000000u;
  const auto halfBlack = [](uint32_t d) { return Over(0x80000000u, d); };
  const Case cases[] = {
      {5, 20, 2, halfBlack(GroundColour(5))},  // allowed: the mark at (0, 0)
      {5, 20, 20, Over(kBright, GroundColour(5))},
      {5, 8, 8, Over(0, GroundColour(5))},
      {6, 8, 8, Over(0, GroundColour(6))},  // not allowed: the mark at (96, 0)
      {6, 30, 30, Over(kBright, GroundColour(6))},
      {6, 0, 1, Over(0, kBlack)},  // the ground's own magenta is left out
      {31, 8, 8, Over(0, GroundColour(31))},
  };
  for (const Case& c : cases) {
    const int32_t x = c.kind % 4 * 32 + c.x, y = c.kind / 4 * 32 + c.y;
    EXPECT_EQ(grid.GetPixel(x, y), c.expected) << "kind " << c.kind << " at " << c.x << "," << c.y;
    // The same as the map editor's mark blended over that ground.
    const int32_t markX = c.kind == 5 ? 0 : 96;
    const uint32_t under = c.x < 2 && c.y < 2 ? kBlack : GroundColour(c.kind);
    EXPECT_EQ(grid.GetPixel(x, y), Over(mapSkin.Traffic.GetPixel(markX + c.x, c.y), under)) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace zelvo::test
