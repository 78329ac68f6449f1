/*
 * Holds the move-type list and selection, shared through Global, edits the selected move type, and
 * draws its grid of ground-kind toggles, each cell showing the kind's ground piece scaled up with
 * the allowed or blocked mark blended over it. Every edit and every drawn cell goes through
 * GetSelected, which checks the index against the list's current count, so a selection that no
 * longer fits the list acts as no selection.
 */
#include "editor/core/ZEMoveTypeEditor.h"

#include <algorithm>

#include <QImage>

#include "editor/core/Bitmap32.h"
#include "editor/core/ZEMapEditorSkin.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoModelIDManager.h"
#include "model/ZelvoMoveTypeList.h"
#include "model/ZelvoMoveTypeModel.h"

namespace zelvo {

namespace {
constexpr uint32_t kBlack = 0xFF000000u;
}  // namespace

TZEMoveTypeEditor& TZEMoveTypeEditor::Global() {
  // A function-local static, made on the first call and kept for the rest of the process.
  static TZEMoveTypeEditor editor;
  return editor;
}

void TZEMoveTypeEditor::SetList(std::shared_ptr<IZelvoMoveTypeList> list) {
  list_ = std::move(list);
  selected_ = -1;
}

void TZEMoveTypeEditor::SetSelectedIndex(int32_t index) {
  // An out-of-range index is stored as -1 rather than clamped.
  selected_ = list_ && index >= 0 && index < list_->GetCount() ? index : -1;
}

std::shared_ptr<IZelvoMoveTypeModel> TZEMoveTypeEditor::GetSelected() const {
  // The range is checked again here because the list's count is read at each call, not when the
  // index was set.
  if (!list_ || selected_ < 0 || selected_ >= list_->GetCount()) return nullptr;
  return list_->GetItem(selected_);
}

std::vector<std::string> TZEMoveTypeEditor::Names() const {
  std::vector<std::string> names;
  if (!list_) return names;
  for (int32_t i = 0; i < list_->GetCount(); ++i) names.push_back(list_->GetItem(i)->GetNameBytes());
  return names;
}

bool TZEMoveTypeEditor::CreateMoveType(IZMLZelvoAPI& api) {
  if (!list_) return false;
  auto ids = api.GetIDManager();
  // Without an ID manager the new move type gets ID 0.
  list_->Add(std::make_shared<TZelvoMoveTypeModel>(ids ? ids->NewID() : 0));
  return true;
}

bool TZEMoveTypeEditor::DeleteSelected() {
  if (!GetSelected()) return false;
  // GetSelected above has proved list_ is set and selected_ is in range.
  list_->Delete(selected_);
  selected_ = -1;
  return true;
}

int32_t TZEMoveTypeEditor::EntryAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return -1;
  // For example pixel (70, 100) gives column 70 / 32 = 2 and row 100 / 32 = 3, so entry 2 + 3 * 4
  // = 14.
  return x / kCell + (y / kCell) * kColumns;
}

int32_t TZEMoveTypeEditor::ToggleAt(int32_t x, int32_t y) {
  auto moveType = GetSelected();
  int32_t entry = EntryAt(x, y);
  if (!moveType || entry < 0) return -1;
  // EntryAt only returns 0 to 31 here, the pixel having been checked against the 128 x 256 grid.
  moveType->SetKindAllowed(entry, !moveType->IsKindAllowed(entry));
  return entry;
}

void TZEMoveTypeEditor::SetMaxStep(int32_t value) {
  // For example 5 is stored as 3 and -2 as 0.
  if (auto moveType = GetSelected()) moveType->SetMaxStep(std::clamp(value, 0, kMaxStepLimit));
}

void TZEMoveTypeEditor::Rename(const std::string& cp932) {
  if (auto moveType = GetSelected()) moveType->SetNameBytes(cp932);
}

void TZEMoveTypeEditor::DrawCell(TBitmap32& grid, int32_t entry, const TBitmap32& ground,
                                 const TBitmap32& traffic) const {
  auto moveType = GetSelected();
  if (!moveType || entry < 0 || entry >= kKinds) return;
  // Entry 14 is column 2, row 3, so its cell spans (64, 96) to (96, 128).
  TRect cell{entry % kColumns * kCell, entry / kColumns * kCell, 0, 0};
  cell.Right = cell.Left + kCell;
  cell.Bottom = cell.Top + kCell;
  // The ground picture holds one 16-pixel piece per kind in a row; kind 14 starts at x 224.
  int32_t pieceX = entry * kGroundPiece;
  QImage& out = grid.GetBitmap().image();
  // When the picture is not 32-bit or does not hold the whole piece, the cell is drawn all black.
  bool covered = ground.Depth() == 32 && pieceX + kGroundPiece <= ground.Width() && kGroundPiece <= ground.Height();
  // The piece is stretched to twice its size, each pixel becoming a 2 x 2 block. Its magenta is
  // left out as in the map editor's ground-type glyphs, so black shows there.
  for (int32_t dy = 0; dy < kCell; ++dy)
    for (int32_t dx = 0; dx < kCell; ++dx) {
      // dx * 16 / 32 is dx / 2, so for dx 5 the source column is pieceX + 2.
      uint32_t pixel = covered ? ground.GetPixel(pieceX + dx * kGroundPiece / kCell, dy * kGroundPiece / kCell) : kBlack;
      if (pixel == TZEMapEditorSkin::kGroundKey) pixel = kBlack;
      // Pixels beyond a grid picture smaller than 128 x 256 are skipped.
      if (cell.Left + dx < out.width() && cell.Top + dy < out.height()) out.setPixel(cell.Left + dx, cell.Top + dy, pixel);
    }
  int32_t markX = moveType->IsKindAllowed(entry) ? kAllowedMarkX : kBlockedMarkX;
  grid.BlendDraw(cell, traffic, TRect{markX, 0, markX + kCell, kCell});
}

void TZEMoveTypeEditor::DrawAll(TBitmap32& grid, const TBitmap32& ground, const TBitmap32& traffic) const {
  // The grid picture is resized only when its size differs.
  if (grid.Width() != kGridWidth || grid.Height() != kGridHeight) grid.SetSize(kGridWidth, kGridHeight, 32);
  for (int32_t e = 0; e < kKinds; ++e) DrawCell(grid, e, ground, traffic);
}

}  // namespace zelvo
