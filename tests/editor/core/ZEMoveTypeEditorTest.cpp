/*
 * Checks the move-type editor, whose 4 x 8 grid of 32-pixel cells maps a pixel to one of 32 kinds.
 * Clicks, step height, renaming, creating and deleting act only on the selected entry of the list
 * handed in by SetList. The fixture fills that list with three named move types whose IDs come
 * from the test game data. The drawing fixtures then paint the grid from a ground strip and a
 * traffic picture. The first uses hand-made pictures; the last uses pictures loaded by the map
 * editor's skin and checks each cell against what the map editor's painter shows for the same
 * passability.
 */
#include "editor/core/ZEMoveTypeEditor.h"

#include <gtest/gtest.h>

#include "ZEMapEditorPainterFixture.h"
#include "editor/core/Bitmap32.h"
#include "model/ZelvoMoveTypeList.h"
#include "model/ZelvoMoveTypeModel.h"
#include "support/TestGameData.h"

namespace zelvo::test {
namespace {

class MoveTypeEditorTest : public ::testing::Test {
 protected:
  MoveTypeEditorTest() {
    for (const char* name : {"Walk", "Ship", "Bird"}) {
      // Each move type takes a fresh ID from the shared ID source, so the ID that CreateMoveType
      // later gets is the one PeekID reports at that point.
      auto moveType = std::make_shared<TZelvoMoveTypeModel>(data.ids->NewID());
      moveType->SetNameBytes(name);
      list->Add(moveType);
    }
    // The editor works on this shared list, so the tests read its changes straight from the list's
    // items.
    editor.SetList(list);
  }

  TestGameData data;
  std::shared_ptr<TZelvoMoveTypeList> list = std::make_shared<TZelvoMoveTypeList>();
  TZEMoveTypeEditor editor;
};

// A cell is 32 x 32 with four per row, so entry = y / 32 * 4 + x / 32: (100, 250) gives 7 * 4 + 3
// = 31 and (0, 32) gives 4. Any x outside 0..127 or y outside 0..255 gives -1, extreme values
// included.
TEST(MoveTypeGrid, EntryUnderAPixel) {
  struct Case {
    int32_t x, y, entry;
  };
  for (const Case& c : {Case{100, 250, 31}, Case{128, 0, -1}, Case{0, 0, 0}, Case{31, 31, 0}, Case{32, 0, 1},
                        Case{0, 32, 4}, Case{127, 255, 31}, Case{-1, 0, -1}, Case{0, -1, -1}, Case{0, 256, -1},
                        Case{INT32_MIN, INT32_MAX, -1}})
    EXPECT_EQ(TZEMoveTypeEditor::EntryAt(c.x, c.y), c.entry) << c.x << ", " << c.y;
}

// The selection starts empty, and an index outside 0..count-1 clears it to -1 rather than keeping
// the old one.
TEST_F(MoveTypeEditorTest, SelectionFollowsTheIndexAndStaysInTheList) {
  EXPECT_EQ(editor.GetSelectedIndex(), -1);
  EXPECT_EQ(editor.GetSelected(), nullptr);
  editor.SetSelectedIndex(1);
  EXPECT_EQ(editor.GetSelected()->GetNameBytes(), "Ship");
  for (int32_t index : {3, -2, 1000}) {
    editor.SetSelectedIndex(index);
    EXPECT_EQ(editor.GetSelectedIndex(), -1) << index;
  }
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Walk", "Ship", "Bird"}));
}

// ToggleAt flips the kind's bit in the selected move type and returns the entry, or -1 off the
// grid; bit 31 makes the kinds read as a negative int32. (5, 40) lies in row 1, column 0, so entry
// 4 sets 1 << 4, while the other move types stay untouched.
TEST_F(MoveTypeEditorTest, AClickTogglesTheKindUnderIt) {
  editor.SetSelectedIndex(0);
  auto walk = list->GetItem(0);
  EXPECT_EQ(editor.ToggleAt(100, 250), 31);
  EXPECT_TRUE(walk->IsKindAllowed(31));
  EXPECT_EQ(walk->GetKinds(), int32_t(0x80000000u));
  EXPECT_EQ(editor.ToggleAt(100, 250), 31);
  EXPECT_EQ(walk->GetKinds(), 0);
  EXPECT_EQ(editor.ToggleAt(128, 0), -1);
  EXPECT_EQ(editor.ToggleAt(5, 40), 4);
  EXPECT_EQ(walk->GetKinds(), 1 << 4);
  EXPECT_EQ(list->GetItem(1)->GetKinds(), 0);
}

// With no selection every editing call leaves the list alone: no bits, step heights or names
// change, and deleting reports false.
TEST_F(MoveTypeEditorTest, WithoutASelectionNothingChanges) {
  EXPECT_EQ(editor.ToggleAt(0, 0), -1);
  editor.SetMaxStep(2);
  editor.Rename("x");
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list->GetItem(i)->GetKinds(), 0);
    EXPECT_EQ(list->GetItem(i)->GetMaxStep(), 0);
  }
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Walk", "Ship", "Bird"}));
  EXPECT_FALSE(editor.DeleteSelected());
}

// The step height is clamped to 0..3: 7 keeps 3 and -1 keeps 0.
TEST_F(MoveTypeEditorTest, StepHeightStaysWithinTheBar) {
  editor.SetSelectedIndex(2);
  for (auto [typed, kept] : {std::pair{2, 2}, std::pair{7, 3}, std::pair{-1, 0}}) {
    editor.SetMaxStep(typed);
    EXPECT_EQ(list->GetItem(2)->GetMaxStep(), kept);
  }
  editor.Rename("Dragon");
  EXPECT_EQ(list->GetItem(2)->GetNameBytes(), "Dragon");
}

// A new move type goes to the end of the list, and deleting the selected one clears the selection.
TEST_F(MoveTypeEditorTest, CreatingAndDeleting) {
  int32_t nextID = data.ids->PeekID();
  ASSERT_TRUE(editor.CreateMoveType(data));
  ASSERT_EQ(list->GetCount(), 4);
  EXPECT_EQ(list->GetItem(3)->GetID(), nextID);

  editor.SetSelectedIndex(3);
  ASSERT_TRUE(editor.DeleteSelected());
  EXPECT_EQ(editor.GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    editor.SetSelectedIndex(0);
    ASSERT_TRUE(editor.DeleteSelected());
  }
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(editor.GetSelected(), nullptr);

  // Without a list, creating fails and no names are given.
  editor.SetList(nullptr);
  EXPECT_FALSE(editor.CreateMoveType(data));
  EXPECT_TRUE(editor.Names().empty());
}

// A ground strip whose piece k is a flat colour 8 (k + 1) (blue channel), and a traffic picture whose
// allowed mark is clear and whose blocked mark is opaque red.
class MoveTypeDrawingTest : public MoveTypeEditorTest {
 protected:
  MoveTypeDrawingTest() {
    ground.SetSize(16 * 20, 16, 32);
    for (int32_t x = 0; x < ground.Width(); ++x)
      for (int32_t y = 0; y < 16; ++y) ground.GetBitmap().image().setPixel(x, y, 0xFF000000u | uint32_t((x / 16 + 1) * 8));
    traffic.SetSize(128, 32, 32);
    for (int32_t x = 96; x < 128; ++x)
      for (int32_t y = 0; y < 32; ++y) traffic.GetBitmap().image().setPixel(x, y, 0xFFFF0000u);
    // Kinds 5 and 25 of the selected Walk are allowed before the whole grid is drawn once, so each
    // test reads the same picture.
    editor.SetSelectedIndex(0);
    list->GetItem(0)->SetKindAllowed(5, true);
    list->GetItem(0)->SetKindAllowed(25, true);
    editor.DrawAll(grid, ground, traffic);
  }

  TBitmap32 ground, traffic, grid;
};

// Entry 5 covers pixels 32..63 in both directions and shows ground piece 5, blue 8 * 6 = 48, with
// the 16-pixel piece stretched to 32; the test allows 1 either way.
TEST_F(MoveTypeDrawingTest, AnAllowedKindShowsItsGroundPieceStretched) {
  ASSERT_EQ(grid.Width(), 128);
  ASSERT_EQ(grid.Height(), 256);
  // Entry 5: column 1, row 1.
  for (auto [x, y] : {std::pair{32, 32}, std::pair{63, 63}, std::pair{47, 50}}) EXPECT_NEAR(int(grid.GetPixel(x, y) & 0xFFFFFF), 48, 1);
}

// Entry 0 is not allowed, so its cell shows the opaque red blocked mark over ground piece 0, whose
// blue 8 does not show through.
TEST_F(MoveTypeDrawingTest, ABlockedKindIsMarked) {
  uint32_t p = grid.GetPixel(0, 0);
  EXPECT_GE((p >> 16) & 0xFF, 250u);
  EXPECT_EQ(p & 0xFF, 0u);
}

TEST_F(MoveTypeDrawingTest, AKindBeyondTheGroundPictureIsBlack) {
  // Entry 25 (column 1, row 6) is past the 20 pieces.
  EXPECT_EQ(grid.GetPixel(40, 200) & 0xFFFFFF, 0u);
  list->GetItem(0)->SetKindAllowed(5, false);
  // DrawCell repaints just entry 5 after its bit is cleared, and that cell now carries the red
  // blocked mark.
  editor.DrawCell(grid, 5, ground, traffic);
  EXPECT_GE((grid.GetPixel(40, 40) >> 16) & 0xFF, 250u);
}

// Beside the map editor: an allowed kind carries the mark of a map cell open on all four sides,
// a blocked one the mark of a closed cell, both from the skin as the map editor loads it (key
// colours in the files: magenta, red and a bright colour in each mark, magenta in each ground
// piece's corner).
class MoveTypeGridBesideTheMapTest : public PainterFixture, public ::testing::Test {
 protected:
  // Loaded as Traffic, magenta becomes fully clear and red a half-transparent black, while kBright
  // matches no key and stays opaque.
  static constexpr uint32_t kMagenta = 0xFFFF00FFu, kRed = 0xFFFF0000u, kBright = 0xFFF0E0D0u;
  // Ground piece k gets its own colour: kind 6 is 0xFF10401E and kind 9 is 0xFF10402D.
  static uint32_t GroundColour(int32_t kind) { return 0xFF104000u | uint32_t(kind * 5); }

  MoveTypeGridBesideTheMapTest() {
    const auto write = [this](const char* name, int32_t w, int32_t h, const PixelOf& pixel) {
      Bitmap b(w, h);
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, pixel(x, y));
      ASSERT_TRUE(b.saveToFile(skinDir / name, 24));
    };
    // Each 32-wide mark is magenta in its first 12 columns, red in rows 0..19 and bright in rows
    // 20..31 of the rest.
    write("traffic.bmp", 384, 32, [](int32_t x, int32_t y) { return x % 32 < 12 ? kMagenta : y < 20 ? kRed : kBright; });
    // The strip holds 32 pieces of 16 x 16, each with a magenta top-left pixel.
    write("GroundType.bmp", 32 * 16, 16,
          [](int32_t x, int32_t y) { return x % 16 == 0 && y == 0 ? kMagenta : GroundColour(x / 16); });
    // The editor draws from the skin's Traffic and GroundType, so the keys applied at load are
    // what the grid shows.
    skin.Load(Cp932::fromUtf8(skinDir.path().string()) + "/");
    moveType->SetKindAllowed(kAllowed, true);
    moveTypes->Add(moveType);
    editor.SetList(moveTypes);
    editor.SetSelectedIndex(0);
    editor.DrawAll(grid, skin.GroundType, skin.Traffic);
  }

  static constexpr int32_t kAllowed = 6, kBlocked = 9;
  TempDir skinDir;
  std::shared_ptr<TZelvoMoveTypeList> moveTypes = std::make_shared<TZelvoMoveTypeList>();
  std::shared_ptr<TZelvoMoveTypeModel> moveType = std::make_shared<TZelvoMoveTypeModel>(500);
  TZEMoveTypeEditor editor;
  TBitmap32 grid;
};

TEST_F(MoveTypeGridBesideTheMapTest, CellsCarryTheMarksOfTheMapEditorsPassabilityOverlay) {
  // Passability 15 is the chip open on all four sides and 0 the closed one; map cell 0 carries the
  // first, map cell 1 the second.
  SetChip(kPlainSet, 0, 0, {.Passability = 15});
  SetChip(kPlainSet, 1, 0, {.Passability = 0});
  Set(0, 0, Chip(kPlainSet, 0, 0));
  Set(1, 0, Chip(kPlainSet, 1, 0));
  engine.SetMode(TZEMapEditor::ModePassability);
  // The map cells' chips have no picture: the background darkens, and the veil lies on it.
  const uint32_t veiled = Fill(Fill(kEmptyColor, 0xFF000000u), TZEMapEditorPainter::kVeil);
  struct Case {
    int32_t kind, mapX;
  };
  for (const Case c : {Case{kAllowed, 0}, Case{kBlocked, 1}}) {
    SCOPED_TRACE(c.kind);
    const TBitmap32 mapCell = Cell(c.mapX, 0);
    // Kind 6 starts at (64, 32) in the grid and kind 9 at (32, 64).
    const int32_t left = c.kind % 4 * 32, top = c.kind / 4 * 32;
    int32_t mismatches = 0, opaque = 0;
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        if (x == 1 && y == 1) continue;  // the cell background's own mark
        const uint32_t shown = grid.GetPixel(left + x, top + y);
        // What the map editor shows there, taken back to its mark: the same mark over the ground.
        const uint32_t mark = skin.Traffic.GetPixel((c.kind == kAllowed ? 0 : 96) + x, y);
        // The ground piece's magenta corner, stretched to 2 x 2, is expected as opaque black under
        // the mark; elsewhere the piece's own colour is expected.
        const uint32_t ground = x < 2 && y < 2 ? 0xFF000000u : GroundColour(c.kind);
        // The map cell must equal the mark over the veiled background, and the grid cell the mark
        // over the ground, pixel by pixel.
        mismatches += mapCell.GetPixel(x, y) != Over(mark, veiled) || shown != Over(mark, ground);
        // After loading, only the bright block (columns 12..31, rows 20..31) is opaque, which
        // gives the 240 counted.
        if (mark >> 24 == 0xFF) opaque += shown == mapCell.GetPixel(x, y);
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(opaque, 20 * 12) << "where the mark is opaque, grid and map show the same pixel";
    EXPECT_EQ(grid.GetPixel(left + 5, top + 5), Over(0, GroundColour(c.kind))) << "magenta lets the ground through";
    EXPECT_EQ(grid.GetPixel(left + 20, top + 5), Over(0x80000000u, GroundColour(c.kind))) << "red darkens it by half";
    EXPECT_EQ(grid.GetPixel(left + 20, top + 25), Over(kBright, 0)) << "the bright part covers it";
  }
}

}  // namespace
}  // namespace zelvo::test
