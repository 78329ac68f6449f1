// The map editor's undo steps, recorded through the edit engine as its callers do.
#include "editor/core/ZEMapEditorFixture.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoEventPositionModel.h"
#include "model/ZStream.h"
#include "platform/gui/MessageBox.h"
#include "support/Bytes.h"

namespace zelvo::test {
namespace {

// The step the window records before every edit: the whole current layer.
void recordLayer(EditorFixture& f) {
  // Records the kind, then the rectangle 0, 0 to width, height with right and bottom exclusive,
  // then the current layer index, then the map ID. A step recorded this way starts as a copy of
  // the whole layer; the tests below show that EndEdit, a later step, Undo or Redo shrinks it to
  // the cells the edit changed.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, 0, 0, f.map->GetWidth(), f.map->GetHeight(), f.editor.GetLayerIndex(), kMapID));
}

TEST(ZEUndoControl, UndoAndRedoOfAnEditRestoreTheCellsByteForByte) {
  EditorFixture f;
  f.Draw({"CCCC....", "CCCC....", "........"});
  // The cell at 6, 6 carries a negative Param and Height, an event ID and an unusual chip value,
  // so a restore that dropped or rounded any field would fail the byte comparisons.
  TZelvoMapCell odd = EditorFixture::Chip(kPlainSet, 3, 3, 0x12345678);
  odd.Param = -5, odd.EventID = 77, odd.Height = -1;
  f.Layer()->SetCell(6, 6, odd);
  auto before = f.Bytes();
  recordLayer(f);
  f.PenFrom(kCoastSet, 0, 0);
  // No EndEdit follows the fill. The Undo below ends the pending step first, as
  // AStepNotEndedIsEndedByTheNextStepUndoOrRedo shows.
  f.editor.FloodFill(6, 2, false);
  auto after = f.Bytes();
  // Without a change here, the equal bytes after Undo would prove nothing.
  ASSERT_NE(after, before);
  f.editor.Undo();
  EXPECT_BYTES_EQ(f.Bytes(), before);
  f.editor.Redo();
  EXPECT_BYTES_EQ(f.Bytes(), after);
  // A second Undo checks that Redo left the step able to be applied again, not spent.
  f.editor.Undo();
  EXPECT_BYTES_EQ(f.Bytes(), before);
}

TEST(ZEUndoControl, ARectangleStepRestoresOnlyItsOwnCells) {
  EditorFixture f;
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  f.editor.SetValue(1);
  f.editor.SetAnchor(0, 0);
  // The tool's target is inclusive, so this sets the height of all 8 x 8 cells to 1.
  f.editor.FillRect(7, 7, false);
  // Right and bottom are exclusive, and the corners may come in any order.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, 5, 4, 2, 1, 0, kMapID));
  // The corners 5, 4 and 2, 1 are normalised to columns 2 to 4 and rows 1 to 3. That is 3 x 3
  // cells, charged 3 * 3 * 28 + 28 = 280 bytes.
  auto& step = *f.editor.GetUndoControl().GetStep(0);
  EXPECT_EQ(step.GetSize(), 3 * 3 * 28 + 28);
  f.editor.SetValue(2);
  f.editor.SetAnchor(0, 0);
  // This second fill is not recorded, so the Undo that follows applies only the 3 x 3 step taken
  // above.
  f.editor.FillRect(7, 7, false);
  f.editor.Undo();
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      // These bounds are the normalised rectangle, so only its cells return to height 1.
      bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(f.At(x, y).Height, inside ? 1 : 2) << x << "," << y;
    }
}

TEST(ZEUndoControl, ARectanglePastTheLayerKeepsWhatItCanRestore) {
  EditorFixture f;
  // The rectangle is clipped to the layer: columns 0 to 2 and rows 0 to 1, 6 cells. The stored
  // left and top keys become 0, not -100.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, -100, -100, 3, 2, 0, kMapID));
  auto& step = *f.editor.GetUndoControl().GetStep(0);
  EXPECT_EQ(step.GetSize(), 3 * 2 * 28 + 28);
  EXPECT_EQ(step.GetKey(1), 0);
  EXPECT_EQ(step.GetKey(2), 0);
  // The full int32 range clips to the 8 x 8 layer without overflowing: 64 * 28 + 28 = 1820 bytes.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, kMapID));
  EXPECT_EQ(f.editor.GetUndoControl().GetStep(1)->GetSize(), 8 * 8 * 28 + 28);
  // The last three steps name a missing layer, a missing map and an unknown kind. Each is still
  // accepted, but it holds nothing and is charged 0.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, 0, 0, 8, 8, 3, kMapID));  // no such layer
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, 0, 0, 8, 8, 0, 4242));    // no such map
  ASSERT_TRUE(f.editor.AddUndo(42, 1, 2, 3, 4, 5, 6));            // no such kind
  for (int32_t i = 2; i < 5; ++i) EXPECT_EQ(f.editor.GetUndoControl().GetStep(i)->GetSize(), 0);
  auto before = f.Bytes();
  // Nothing changed after the steps were recorded, so undoing all five must leave every byte as it
  // was, including the empty steps.
  for (int i = 0; i < 5; ++i) f.editor.Undo();
  EXPECT_BYTES_EQ(f.Bytes(), before);
}

TEST(ZEUndoControl, WholeLayerStepsAcrossTheBudgetLimit) {
  // 300 x 300 cells: 2,520,028 bytes a step that changes the whole layer, so three fit in
  // 10,000,000 and a fourth does not.
  EditorFixture f(300, 300);
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  // states[i] is the layer after the i-th fill, and states[0] is the untouched layer.
  std::vector<std::vector<uint8_t>> states{f.Bytes()};
  for (int32_t value = 1; value <= 5; ++value) {
    recordLayer(f);
    f.editor.SetValue(value);
    f.editor.SetAnchor(0, 0);
    f.editor.FillRect(299, 299, false);
    // EndEdit shrinks each step to the changed cells. Here that is the whole layer, so each step
    // keeps its full 2,520,028 bytes.
    f.editor.EndEdit();
    states.push_back(f.Bytes());
  }
  auto& undo = f.editor.GetUndoControl();
  // Only the newest three steps stay (7,560,084 bytes). A fourth would make 10,080,112, over the
  // budget.
  EXPECT_EQ(undo.GetStepCount(), 3);
  EXPECT_LE(undo.TotalSize(), TZEMapEditor::kUndoBudget);
  for (int i = 4; i >= 2; --i) {
    f.editor.Undo();
    EXPECT_BYTES_EQ(f.Bytes(), states[size_t(i)]) << "undo to state " << i;
  }
  // No older step remains, so this Undo changes nothing and the layer stays at states[2].
  f.editor.Undo();
  EXPECT_BYTES_EQ(f.Bytes(), states[2]) << "older states fell out of the budget";
  // Redo swaps each step back. Checking the total afterwards shows that the swapped-in copies are
  // held within the budget too.
  for (int i = 3; i <= 5; ++i) {
    f.editor.Redo();
    EXPECT_BYTES_EQ(f.Bytes(), states[size_t(i)]) << "redo to state " << i;
  }
  EXPECT_LE(undo.TotalSize(), TZEMapEditor::kUndoBudget);
}

// Each edit after a whole-layer step, and the rectangle its step keeps once the edit ends.
struct ShrinkCase {
  const char* name;
  // -1 names no tool, so no edit is made and the step must shrink to nothing.
  int32_t tool;
  int32_t x1, y1, x2, y2;  // anchor and target of the tool
  int32_t keptX1, keptY1, keptX2, keptY2;
};

TEST(ZEUndoControl, AWholeLayerStepShrinksToTheCellsTheEditChanged) {
  const ShrinkCase cases[] = {
      {"a dot", TZEMapEditor::ToolPencil, 5, 7, 5, 7, 5, 7, 6, 8},
      {"a line", TZEMapEditor::ToolLine, 2, 3, 9, 3, 2, 3, 10, 4},
      {"a filled rectangle", TZEMapEditor::ToolFillRect, 12, 1, 14, 10, 12, 1, 15, 11},
      {"nothing changed", -1, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh 16 x 12 layer, so the steps of earlier cases do not count in
    // TotalSize.
    EditorFixture f(16, 12);
    f.editor.SetMode(TZEMapEditor::ModeHeight);
    f.editor.SetValue(3);
    auto before = f.Bytes();
    recordLayer(f);
    f.editor.SetAnchor(c.x1, c.y1);
    if (c.tool == TZEMapEditor::ToolPencil) f.editor.Plot(c.x2, c.y2, false);
    if (c.tool == TZEMapEditor::ToolLine) f.editor.DrawLine(c.x2, c.y2, false);
    if (c.tool == TZEMapEditor::ToolFillRect) f.editor.FillRect(c.x2, c.y2, false);
    // after is taken before EndEdit, because EndEdit changes only the step, not the cells.
    auto after = f.Bytes();
    f.editor.EndEdit();
    auto& step = *f.editor.GetUndoControl().GetStep(0);
    EXPECT_EQ(step.GetKeys(), (TEtcUndoKeys{UndoRect, c.keptX1, c.keptY1, c.keptX2, c.keptY2, 0, kMapID})) << c.name;
    int64_t cells = int64_t(c.keptX2 - c.keptX1) * (c.keptY2 - c.keptY1);
    // An empty step is charged 0, not the 28 that a step with cells carries on top of them.
    EXPECT_EQ(step.GetSize(), cells ? cells * 28 + 28 : 0) << c.name;
    // The total equals the shrunk step, not the 16 * 12 * 28 + 28 = 5404 bytes recorded before the
    // edit.
    EXPECT_EQ(f.editor.GetUndoControl().TotalSize(), step.GetSize()) << c.name;
    // Undo and Redo return true even for the empty step.
    EXPECT_TRUE(f.editor.Undo()) << c.name;
    EXPECT_BYTES_EQ(f.Bytes(), before) << c.name;
    EXPECT_TRUE(f.editor.Redo()) << c.name;
    EXPECT_BYTES_EQ(f.Bytes(), after) << c.name;
  }
}

TEST(ZEUndoControl, ManyDotsOnALayerLargerThanTheBudgetAllStay) {
  // One copy of this layer is larger than the whole budget; the dots' steps are not.
  EditorFixture f(600, 600);
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  auto before = f.Bytes();
  // Each iteration records the whole 600 x 600 layer, a copy larger than the budget. recordLayer
  // still asserts success, and EndEdit then shrinks the step to one cell.
  for (int32_t i = 0; i < 30; ++i) {
    recordLayer(f);
    f.editor.SetValue(i + 1);
    // The dots lie at distinct cells, from 0, 0 to 203, 87, and get distinct heights 1 to 30.
    f.editor.Plot(i * 7, i * 3, false);
    f.editor.EndEdit();
  }
  auto& undo = f.editor.GetUndoControl();
  EXPECT_EQ(undo.GetStepCount(), 30);
  // Each step is one cell: 28 + 28 = 56 bytes, times 30.
  EXPECT_EQ(undo.TotalSize(), 30 * (28 + 28));
  // Undo returns false once no step is left to undo.
  while (f.editor.Undo()) {}
  EXPECT_BYTES_EQ(f.Bytes(), before);
}

TEST(ZEUndoControl, AStepNotEndedIsEndedByTheNextStepUndoOrRedo) {
  EditorFixture f(600, 600);
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  recordLayer(f);
  f.editor.SetValue(4);
  f.editor.Plot(1, 1, false);
  EXPECT_TRUE(f.editor.GetUndoControl().HasPendingStep());
  recordLayer(f);  // the window forgot EndEdit: the first step ends here
  // Recording the second step ended the first one, shrinking it to the single plotted cell.
  EXPECT_EQ(f.editor.GetUndoControl().GetStep(0)->GetSize(), 28 + 28);
  f.editor.SetValue(5);
  f.editor.Plot(2, 2, false);
  // The Undo first ends the pending second step, which is why step 1 is already shrunk to 56 bytes
  // below, and then undoes it.
  EXPECT_TRUE(f.editor.Undo());
  EXPECT_EQ(f.editor.GetUndoControl().GetStep(1)->GetSize(), 28 + 28);
  // Cell 2, 2 has its height from before the plot back, while cell 1, 1 keeps the 4 from the first
  // step, which is not undone.
  EXPECT_EQ(f.At(2, 2).Height, 0x7FFF);
  EXPECT_EQ(f.At(1, 1).Height, 4);
}

TEST(ZEUndoControl, AStepThatCannotBeAllocatedIsRefusedWithAMessage) {
  EditorFixture f(64, 64);
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  recordLayer(f);
  // This leaves a pending step. The refused AddUndo below still ends it, as its 56 bytes
  // afterwards show.
  f.editor.Plot(0, 0, false);
  auto& undo = f.editor.GetUndoControl();
  // Room for a layer, not for the whole map of two layers.
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(1, &f.data));
  f.map->SetSize(64, 64);
  // The limit is exactly one 64 x 64 layer, 114,716 bytes. A whole-map step of two layers would
  // need 2 * 64 * 64 * 28 + 28 = 229,404 bytes.
  undo.SetBlockLimit(64 * 64 * 28 + 28);
  // Clearing the flag first lets the test see that the refusal sets nothing.
  f.node->SetModified(false);
  MessageBoxRecorder messages;
  EXPECT_FALSE(f.editor.AddUndo(UndoWholeMap, 0, 0, 0, 0, 2, kMapID));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_FALSE(f.node->GetModified()) << "a refused step marks nothing";
  EXPECT_EQ(undo.GetStepCount(), 1) << "the earlier step is kept";
  EXPECT_EQ(undo.GetStep(0)->GetSize(), 28 + 28);
  // A step of exactly the limit is accepted without a message, so the limit itself is allowed.
  EXPECT_TRUE(f.editor.AddUndo(UndoRect, 0, 0, 64, 64, 1, kMapID));
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(ZEUndoControl, AnUndoWithoutMemoryForItsSwapSaysSoAndChangesNothing) {
  EditorFixture f(64, 64);
  f.editor.SetMode(TZEMapEditor::ModeHeight);
  recordLayer(f);
  f.editor.SetValue(6);
  f.editor.SetAnchor(0, 0);
  // After EndEdit the step holds the whole 64 x 64 layer, since every cell changed.
  f.editor.FillRect(63, 63, false);
  f.editor.EndEdit();
  auto after = f.Bytes();
  auto& undo = f.editor.GetUndoControl();
  undo.SetBlockLimit(1000);  // the swap must capture the whole layer again
  MessageBoxRecorder messages;
  // The refused Undo shows one message, leaves the cells unchanged and does not move the step to
  // the undone side.
  EXPECT_FALSE(f.editor.Undo());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_BYTES_EQ(f.Bytes(), after);
  EXPECT_EQ(undo.GetUndoneCount(), 0);
  // With the limit lifted, the same step undoes, so the refusal left it intact.
  undo.SetBlockLimit(INT64_MAX);
  EXPECT_TRUE(f.editor.Undo());
  EXPECT_NE(f.Bytes(), after);
}

TEST(ZEUndoControl, AResizeIsUndoneWithItsCells) {
  EditorFixture f(6, 5);
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(1, &f.data));
  f.map->SetSize(6, 5);
  f.Draw({"CC..CC", ".....C"}, 0);
  f.Draw({"..C", "C.."}, 1);
  auto layer0 = f.Bytes(0), layer1 = f.Bytes(1);
  // With a width and height of 0 passed, the step stores the map's own size 6, 5 as keys 3 and 4.
  // It is charged both layers' cells plus 28: 6 * 5 * 28 * 2 + 28 = 1708.
  ASSERT_TRUE(f.editor.AddUndo(UndoWholeMap, 0, 0, 0, 0, 2, kMapID));
  auto& step = *f.editor.GetUndoControl().GetStep(0);
  EXPECT_EQ(step.GetKey(3), 6);
  EXPECT_EQ(step.GetKey(4), 5);
  EXPECT_EQ(step.GetSize(), 6 * 5 * 28 * 2 + 28);
  // The resize is not recorded separately. The whole-map step alone must bring back both size and
  // cells.
  f.map->SetSize(3, 9);
  RecordingWindow window;
  f.editor.SetWindow(&window);
  f.editor.Undo();
  EXPECT_EQ(f.map->GetWidth(), 6);
  EXPECT_EQ(f.map->GetHeight(), 5);
  EXPECT_BYTES_EQ(f.Bytes(0), layer0);
  EXPECT_BYTES_EQ(f.Bytes(1), layer1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"resize 192x160"}));
  // Redo gives back 3 x 9, the size the map had when it was undone, because the step swapped its
  // contents.
  f.editor.Redo();
  EXPECT_EQ(f.map->GetWidth(), 3);
  EXPECT_EQ(f.map->GetHeight(), 9);
}

// A resize step holding a size no map may take, as one recorded on a map read from a hostile
// file: neither undo nor redo gives it back; each says so and leaves map and history alone.
TEST(ZEUndoControl, AResizeStepOfASizeNoMapMayTakeIsRefusedBothWays) {
  struct Case {
    bool undoing;
    const char* message;
  };
  // Each case holds the undo and the redo refusal text, checked against the shown message.
  for (const Case& c : {Case{true, "この編集は元に戻せません。"}, Case{false, "この編集はやり直せません。"}}) {
    EditorFixture f(6, 5);
    // With its only layer deleted, the map has no cells, so the whole-map step holds little more
    // than the size in keys 3 and 4.
    f.map->DeleteFloor(0);
    ASSERT_TRUE(f.editor.AddUndo(UndoWholeMap, 0, 0, 0, 0, 0, kMapID));
    f.map->SetSize(12, 5);
    auto& undo = f.editor.GetUndoControl();
    // The redo case first undoes once, so that a step exists to be redone. The width is then 6
    // again.
    if (!c.undoing) {
      ASSERT_TRUE(f.editor.Undo());
    }
    TEtcUndoChip& step = *undo.GetStep(0);
    // INT32_MAX for both the width and the height key.
    step.SetKey(3, INT32_MAX);
    step.SetKey(4, INT32_MAX);
    // Taken before the refused call, so that the call can be checked to change neither the map
    // width nor the undone count.
    const int32_t width = f.map->GetWidth(), undone = undo.GetUndoneCount();
    MessageBoxRecorder messages;
    EXPECT_FALSE(c.undoing ? f.editor.Undo() : f.editor.Redo());
    ASSERT_EQ(messages.shown.size(), 1u) << c.message;
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(f.map->GetWidth(), width) << c.message;
    EXPECT_EQ(f.map->GetHeight(), 5) << c.message;
    EXPECT_EQ(undo.GetUndoneCount(), undone) << c.message;
    ASSERT_EQ(undo.GetStepCount(), 1) << c.message;
    // The same step object stays in the history, neither removed nor replaced.
    EXPECT_EQ(undo.GetStep(0), &step) << c.message;
  }
}

TEST(ZEUndoControl, AddingALayerIsUndoneAndRedoneWithItsIDSizeCellsAndPlace) {
  EditorFixture f;
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(1, &f.data));
  f.map->SetSize(8, 8);
  // The window records the step before the layer exists, then adds it at index 1.
  ASSERT_TRUE(f.editor.AddUndo(UndoFloor, 7, 0, 8, 8, 1, kMapID));
  EXPECT_EQ(f.editor.GetUndoControl().GetStep(0)->GetKey(2), 0) << "did not exist";
  auto added = std::make_shared<TZelvoMapFloorModel>(7, &f.data);
  added->SetSize(8, 8);
  added->SetEditorOpacity(90);
  f.map->InsertFloor(1, added);
  f.Draw({"..CC", ".D.."}, 1);
  auto cells = f.Bytes(1);
  // The current index 2 will lie past the two layers left after Undo.
  f.editor.SetLayerIndex(2);
  f.editor.Undo();
  ASSERT_EQ(f.map->GetFloorCount(), 2);
  EXPECT_EQ(f.map->FindFloor(7), nullptr);
  EXPECT_EQ(f.map->GetFloor(1)->GetID(), 1);
  // Redo puts back layer 7 at index 1, with its opacity, its owning map and its cells. It also
  // makes it the current layer.
  f.editor.Redo();
  ASSERT_EQ(f.map->GetFloorCount(), 3);
  EXPECT_EQ(f.map->GetFloor(1)->GetID(), 7);
  EXPECT_EQ(f.map->GetFloor(1)->GetEditorOpacity(), 90);
  EXPECT_EQ(f.map->GetFloor(1)->GetMap(), f.map.get());
  EXPECT_BYTES_EQ(f.Bytes(1), cells);
  EXPECT_EQ(f.editor.GetLayerIndex(), 1);
}

TEST(ZEUndoControl, DeletingTheLastLayerIsUndoneAndRedone) {
  EditorFixture f;
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(3, &f.data));
  f.map->SetSize(8, 8);
  f.Draw({"CCCC"}, 1);
  auto cells = f.Bytes(1);
  ASSERT_TRUE(f.editor.AddUndo(UndoFloor, 3, 0, 0, 0, 1, kMapID));  // the window passes the map's size; any will do
  auto& step = *f.editor.GetUndoControl().GetStep(0);
  // Key 2 is 1 here because layer 3 existed when recorded. In the adding test above it is 0.
  EXPECT_EQ(step.GetKey(2), 1);
  // Charged what it holds: the layer's record and its length.
  TZStream record("", TZStream::Memory);
  // The layer is saved to a memory stream only to measure the record the step is charged for.
  f.Layer(1)->SaveToStream(record);
  EXPECT_EQ(step.GetSize(), 28 + 4 + int64_t(ReadAllBytes(record).size()));
  f.map->DeleteFloor(1);
  RecordingWindow window;
  f.editor.SetWindow(&window);
  f.editor.Undo();
  ASSERT_EQ(f.map->GetFloorCount(), 2);
  EXPECT_EQ(f.map->GetFloor(1)->GetID(), 3);
  EXPECT_BYTES_EQ(f.Bytes(1), cells);
  // Restoring a layer tells the window only "layers".
  EXPECT_EQ(window.calls, (std::vector<std::string>{"layers"}));
  f.editor.Redo();
  EXPECT_EQ(f.map->GetFloorCount(), 1);
  EXPECT_EQ(f.editor.GetLayerIndex(), 0) << "the deleted layer was the last: the one before it is current";
}

TEST(ZEUndoControl, LayerOrderIsUndoneByExchangingAgain) {
  EditorFixture f;
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(1, &f.data));
  f.map->AddFloor(std::make_shared<TZelvoMapFloorModel>(2, &f.data));
  // Keys 1 and 2 are the two indexes exchanged. Undo and Redo exchange them again, because an
  // exchange is its own inverse.
  ASSERT_TRUE(f.editor.AddUndo(UndoFloorOrder, 0, 2, 0, 0, 0, kMapID));
  f.map->ExchangeFloors(0, 2);
  f.editor.Undo();
  EXPECT_EQ(f.map->GetFloor(0)->GetID(), 0);
  EXPECT_EQ(f.map->GetFloor(2)->GetID(), 2);
  f.editor.Redo();
  EXPECT_EQ(f.map->GetFloor(0)->GetID(), 2);
  // Indexes -1 and 9 lie outside the three layers, so undoing this step changes nothing.
  ASSERT_TRUE(f.editor.AddUndo(UndoFloorOrder, -1, 9, 0, 0, 0, kMapID));  // indexes past the layers: nothing
  f.editor.Undo();
  EXPECT_EQ(f.map->GetFloor(0)->GetID(), 2);
}

TEST(ZEUndoControl, DeletingATopLevelMapIsUndoneWithItsLayersAndSubMaps) {
  EditorFixture f;
  // Map 6 is added between kMapID and map 12 (added below), so it sits at index 1 among the
  // top-level nodes.
  auto second = f.AddMap(6, 4, 3);
  second->GetMap()->AddFloor(std::make_shared<TZelvoMapFloorModel>(9, &f.data));
  second->GetMap()->SetSize(4, 3);
  second->GetMap()->GetFloor(1)->SetCell(2, 1, EditorFixture::Chip(kPlainSet, 4, 4));
  auto child = std::make_shared<TZelvoMapTreeNodeControl>(8, &f.data);
  second->AddChild(child);
  child->NewMap();
  child->GetMap()->SetSize(2, 2);
  f.AddMap(12, 2, 2);
  auto root = f.tree->GetRootNode();
  ASSERT_EQ(root->IndexOfChild(second.get()), 1);

  // The step reads the node's place itself: key 1 is the parent, -1 for top level; key 2 is 1
  // because the node exists; key 3 is its index 1.
  ASSERT_TRUE(f.editor.AddUndo(UndoMapNode, 0, 0, 0, 0, 0, 6));  // parent and index are taken from the tree
  auto& step = *f.editor.GetUndoControl().GetStep(0);
  EXPECT_EQ(step.GetKey(1), -1);
  EXPECT_EQ(step.GetKey(2), 1);
  EXPECT_EQ(step.GetKey(3), 1);
  root->RemoveChild(6);
  ASSERT_EQ(root->FindNode(6), nullptr);
  RecordingWindow window;
  f.editor.SetWindow(&window);
  f.editor.Undo();
  auto back = root->FindNode(6);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(root->IndexOfChild(back.get()), 1);
  // The node comes back at its old index with no parent, marked modified, tied to the tree, with
  // its second layer's cell and its child 8, whose parent points back at it.
  EXPECT_EQ(back->GetParent(), nullptr);
  EXPECT_TRUE(back->GetModified());
  ASSERT_EQ(back->GetMap()->GetFloorCount(), 2);
  EXPECT_EQ(back->GetMap()->GetFloor(1)->GetCell(2, 1), EditorFixture::Chip(kPlainSet, 4, 4));
  EXPECT_EQ(back->GetMap()->GetMapTree(), f.tree.get());
  ASSERT_EQ(back->GetChildCount(), 1);
  EXPECT_EQ(back->GetChild(0)->GetID(), 8);
  EXPECT_EQ(back->GetChild(0)->GetParent(), back.get());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"tree"}));
  // Redo removes node 6 again, and child 8 goes with it.
  f.editor.Redo();
  EXPECT_EQ(root->FindNode(6), nullptr);
  EXPECT_EQ(root->FindNode(8), nullptr);
}

// Counts matching IDs in the whole subtree below holder, not holder itself, so calling it on the
// root counts every node in the tree.
int32_t nodesWithID(const IZelvoMapTreeNodeControl& holder, int32_t id) {
  int32_t count = 0;
  for (int32_t i = 0; i < holder.GetChildCount(); ++i) {
    auto child = holder.GetChild(i);
    count += (child->GetID() == id) + nodesWithID(*child, id);
  }
  return count;
}

TEST(ZEUndoControl, RestoringAMapNodeStillInTheTreeNeverMakesTwoOfOneID) {
  EditorFixture f;
  auto sub = std::make_shared<TZelvoMapTreeNodeControl>(30, &f.data);
  f.node->AddChild(sub);
  sub->NewMap();
  sub->GetMap()->SetSize(2, 2);
  auto root = f.tree->GetRootNode();
  // Recorded while the nodes exist (as after the map was made); then the maps change.
  for (int32_t id : {kMapID, 30}) {
    ASSERT_TRUE(f.editor.AddUndo(UndoMapNode, 0, 0, 0, 0, 0, id));
    root->FindNode(id)->GetMap()->GetFloor(0)->SetCell(1, 1, EditorFixture::Chip(kPlainSet, 2, 2));
  }
  // Each round undoes both steps, which restore nodes still in the tree, and then redoes both. Any
  // restore that added rather than replaced would leave a second node with the same ID.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(f.editor.Undo());
    EXPECT_TRUE(f.editor.Undo());
    EXPECT_TRUE(f.editor.Redo());
    EXPECT_TRUE(f.editor.Redo());
  }
  EXPECT_TRUE(f.editor.Undo());
  EXPECT_TRUE(f.editor.Undo());
  for (int32_t id : {kMapID, 30}) {
    EXPECT_EQ(nodesWithID(*root, id), 1) << id;
    EXPECT_NE(root->FindNode(id)->GetMap()->GetFloor(0)->GetCell(1, 1), EditorFixture::Chip(kPlainSet, 2, 2))
        << "map " << id << " is the copy the step held";
  }
}

TEST(ZEUndoControl, AddingASubMapIsUndoneAndTheOpenMapClosedWhenItGoes) {
  EditorFixture f;
  // The keys are parent kMapID and node ID 30. Key 2 is 0 because node 30 does not exist yet, so
  // Undo removes it.
  ASSERT_TRUE(f.editor.AddUndo(UndoMapNode, kMapID, 0, 0, 0, 0, 30));  // recorded before the map exists
  EXPECT_EQ(f.editor.GetUndoControl().GetStep(0)->GetKey(2), 0);
  auto sub = std::make_shared<TZelvoMapTreeNodeControl>(30, &f.data);
  f.node->AddChild(sub);
  sub->NewMap();
  f.editor.SetMap(sub);
  RecordingWindow window;
  f.editor.SetWindow(&window);
  f.editor.Undo();
  EXPECT_EQ(f.node->GetChildCount(), 0);
  EXPECT_EQ(f.editor.GetMap(), nullptr);
  // Undo removes the node that is open in the editor. The window first refreshes the tree, then
  // closes the map, and the editor then has no map.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"tree", "close"}));
  f.editor.Redo();
  ASSERT_EQ(f.node->GetChildCount(), 1);
  EXPECT_EQ(f.node->GetChild(0)->GetID(), 30);
  EXPECT_EQ(f.node->GetChild(0)->GetParent(), f.node.get());
}

TEST(ZEUndoControl, StartPositionIsUndoneWithItsMapAndFloor) {
  EditorFixture f;
  f.tree->SetStartPosition(16, 32);
  f.tree->SetStartFloorID(1);
  f.tree->SetStartMapID(kMapID);
  // This step kind takes no keys. It copies the tree's start position, start floor ID and start
  // map ID together.
  ASSERT_TRUE(f.editor.AddUndo(UndoStartPosition, 0, 0, 0, 0, 0, 0));
  f.tree->SetStartPosition(48, 64);
  f.tree->SetStartFloorID(2);
  f.tree->SetStartMapID(12);
  f.editor.Undo();
  EXPECT_EQ(f.tree->GetStartPosition(), (ZelvoCommonTypes::TPoint{16, 32}));
  EXPECT_EQ(f.tree->GetStartFloorID(), 1);
  EXPECT_EQ(f.tree->GetStartMapID(), kMapID);
  f.editor.Redo();
  EXPECT_EQ(f.tree->GetStartPosition(), (ZelvoCommonTypes::TPoint{48, 64}));
  EXPECT_EQ(f.tree->GetStartMapID(), 12);
}

TEST(ZEUndoControl, EventPositionsAddedDeletedAndMoved) {
  EditorFixture f;
  auto positions = f.map->GetEventPositionList();
  RecordingWindow window;
  f.editor.SetWindow(&window);
  // Added: recorded before it exists.
  ASSERT_TRUE(f.editor.AddUndo(UndoEventPosition, 32, 48, 0, 0, 40, kMapID));
  auto added = std::make_shared<TZelvoEventPositionModel>(40);
  added->SetPosition(32, 48, 0);
  added->SetPackageID(-1);
  added->SetEventID(3);
  added->SetDirection(2);
  positions->Add(added);
  f.editor.Undo();
  EXPECT_EQ(positions->FindByID(40), nullptr);
  f.editor.Redo();
  auto back = positions->FindByID(40);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetX(), 32);
  EXPECT_EQ(back->GetY(), 48);
  EXPECT_EQ(back->GetEventID(), 3);
  EXPECT_EQ(back->GetPackageID(), -1);
  EXPECT_EQ(back->GetDirection(), 2);
  EXPECT_EQ(positions->GetCount(), 1);
  // Moved.
  ASSERT_TRUE(f.editor.AddUndo(UndoEventMove, 0, 0, 40, 0, 0, kMapID));
  back->SetPosition(64, 80, 1);
  f.editor.Undo();
  EXPECT_EQ(positions->FindByID(40)->GetX(), 32);
  EXPECT_EQ(positions->FindByID(40)->GetFloorID(), 0);
  f.editor.Redo();
  EXPECT_EQ(positions->FindByID(40)->GetX(), 64);
  // Deleted.
  ASSERT_TRUE(f.editor.AddUndo(UndoEventPosition, 0, 0, 0, 0, 40, kMapID));
  positions->DeleteByID(40);
  f.editor.Undo();
  ASSERT_NE(positions->FindByID(40), nullptr);
  EXPECT_EQ(positions->FindByID(40)->GetY(), 80);
  EXPECT_EQ(positions->FindByID(40)->GetFloorID(), 1);
  EXPECT_EQ(positions->FindByID(40)->GetDirection(), 2);
  EXPECT_EQ(positions->GetCount(), 1);
  EXPECT_EQ(window.calls, std::vector<std::string>(3, "repaint"));
}

TEST(ZEUndoControl, RestoringAnotherMapAsksTheWindowToOpenIt) {
  EditorFixture f;
  auto other = f.AddMap(6, 4, 4);
  // The step is on map 6 while the editor shows kMapID.
  ASSERT_TRUE(f.editor.AddUndo(UndoRect, 0, 0, 4, 4, 0, 6));
  other->GetMap()->GetFloor(0)->SetCell(1, 1, EditorFixture::Chip(kPlainSet, 1, 1));
  RecordingWindow window;
  f.editor.SetWindow(&window);
  // Undo restores the cell on map 6, and the window is asked to open map 6 because it is not the
  // open map.
  f.editor.Undo();
  EXPECT_EQ(other->GetMap()->GetFloor(0)->GetCell(1, 1), TZelvoMapCell());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"open 6"}));
  f.editor.SetMap(other);
  // After SetMap, map 6 is open, so Redo asks the window for nothing.
  f.editor.Redo();
  EXPECT_EQ(window.calls.size(), 1u) << "the open map is not opened again";
}

}  // namespace
}  // namespace zelvo::test
