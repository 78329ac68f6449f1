/*
 * Keeps the map editor's undo steps. TZEUndoControl adds each step to the generic history, and
 * each TZEUndoChipModel carries one step through three stages. DataSize reads the current model,
 * writes what it finds back into the step's keys and returns the snapshot size. SaveData then
 * fills the block of that size, and Restore later writes the snapshot back. Rectangle steps are
 * added pending, and Settle can shrink them to the cells that differ from the snapshot. Chips look
 * up maps, nodes and event positions by ID through the editor's map tree each time, and record_
 * carries a serialized floor or node from DataSize to SaveData.
 */
#include "editor/core/ZEUndoControl.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <cstring>
#include <new>
#include <stdexcept>

#include "editor/core/ZEMapEditor.h"
#include "editor/core/ZEMapEditorWindow.h"
#include "model/ZStream.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoEventPositionModel.h"
#include "model/ZelvoMapFloorModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "platform/core/BinaryReader.h"
#include "platform/core/GameGeometry.h"
#include "platform/core/SpanStream.h"

namespace zelvo {

namespace {

// Held as int64_t so size products such as width times height times cell bytes are computed in 64
// bits.
constexpr int64_t kCellBytes = kMapCellBytes;
// Kinds that store no snapshot still get a block, so the step keeps its keys.
constexpr int64_t kKeysOnly = 1;
// A placed event keeps its floor, package, event and direction.
constexpr int64_t kEventPositionBytes = 4 * sizeof(int32_t);

// Serializes the model into a memory stream and returns the bytes, so FloorSize and NodeSize know
// the snapshot length before the block is allocated.
std::vector<uint8_t> recordOf(IZelvoModel& model) {
  TZStream stream("", TZStream::Memory);
  model.SaveToStream(stream);
  return ReadAllBytes(stream);
}

// Where the cell in memory already has its stored byte layout, a step copies cells whole.
constexpr bool kCellsAsStored = std::endian::native == std::endian::little && sizeof(TZelvoMapCell) == kMapCellBytes &&
                                std::is_trivially_copyable_v<TZelvoMapCell> && offsetof(TZelvoMapCell, Column) == 4 &&
                                offsetof(TZelvoMapCell, Row) == 6 && offsetof(TZelvoMapCell, Flags) == 8 &&
                                offsetof(TZelvoMapCell, Height) == 12 && offsetof(TZelvoMapCell, GroundKind) == 14 &&
                                offsetof(TZelvoMapCell, Passability) == 16 && offsetof(TZelvoMapCell, Encounter) == 18 &&
                                offsetof(TZelvoMapCell, Param) == 20 && offsetof(TZelvoMapCell, EventID) == 24;

// With the matching layout a raw copy is used; otherwise EncodeMapCell writes the stored form.
inline void storeCell(const TZelvoMapCell& cell, uint8_t* out) {
  if constexpr (kCellsAsStored)
    std::memcpy(out, &cell, kMapCellBytes);
  else
    EncodeMapCell(cell, out);
}

// The inverse of storeCell, reading one stored cell back into a live one.
inline TZelvoMapCell loadCell(const uint8_t* in) {
  if constexpr (kCellsAsStored) {
    TZelvoMapCell cell;
    std::memcpy(&cell, in, kMapCellBytes);
    return cell;
  } else {
    return DecodeMapCell(in);
  }
}

// Compares a live cell with a stored one in stored form, encoding first when the layouts differ.
inline bool storedAs(const TZelvoMapCell& cell, const uint8_t* stored) {
  if constexpr (kCellsAsStored) return std::memcmp(&cell, stored, kMapCellBytes) == 0;
  uint8_t now[kMapCellBytes];
  EncodeMapCell(cell, now);
  return std::memcmp(now, stored, kMapCellBytes) == 0;
}

// Rows of a floor's cells against the 28-byte cells a step holds. The data layer's own floor
// lends its grid, so a row is one copy; any other floor goes cell by cell.
class TCellRows {
 public:
  // The row fast path is kept only if the layout matches, the floor is the concrete
  // TZelvoMapFloorModel, and x1..x2 lies inside its width; otherwise plain_ is cleared and every
  // cell goes through GetCell or SetCell. For example, x1 = -1 always uses the per-cell path.
  TCellRows(IZelvoMapFloorModel& floor, int32_t x1, int32_t x2)
      : floor_(floor), x1_(x1), x2_(x2), width_(x2 - x1), plain_(dynamic_cast<TZelvoMapFloorModel*>(&floor)) {
    if (!kCellsAsStored || !plain_ || x2 > plain_->GetWidth() || x1 < 0) plain_ = nullptr;
  }
  // Writes the width_ cells of row y, from column x1_, into out in stored form.
  void Read(int32_t y, uint8_t* out) const {
    if (const TZelvoMapCell* row = Row(y))
      std::memcpy(out, row, size_t(width_) * kMapCellBytes);
    else
      for (int32_t x = x1_; x < x2_; ++x, out += kMapCellBytes) storeCell(floor_.GetCell(x, y), out);
  }
  // Writes width_ stored cells back into row y; rows outside the grid height fall back to SetCell.
  void Write(int32_t y, const uint8_t* in) const {
    if (TZelvoMapCell* row = Row(y))
      std::memcpy(static_cast<void*>(row), in, size_t(width_) * kMapCellBytes);
    else
      for (int32_t x = x1_; x < x2_; ++x, in += kMapCellBytes) floor_.SetCell(x, y, loadCell(in));
  }
  // The first and last column of row y whose cell differs from the stored one; false when none.
  bool Differs(int32_t y, const uint8_t* in, int32_t& first, int32_t& last) const {
    const TZelvoMapCell* row = Row(y);
    // A whole-row compare is the quick exit for the common unchanged row.
    if (row && std::memcmp(row, in, size_t(width_) * kMapCellBytes) == 0) return false;
    auto same = [&](int32_t x) {
      const uint8_t* stored = in + int64_t(x - x1_) * kMapCellBytes;
      return row ? std::memcmp(row + (x - x1_), stored, kMapCellBytes) == 0 : storedAs(floor_.GetCell(x, y), stored);
    };
    // Scans from the left for the first differing column. For x1=0, x2=5 with only cells 1 and 3
    // changed, first is 1 and last is 3.
    first = x1_;
    while (first < x2_ && same(first)) ++first;
    if (first == x2_) return false;
    // This scan cannot run past first, because the cell at first is known to differ.
    last = x2_ - 1;
    while (same(last)) --last;
    return true;
  }

 private:
  // Points at column x1_ of row y in the floor's row-major grid, whose stride is GetWidth; a null
  // result sends callers to the per-cell path.
  TZelvoMapCell* Row(int32_t y) const {
    if (!plain_ || y < 0 || y >= plain_->GetHeight()) return nullptr;
    return plain_->CellData() + int64_t(y) * plain_->GetWidth() + x1_;
  }

  IZelvoMapFloorModel& floor_;
  int32_t x1_, x2_, width_;
  TZelvoMapFloorModel* plain_;
};

// Clamps to 0..count inclusive, so the result also serves as an insertion position: index 7 with
// count 3 gives 3, and a negative count gives 0.
int32_t clampIndex(int32_t index, int32_t count) { return std::clamp(index, 0, std::max(count, 0)); }

// Unlike clampIndex, this accepts only the index of an existing element.
bool validIndex(int32_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace

TZEUndoControl::TZEUndoControl(int32_t budget, TZEMapEditor& editor) : TEtcUndo(budget), editor_(editor) {}

// Every new step gets the API so it can build floors and nodes when it is restored.
std::unique_ptr<TEtcUndoChip> TZEUndoControl::CreateChip(const TEtcUndoKeys& keys) {
  auto chip = std::make_unique<TZEUndoChipModel>(*this, keys);
  chip->SetAPI(api_);
  return chip;
}

// Allocation and length failures become false before MarkModifiedBy runs, so a refused step marks
// no map modified.
bool TZEUndoControl::Record(const TEtcUndoKeys& keys) {
  const auto [kind, k1, k2, k3, k4, k5, k6] = keys;
  try {
    // A rectangle step may shrink when its edit ends; it waits for that before it costs older steps.
    if (kind == UndoRect)
      AddPendingStep(kind, k1, k2, k3, k4, k5, k6);
    else
      AddStep(kind, k1, k2, k3, k4, k5, k6);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  MarkModifiedBy(keys);
  return true;
}

// Chooses which tree node IDs a step touches, from the kind in keys[0].
void TZEUndoControl::MarkModifiedBy(const TEtcUndoKeys& keys) const {
  switch (keys[0]) {
    // The start position belongs to the map tree, not to the map it names.
    case UndoStartPosition: return;
    case UndoMapNode: {
      // A map-tree step names the node; the map that changes is its parent's, or the node itself.
      const auto node = TZEMapNodeKeys::From(keys);
      // Both IDs are marked; MarkModified ignores an ID it cannot find in the tree.
      MarkModified(node.ParentID);
      MarkModified(node.NodeID);
      return;
    }
    default: MarkModified(UndoNodeIDOf(keys));
  }
}

void TZEUndoControl::EndEdit() { EndPending(); }

// Any missing tree, root or node ends the call quietly; the modified flag is set on the node's
// GetRoot().
void TZEUndoControl::MarkModified(int32_t nodeID) const {
  const auto& tree = editor_.GetMapTree();
  auto root = tree ? tree->GetRootNode() : nullptr;
  auto node = root ? root->FindNode(nodeID) : nullptr;
  if (node) node->GetRoot()->SetModified(true);
}

TZEUndoChipModel::TZEUndoChipModel(TZEUndoControl& owner, const TEtcUndoKeys& keys) : TEtcUndoChip(&owner, keys) {}

// The constructor accepts only a TZEUndoControl as owner, which is what makes this downcast hold.
TZEMapEditor& TZEUndoChipModel::Editor() const { return static_cast<TZEUndoControl*>(GetOwner())->GetEditor(); }

// Looked up on every use, so a chip holds no pointer into a tree that a restore may rebuild.
std::shared_ptr<IZelvoMapTreeNodeControl> TZEUndoChipModel::FindNode(int32_t id) const {
  const auto& tree = Editor().GetMapTree();
  auto root = tree ? tree->GetRootNode() : nullptr;
  return root ? root->FindNode(id) : nullptr;
}

std::shared_ptr<IZelvoMapModel> TZEUndoChipModel::FindMap(int32_t id) const {
  auto node = FindNode(id);
  return node ? node->GetMap() : nullptr;
}

bool TZEUndoChipModel::IsOpenMap(int32_t id) const {
  const auto& node = Editor().GetMap();
  return node && node->GetID() == id;
}

// Opens only when a window exists, the map is not already open, and the ID is still in the tree.
void TZEUndoChipModel::OpenUnlessOpen(int32_t mapID) const {
  IZEMapEditorWindow* window = Editor().GetWindow();
  if (window && !IsOpenMap(mapID) && FindNode(mapID)) window->OpenMap(mapID);
}

// An open map has its layer list refreshed; any other map is opened instead.
void TZEUndoChipModel::RefreshLayersOf(int32_t mapID) const {
  IZEMapEditorWindow* window = Editor().GetWindow();
  if (!window) return;
  if (IsOpenMap(mapID))
    window->RefreshLayers();
  else
    OpenUnlessOpen(mapID);
}

// keys is writable because each sizer stores values read from the model into it, and Restore later
// works from those keys. Kinds whose state fits entirely in the keys return kKeysOnly, and an
// unknown kind returns 0.
int64_t TZEUndoChipModel::DataSize(TEtcUndoKeys& keys) {
  switch (keys[0]) {
    case UndoRect: return RectSize(keys);
    case UndoWholeMap: return WholeMapSize(keys);
    case UndoFloor: return FloorSize(keys);
    case UndoMapNode: return NodeSize(keys);
    case UndoFloorOrder: return kKeysOnly;
    case UndoStartPosition: return StartSize(keys);
    case UndoEventPosition: return EventPositionSize(keys);
    case UndoEventMove: return EventMoveSize(keys);
    default: return 0;
  }
}

int64_t TZEUndoChipModel::RectSize(TEtcUndoKeys& keys) const {
  auto step = TZERectKeys::From(keys);
  auto map = FindMap(step.MapID);
  auto floor = map ? map->GetFloor(step.FloorIndex) : nullptr;
  if (!floor) return 0;
  // Cells outside the layer are never written back; a rectangle reaching past it keeps only
  // what it can restore.
  ZelvoCommonTypes::TRect& r = step.Rect;
  // Orders and clamps the corners. For Left=10, Right=2 on a floor 8 wide, left becomes 2 and
  // right becomes min(10, 8) = 8, giving columns [2,8).
  r = {std::clamp(std::min(r.Left, r.Right), 0, floor->GetWidth()),
       std::clamp(std::min(r.Top, r.Bottom), 0, floor->GetHeight()),
       std::clamp(std::max(r.Left, r.Right), 0, floor->GetWidth()),
       std::clamp(std::max(r.Top, r.Bottom), 0, floor->GetHeight())};
  // The normalized rectangle is written back so SaveRect, Settle and RestoreRect all walk the same
  // half-open box.
  step.Into(keys);
  return int64_t(r.Right - r.Left) * (r.Bottom - r.Top) * kCellBytes;
}

int64_t TZEUndoChipModel::WholeMapSize(TEtcUndoKeys& keys) const {
  auto step = TZEWholeMapKeys::From(keys);
  auto map = FindMap(step.MapID);
  if (!map) return 0;
  step.Width = map->GetWidth();
  step.Height = map->GetHeight();
  // A requested floor count above the map's is cut down, so 5 requested on a 3-floor map keeps 3.
  // A 10x8 map with 3 floors then needs 10*8*28*3 = 6720 bytes.
  step.FloorCount = clampIndex(step.FloorCount, map->GetFloorCount());
  step.Into(keys);
  // A map without cells still has its size to give back.
  return std::max<int64_t>(kKeysOnly, int64_t(step.Width) * step.Height * kCellBytes * step.FloorCount);
}

int64_t TZEUndoChipModel::FloorSize(TEtcUndoKeys& keys) {
  auto step = TZEFloorKeys::From(keys);
  auto map = FindMap(step.MapID);
  // The floor must exist by ID, but the snapshot and size are taken from the floor at FloorIndex.
  auto floor = map && map->FindFloor(step.FloorID) ? map->GetFloor(step.FloorIndex) : nullptr;
  step.Existed = floor ? 1 : 0;
  if (floor) step.Width = floor->GetWidth(), step.Height = floor->GetHeight();
  step.Into(keys);
  if (!floor) return kKeysOnly;
  // Kept until SaveData copies it behind its length word.
  record_ = recordOf(*floor);
  return int64_t(sizeof(int32_t) + record_.size());
}

int64_t TZEUndoChipModel::NodeSize(TEtcUndoKeys& keys) {
  auto step = TZEMapNodeKeys::From(keys);
  auto node = FindNode(step.NodeID);
  step.Existed = node ? 1 : 0;
  if (node) {
    IZelvoMapTreeNodeControl* parent = node->GetParent();
    // A top-level node has no parent, so its position is taken from the root and ParentID is set
    // to -1, which RestoreNode maps back to the root. A negative IndexOfChild is stored as 0.
    IZelvoMapTreeNodeControl* holder = parent ? parent : Editor().GetMapTree()->GetRootNode().get();
    step.ParentID = parent ? parent->GetID() : -1;
    step.Index = std::max(holder->IndexOfChild(node.get()), 0);
  }
  step.Into(keys);
  if (!node) return kKeysOnly;
  record_ = recordOf(*node);
  return int64_t(sizeof(int32_t) + record_.size());
}

// The start point, floor and map all fit in the keys, so the block carries none of them.
int64_t TZEUndoChipModel::StartSize(TEtcUndoKeys& keys) const {
  const auto& tree = Editor().GetMapTree();
  if (!tree) return 0;
  auto start = tree->GetStartPosition();
  auto step = TZEStartPositionKeys::From(keys);
  step.X = start.X;
  step.Y = start.Y;
  step.FloorID = tree->GetStartFloorID();
  // The start position means nothing without its map, which changes with it.
  step.MapID = tree->GetStartMapID();
  step.Into(keys);
  return kKeysOnly;
}

// X and Y go into the keys; floor, package, event and direction take the 16 bytes that
// SaveEventPosition writes.
int64_t TZEUndoChipModel::EventPositionSize(TEtcUndoKeys& keys) const {
  auto step = TZEEventPositionKeys::From(keys);
  auto position = FindEventPosition(step.MapID, step.PositionID);
  step.Existed = position ? 1 : 0;
  if (position) step.X = position->GetX(), step.Y = position->GetY();
  step.Into(keys);
  return position ? kEventPositionBytes : kKeysOnly;
}

// When the position is gone the keys are left as given.
int64_t TZEUndoChipModel::EventMoveSize(TEtcUndoKeys& keys) const {
  auto step = TZEEventMoveKeys::From(keys);
  if (auto position = FindEventPosition(step.MapID, step.PositionID)) {
    step.X = position->GetX();
    step.Y = position->GetY();
    step.FloorID = position->GetFloorID();
    step.Into(keys);
  }
  return kKeysOnly;
}

std::shared_ptr<IZelvoEventPositionModel> TZEUndoChipModel::FindEventPosition(int32_t mapID, int32_t id) const {
  auto map = FindMap(mapID);
  auto list = map ? map->GetEventPositionList() : nullptr;
  return list ? list->FindByID(id) : nullptr;
}

// The block has GetSize() minus kUndoHeaderBytes bytes, matching what DataSize returned.
void TZEUndoChipModel::SaveData(uint8_t* data, const TEtcUndoKeys& keys) {
  // A block kept for its keys alone holds one byte, which is set so no step holds stray memory.
  if (GetSize() - kUndoHeaderBytes == kKeysOnly) {
    *data = 0;
    return;
  }
  switch (keys[0]) {
    case UndoRect: SaveRect(data, TZERectKeys::From(keys)); break;
    case UndoWholeMap: SaveWholeMap(data, TZEWholeMapKeys::From(keys)); break;
    case UndoFloor: SaveRecord(data, TZEFloorKeys::From(keys).Existed); break;
    case UndoMapNode: SaveRecord(data, TZEMapNodeKeys::From(keys).Existed); break;
    case UndoEventPosition: {
      const auto step = TZEEventPositionKeys::From(keys);
      // Existed was set by EventPositionSize when the same lookup succeeded.
      if (step.Existed) SaveEventPosition(data, *FindEventPosition(step.MapID, step.PositionID));
      break;
    }
    default: break;
  }
}

// Rows are stored top to bottom, each row rowBytes long, starting at offset (y - Top) * rowBytes.
void TZEUndoChipModel::SaveRect(uint8_t* data, const TZERectKeys& step) {
  const ZelvoCommonTypes::TRect& r = step.Rect;
  TCellRows rows(*FindMap(step.MapID)->GetFloor(step.FloorIndex), r.Left, r.Right);
  int64_t rowBytes = int64_t(r.Right - r.Left) * kCellBytes;
  for (int32_t y = r.Top; y < r.Bottom; ++y) rows.Read(y, data + (y - r.Top) * rowBytes);
}

// Layout is floor, then row, then column. For w=10, h=8, the cell at floor 1, y=2, x=3 starts at
// (80+20+3)*28 = 2884. Cells are always encoded here, without the row fast path.
void TZEUndoChipModel::SaveWholeMap(uint8_t* data, const TZEWholeMapKeys& step) {
  auto map = FindMap(step.MapID);
  int64_t w = step.Width, h = step.Height;
  for (int32_t f = 0; f < step.FloorCount; ++f) {
    auto floor = map->GetFloor(f);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) EncodeMapCell(floor->GetCell(x, y), data + (w * h * f + w * y + x) * kCellBytes);
  }
}

// Writes an int32 length, then the record bytes. record_'s memory is released afterwards so the
// chip does not keep a second copy of the snapshot.
void TZEUndoChipModel::SaveRecord(uint8_t* data, bool existed) {
  if (!existed) return;
  const int64_t bytes = int64_t(sizeof(int32_t) + record_.size());
  SpanStream block(data, bytes, "undo");
  BinaryWriter out(block);
  out.writeInt32(static_cast<int32_t>(record_.size()));
  out.writeBytes(record_.data(), static_cast<int64_t>(record_.size()));
  record_.clear();
  record_.shrink_to_fit();
}

// The field order here must match the reads in RestoreEventPosition.
void TZEUndoChipModel::SaveEventPosition(uint8_t* data, const IZelvoEventPositionModel& position) {
  SpanStream block(data, kEventPositionBytes, "undo");
  BinaryWriter out(block);
  out.writeInt32(position.GetFloorID());
  out.writeInt32(position.GetPackageID());
  out.writeInt32(position.GetEventID());
  out.writeInt32(position.GetDirection());
}

void TZEUndoChipModel::Settle() {
  const auto step = TZERectKeys::From(GetKeys());
  // Only rectangle steps that hold a block are settled.
  if (GetKind() != UndoRect || !GetData()) return;
  auto map = FindMap(step.MapID);
  auto floor = map ? map->GetFloor(step.FloorIndex) : nullptr;
  if (!floor) return;
  // The box around the cells the edit changed, found on the bytes the step holds.
  const ZelvoCommonTypes::TRect& r = step.Rect;
  TCellRows rows(*floor, r.Left, r.Right);
  int64_t rowBytes = int64_t(r.Right - r.Left) * kCellBytes;
  // The bounds start inverted, so the first differing row sets them, and maxX < minX afterwards
  // means no cell changed.
  int32_t minX = r.Right, maxX = r.Left - 1, minY = r.Bottom, maxY = r.Top - 1;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    int32_t first = 0, last = 0;
    if (!rows.Differs(y, GetData() + (y - r.Top) * rowBytes, first, last)) continue;
    minX = std::min(minX, first), maxX = std::max(maxX, last);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // An unchanged rectangle becomes a zero-size box at its top-left corner, leaving a zero-byte
  // block.
  if (maxX < minX) minX = r.Left, maxX = r.Left - 1, minY = r.Top, maxY = r.Top - 1;  // nothing changed: an empty box
  const ZelvoCommonTypes::TRect kept{minX, minY, maxX + 1, maxY + 1};
  // A box equal to the current rectangle needs no new block.
  if (kept == r) return;
  int32_t oldWidth = r.Right - r.Left;
  int32_t width = kept.Right - kept.Left, height = kept.Bottom - kept.Top;
  TZERectKeys settled = step;
  settled.Rect = kept;
  // The keys are updated before Reblock, so the step's rectangle and its data describe the same
  // box.
  SetKeys(UndoKeysOf(settled));
  // Copies each kept row out of the old block. For an old box [0,10)x[0,10) kept as [2,5)x[3,4),
  // the single row is read from cell 3*10+2 = 32, at byte 896, for 84 bytes.
  Reblock(int64_t(width) * height * kCellBytes, [&](const uint8_t* old, uint8_t* data) {
    for (int32_t row = 0; row < height; ++row)
      std::memcpy(data + int64_t(row) * width * kCellBytes,
                  old + ((int64_t(kept.Top - r.Top + row) * oldWidth) + (kept.Left - r.Left)) * kCellBytes,
                  size_t(width) * kCellBytes);
  });
}

// Reads the length word, then that many bytes, from the layout SaveRecord wrote.
std::vector<uint8_t> TZEUndoChipModel::StoredRecord() const {
  SpanStream block(GetData(), GetSize() - kUndoHeaderBytes, "undo");
  BinaryReader in(block);
  return in.readByteVector(in.readLength());
}

// An unknown kind returns before any map is marked modified.
void TZEUndoChipModel::Restore() {
  switch (GetKind()) {
    case UndoRect: RestoreRect(); break;
    case UndoWholeMap: RestoreWholeMap(); break;
    case UndoFloor: RestoreFloor(); break;
    case UndoMapNode: RestoreNode(); break;
    case UndoFloorOrder: RestoreFloorOrder(); break;
    case UndoStartPosition: RestoreStart(); break;
    case UndoEventPosition: RestoreEventPosition(); break;
    case UndoEventMove: RestoreEventMove(); break;
    default: return;
  }
  static_cast<TZEUndoControl*>(GetOwner())->MarkModifiedBy(GetKeys());
}

// Only whole-map steps can be refused, when SizeFits rejects their stored width and height.
bool TZEUndoChipModel::CanRestore() const {
  if (GetKind() != UndoWholeMap) return true;
  const auto step = TZEWholeMapKeys::From(GetKeys());
  return TZelvoMapModel::SizeFits(step.Width, step.Height);
}

void TZEUndoChipModel::RestoreRect() {
  const auto step = TZERectKeys::From(GetKeys());
  auto map = FindMap(step.MapID);
  auto floor = map ? map->GetFloor(step.FloorIndex) : nullptr;
  if (!floor) return;
  const ZelvoCommonTypes::TRect& r = step.Rect;
  TCellRows rows(*floor, r.Left, r.Right);
  int64_t rowBytes = int64_t(r.Right - r.Left) * kCellBytes;
  // Each row is written back from the same offsets SaveRect used.
  for (int32_t y = r.Top; y < r.Bottom; ++y) rows.Write(y, GetData() + (y - r.Top) * rowBytes);
  OpenUnlessOpen(step.MapID);
}

void TZEUndoChipModel::RestoreWholeMap() {
  const auto step = TZEWholeMapKeys::From(GetKeys());
  auto map = FindMap(step.MapID);
  if (!map) return;
  // The map is resized first so every x, y written below lies inside each floor.
  map->SetSize(step.Width, step.Height);
  const uint8_t* data = GetData();
  int64_t w = step.Width, h = step.Height;
  for (int32_t f = 0; f < step.FloorCount; ++f) {
    auto floor = map->GetFloor(f);
    // Restoring stops at the first floor the map no longer has.
    if (!floor) break;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) floor->SetCell(x, y, DecodeMapCell(data + (w * h * f + w * y + x) * kCellBytes));
  }
  IZEMapEditorWindow* window = Editor().GetWindow();
  if (window && IsOpenMap(step.MapID))
    window->ResizeCanvas(step.Width * kChip, step.Height * kChip);
  else
    OpenUnlessOpen(step.MapID);
}

void TZEUndoChipModel::RestoreFloor() {
  const auto step = TZEFloorKeys::From(GetKeys());
  auto map = FindMap(step.MapID);
  if (!map) return;
  // A step that found no floor is undone by deleting whatever floor now sits at its index.
  if (!step.Existed) {
    if (validIndex(step.FloorIndex, map->GetFloorCount())) {
      map->DeleteFloor(step.FloorIndex);
      // When the deleted floor was the last one, the previous one is selected: deleting index 2 of
      // 3 leaves 2 floors and selects index 1.
      if (step.FloorIndex == map->GetFloorCount()) Editor().SetLayerIndex(step.FloorIndex - 1);
    }
  } else {
    // The floor is rebuilt with its saved ID and loaded at the width and height taken when the
    // step was made.
    auto floor = std::make_shared<TZelvoMapFloorModel>(step.FloorID, api_);
    TZStream stream(StoredRecord(), "undo");
    floor->LoadSized(stream, step.Width, step.Height);
    // A layer always has its map's size, even if the map changed size without a step of its own.
    if (floor->GetWidth() != map->GetWidth() || floor->GetHeight() != map->GetHeight())
      floor->SetSize(map->GetWidth(), map->GetHeight());
    // The index is clamped so a position past the end appends the floor.
    int32_t index = clampIndex(step.FloorIndex, map->GetFloorCount());
    map->InsertFloor(index, floor);
    Editor().SetLayerIndex(index);
  }
  RefreshLayersOf(step.MapID);
}

void TZEUndoChipModel::RestoreNode() {
  const auto step = TZEMapNodeKeys::From(GetKeys());
  const auto& tree = Editor().GetMapTree();
  auto root = tree ? tree->GetRootNode() : nullptr;
  if (!root) return;
  // A ParentID of -1 stands for the root, as NodeSize records it.
  auto parent = step.ParentID == -1 ? root : root->FindNode(step.ParentID);
  if (!step.Existed) {
    // A step that found no node is undone by removing the node with its ID from the parent.
    if (parent) parent->RemoveChild(step.NodeID);
  } else if (parent) {
    InsertNode(root, parent, step);
  }
  IZEMapEditorWindow* window = Editor().GetWindow();
  if (window) window->RebuildMapTree();
  // The open map may have left the tree with this node, or been replaced by the restored copy.
  const auto& open = Editor().GetMap();
  // Compared by pointer, so a node replaced by a restored copy also closes the map.
  if (open && root->FindNode(open->GetID()) != open) {
    Editor().SetMap(nullptr);
    if (window) window->CloseMap();
  }
}

void TZEUndoChipModel::InsertNode(const std::shared_ptr<IZelvoMapTreeNodeControl>& root,
                                  const std::shared_ptr<IZelvoMapTreeNodeControl>& parent, const TZEMapNodeKeys& step) {
  // Read whole before it joins the tree, so a record that fails to load changes nothing.
  auto node = std::make_shared<TZelvoMapTreeNodeControl>(step.NodeID, api_);
  TZStream stream(StoredRecord(), "undo");
  node->LoadFromStream(stream);
  // No two nodes share an ID: one still in the tree gives way to the copy, unless the place the
  // copy goes to lies inside it.
  if (auto existing = root->FindNode(step.NodeID)) {
    // Removing the node holding the destination would detach the destination itself, so the copy
    // is dropped and the tree is left unchanged.
    if (existing == parent || existing->FindNode(parent->GetID()) == parent) return;
    existing->GetRoot()->SetModified(true);
    IZelvoMapTreeNodeControl* holder = existing->GetParent();
    if (holder)
      holder->RemoveChild(step.NodeID);
    else
      root->RemoveChild(step.NodeID);
  }
  // Each parent other than the root loads its map file before the child is inserted.
  if (parent != root) parent->LoadMapFile();
  parent->InsertChild(clampIndex(step.Index, parent->GetChildCount()), node);
  // Top-level nodes keep a null parent, which NodeSize reads as the root.
  node->SetParent(parent == root ? nullptr : parent.get());
  node->SetModified(true);
}

// An exchange undoes itself, so the same two indices are swapped back when both still exist.
void TZEUndoChipModel::RestoreFloorOrder() {
  const auto step = TZEFloorOrderKeys::From(GetKeys());
  auto map = FindMap(step.MapID);
  if (!map) return;
  if (validIndex(step.IndexA, map->GetFloorCount()) && validIndex(step.IndexB, map->GetFloorCount()))
    map->ExchangeFloors(step.IndexA, step.IndexB);
  RefreshLayersOf(step.MapID);
}

void TZEUndoChipModel::RestoreStart() {
  const auto step = TZEStartPositionKeys::From(GetKeys());
  const auto& tree = Editor().GetMapTree();
  if (!tree) return;
  // The start point, floor and map are set back from the keys alone.
  tree->SetStartPosition(step.X, step.Y);
  tree->SetStartFloorID(step.FloorID);
  tree->SetStartMapID(step.MapID);
}

void TZEUndoChipModel::RestoreEventPosition() {
  const auto step = TZEEventPositionKeys::From(GetKeys());
  auto map = FindMap(step.MapID);
  auto list = map ? map->GetEventPositionList() : nullptr;
  if (!list) return;
  if (step.Existed) {
    SpanStream block(GetData(), GetSize() - kUndoHeaderBytes, "undo");
    BinaryReader in(block);
    // One position per ID: a position still there is set back rather than doubled.
    auto position = list->FindByID(step.PositionID);
    if (!position) {
      position = std::make_shared<TZelvoEventPositionModel>(step.PositionID);
      list->Add(position);
    }
    // Reads in the order SaveEventPosition wrote; the floor goes with X and Y into SetPosition.
    position->SetPosition(step.X, step.Y, in.readInt32());
    position->SetPackageID(in.readInt32());
    position->SetEventID(in.readInt32());
    position->SetDirection(in.readInt32());
  } else {
    // A step that found no position is undone by deleting the one with its ID.
    list->DeleteByID(step.PositionID);
  }
  IZEMapEditorWindow* window = Editor().GetWindow();
  if (window && IsOpenMap(step.MapID))
    window->RepaintCanvas();
  else
    OpenUnlessOpen(step.MapID);
}

void TZEUndoChipModel::RestoreEventMove() {
  const auto step = TZEEventMoveKeys::From(GetKeys());
  auto position = FindEventPosition(step.MapID, step.PositionID);
  if (!position) return;
  // The position gets back its saved point and floor; a position no longer in the list is left
  // alone.
  position->SetPosition(step.X, step.Y, step.FloorID);
  OpenUnlessOpen(step.MapID);
}

}  // namespace zelvo
