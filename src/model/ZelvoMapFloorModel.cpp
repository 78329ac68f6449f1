/*
 * Implements one floor of a map: a row-major grid of cells, its display settings, its picture and
 * the step test. Reads outside the grid fall back to wrapping or an outside cell, and writes bump
 * cellsVersion_. GetStepFloor resolves the source cell's chip markers. CheckStep then scans every
 * Normal floor of the owning map for one whose target cell can be entered at the same level, and
 * checks that the step back returns to the source floor. Saving writes a head and then the cells.
 * A digest writes the same head but puts a cached cells digest, keyed to cellsVersion_, in place
 * of the cells, so every path that may change cells must bump that counter.
 */
#include "model/ZelvoMapFloorModel.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <cstdlib>

#include "model/ZDigestStream.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapPicture.h"
#include "model/ZelvoMapFloorChips.h"
#include "model/ZelvoPositionControl.h"
#include "platform/core/BinaryReader.h"
#include "platform/core/Errors.h"
#include "platform/core/TrueModulo.h"

namespace zelvo {

namespace {
// The single-block write in WriteCells is taken only when this holds: on a little-endian host,
// each field of a cell sits at the same byte offset as in the file. Otherwise each cell is encoded
// separately.
constexpr bool kCellsStoredAsInFile =
    std::endian::native == std::endian::little && sizeof(TZelvoMapCell) == kMapCellBytes &&
    std::is_trivially_copyable_v<TZelvoMapCell> && offsetof(TZelvoMapCell, Column) == 4 &&
    offsetof(TZelvoMapCell, Row) == 6 && offsetof(TZelvoMapCell, Flags) == 8 &&
    offsetof(TZelvoMapCell, Height) == 12 && offsetof(TZelvoMapCell, GroundKind) == 14 &&
    offsetof(TZelvoMapCell, Passability) == 16 && offsetof(TZelvoMapCell, Encounter) == 18 &&
    offsetof(TZelvoMapCell, Param) == 20 && offsetof(TZelvoMapCell, EventID) == 24;
}  // namespace
// The grid starts at 0 x 0 and the picture starts non-null; SetPicture refuses null, so WriteHead
// and LinkPictureImage can dereference picture_.
TZelvoMapFloorModel::TZelvoMapFloorModel(int32_t id, IZMLZelvoAPI* api)
    : TZelvoModel(id), picture_(std::make_shared<TZelvoMapPictureModel>(0)), api_(api) {}

TZelvoMapCell TZelvoMapFloorModel::GetCell(int32_t x, int32_t y) const {
  // Cells are row-major: on a floor 10 wide, (3, 2) is at 3 + 2 * 10 = 23.
  if (inside(x, y)) return cells_[size_t(x) + size_t(y) * size_t(width_)];
  // Only mode 3 wraps. A map of width or height 0 has no cell to wrap onto, and a floor whose
  // grid differs from its map's size must still never be read outside its grid.
  if (map_ && map_->GetLoopMode() == IZelvoMapModel::LoopBoth && map_->GetWidth() > 0 && map_->GetHeight() > 0) {
    const auto wx = static_cast<int32_t>(TrueModulo(x, map_->GetWidth()));
    const auto wy = static_cast<int32_t>(TrueModulo(y, map_->GetHeight()));
    // The wrapped point is checked again against this floor's own grid.
    if (inside(wx, wy)) return cells_[size_t(wx) + size_t(wy) * size_t(width_)];
  }
  // Also the result when the floor has no map.
  return TZelvoMapCell::Outside();
}

void TZelvoMapFloorModel::SetCell(int32_t x, int32_t y, const TZelvoMapCell& cell) {
  // Writes outside the grid are dropped without error.
  if (!inside(x, y)) return;
  cells_[size_t(x) + size_t(y) * size_t(width_)] = cell;
  // Marks the cells changed so CellsDigest works the digest out again.
  ++cellsVersion_;
}

void TZelvoMapFloorModel::SetPicture(std::shared_ptr<IZelvoMapPictureModel> picture) {
  if (picture) picture_ = std::move(picture);
}

void TZelvoMapFloorModel::SetGameOpacity(int32_t value) {
  if (value >= 0) gameOpacity_ = value;
}

void TZelvoMapFloorModel::SetLayerType(int32_t value) {
  // Normal..Impassable is 0..2.
  if (value >= Normal && value <= Impassable) layerType_ = value;
}

void TZelvoMapFloorModel::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Checked before any allocation, so a refused size leaves the grid as it was: 5000 x 5000 =
  // 25,000,000 is over 16,777,216 and throws.
  if (int64_t(width) * height > kMaxFloorCells)
    throw EIndexError("floor size (cells)", int64_t(width) * height, kMaxFloorCells);
  std::vector<TZelvoMapCell> grown(size_t(width) * size_t(height));
  // Only the overlap is copied. Growing 2 x 2 to 3 x 3 moves old row 1 (cells 2-3) to new cells
  // 3-4, and the other cells stay default.
  int32_t keepW = std::min(width, width_);
  int32_t keepH = std::min(height, height_);
  for (int32_t y = 0; y < keepH; ++y)
    std::copy_n(cells_.begin() + std::ptrdiff_t(y) * width_, keepW, grown.begin() + std::ptrdiff_t(y) * width);
  cells_ = std::move(grown);
  ++cellsVersion_;
  // Updated only after the copy, which reads old rows with the old width_.
  width_ = width;
  height_ = height;
}

// kMaxFloorCells keeps this product within int32.
int32_t TZelvoMapFloorModel::GetDataSize() const { return width_ * height_ * kMapCellBytes; }

int32_t TZelvoMapFloorModel::GetFloorIndex() const {
  if (!map_) return 0;
  // Searches from the last floor down, so a repeated ID gives the last match. A floor that is not
  // found reports 0, the same as the first floor.
  for (int32_t i = map_->GetFloorCount(); i-- > 0;) {
    auto floor = map_->GetFloor(i);
    if (floor && floor->GetID() == GetID()) return i;
  }
  return 0;
}

TZelvoMapCell TZelvoMapFloorModel::ResolveCell(const TZelvoMapCell& cell) const {
  MapChipOverrides chip = LookUpChip(map_, cell);
  // Fields that do not carry a marker are copied unchanged.
  TZelvoMapCell r = cell;
  if (r.Height == TZelvoMapCell::kChipHeight) r.Height = chip.Height;
  if (r.Encounter == TZelvoMapCell::kChipValue) r.Encounter = chip.Encounter;
  if (r.GroundKind == TZelvoMapCell::kChipValue) r.GroundKind = chip.GroundKind;
  if (r.Passability == TZelvoMapCell::kChipValue) r.Passability = chip.Passability;
  return r;
}

int32_t TZelvoMapFloorModel::GetStepFloor(int32_t x, int32_t y, int32_t direction) {
  // The reverse check in CheckStep must lead back to this index.
  int32_t source = GetFloorIndex();
  TZelvoMapCell cell = ResolveCell(GetCell(x, y));
  switch (direction) {
    // Stepping up leaves the source through bit 1 and enters the cell above through bit 2, its
    // down side; each direction passes its mirrored pair.
    case Up: return CheckStep(x, y - 1, 1, 2, cell, source, true);
    case Down: return CheckStep(x, y + 1, 2, 1, cell, source, true);
    case Left: return CheckStep(x - 1, y, 4, 8, cell, source, true);
    default: return CheckStep(x + 1, y, 8, 4, cell, source, true);
  }
}

// Each direction runs a full CheckStep, including its return check.
int32_t TZelvoMapFloorModel::GetPassMask(int32_t x, int32_t y) {
  int32_t mask = 0;
  if (GetStepFloor(x, y, Up) != -1) mask |= 1;
  if (GetStepFloor(x, y, Down) != -1) mask |= 2;
  if (GetStepFloor(x, y, Left) != -1) mask |= 4;
  if (GetStepFloor(x, y, Right) != -1) mask |= 8;
  return mask;
}

// The move rule is fixed here: every ground kind allowed, a step limit of 0.
int32_t TZelvoMapFloorModel::CheckStep(int32_t x, int32_t y, int32_t leaveBit, int32_t enterBit,
                                       const TZelvoMapCell& source, int32_t sourceIndex, bool firstStep) const {
  if (!map_) return -1;
  // Bounds are the map's size, not the floor's; a smaller floor answers with GetCell's outside
  // cell.
  if (x < 0 || y < 0 || x >= map_->GetWidth() || y >= map_->GetHeight()) return -1;
  auto sourceFloor = map_->GetFloor(sourceIndex);
  if (!sourceFloor) return -1;
  // Summed in int64 so a large base height plus cell height cannot overflow.
  const int64_t sourceLevel = int64_t(sourceFloor->GetBaseHeight()) + source.Height;
  int32_t found = -1;
  int32_t count = 0;
  bool sourceQualifies = false;
  for (int32_t i = 0; i < map_->GetFloorCount(); ++i) {
    auto floor = map_->GetFloor(i);
    // Only Normal floors can be stepped onto.
    if (!floor || floor->GetLayerType() != Normal) continue;
    TZelvoMapCell target = floor->ResolveCell(floor->GetCell(x, y));
    if (!(source.Passability & leaveBit) || !(target.Passability & enterBit)) continue;
    // The levels must be equal; this is the step limit of 0.
    if (std::llabs(sourceLevel - (int64_t(floor->GetBaseHeight()) + target.Height)) > 0) continue;
    ++count;
    found = i;
    if (i == sourceIndex) sourceQualifies = true;
  }
  // Staying on the source floor wins. Otherwise only a single match counts: if floors 1 and 3 both
  // match and source 0 does not, count is 2 and the step is blocked.
  int32_t result = sourceQualifies ? sourceIndex : (count == 1 ? found : -1);
  // Only the first step runs the return check, so the recursion goes one level deep.
  if (!firstStep || result == -1) return result;
  // result passed the null check in the loop, so reached is non-null.
  auto reached = map_->GetFloor(result);
  TZelvoMapCell back = reached->ResolveCell(reached->GetCell(x, y));
  int32_t fromX = x, fromY = y;
  // The cell the walker came from lies opposite the entered side.
  if (enterBit == 2) ++fromY;
  else if (enterBit == 1) --fromY;
  else if (enterBit == 8) ++fromX;
  else --fromX;
  // Step right: the forward call gets (x+1, 8, 4). Here enterBit 4 gives fromX = x again, and the
  // reverse leaves through 4 and enters through 8. If it does not land on the source floor, the
  // step is blocked.
  if (CheckStep(fromX, fromY, enterBit, leaveBit, back, result, false) != sourceIndex) return -1;
  return result;
}

std::shared_ptr<IZelvoMapPositionControl> TZelvoMapFloorModel::CreatePositionControl(int32_t x, int32_t y,
                                                                                     int32_t width, int32_t height) {
  auto control = std::make_shared<TZelvoMapPositionControl>();
  // The control carries this floor's index, so the floor should already be in its map.
  control->SetPosition(x, y, GetFloorIndex());
  control->SetMap(map_);
  control->SetSize(width, height);
  return control;
}

void TZelvoMapFloorModel::SaveToStream(IZStream& stream) {
  WriteHead(stream);
  // The grid size is not written; the loader must know it.
  WriteCells(stream);
}

void TZelvoMapFloorModel::AddToDigest(TZDigestStream& digest) {
  // Uses the same head as SaveToStream, so a digest follows the record's layout.
  WriteHead(digest);
  // A digest is only ever compared with another of the same floor's record: there the cells
  // stand for their own digest, kept while they are not changed, so telling whether a map changed
  // since it was read costs nothing for the cells nobody touched.
  const uint64_t cells = CellsDigest();
  // The cached 8-byte cells digest stands in for the cell bytes.
  BinaryWriter(digest).writeBytes(&cells, sizeof cells);
}

void TZelvoMapFloorModel::WriteHead(IZStream& stream) {
  TZelvoModel::SaveToStream(stream);
  BinaryWriter w(stream);
  // -1 marks the new form. In the old form, the first int32 is already the game opacity; LoadSized
  // and SkipRecord branch on it.
  w.writeInt32(-1);
  w.writeInt32(0);
  w.writeInt32(gameOpacity_);
  w.writeInt32(editorOpacity_);
  w.writeInt32(baseHeight_);
  w.writeInt32(layerType_);
  picture_->SaveToStream(stream);
}

uint64_t TZelvoMapFloorModel::CellsDigest() const {
  // digestVersion_ starts at ~0, so the first call always computes. The mutable members let a
  // const method cache the digest.
  if (digestVersion_ != cellsVersion_) {
    TZDigestStream digest;
    WriteCells(digest);
    cellsDigest_ = digest.Digest();
    digestVersion_ = cellsVersion_;
  }
  return cellsDigest_;
}

void TZelvoMapFloorModel::WriteCells(IZStream& stream) const {
  BinaryWriter w(stream);
  // On a little-endian machine a cell is laid out in memory as in the file, so the floor goes
  // out as one block; elsewhere it is encoded a row at a time.
  const size_t count = size_t(width_) * size_t(height_);
  // Falls back to per-cell encoding if cells_ is shorter than width_ x height_.
  if (kCellsStoredAsInFile && cells_.size() >= count) {
    w.writeBytes(cells_.data(), int64_t(count) * kMapCellBytes);
    return;
  }
  // One reused row buffer, so at most one row of encoded bytes is held at once.
  std::vector<uint8_t> row(size_t(width_) * kMapCellBytes);
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x)
      EncodeMapCell(cells_[size_t(x) + size_t(y) * size_t(width_)], row.data() + size_t(x) * kMapCellBytes);
    w.writeBytes(row.data(), int64_t(row.size()));
  }
}

// Reloads at the floor's current size, so the map must have sized it first.
void TZelvoMapFloorModel::LoadFromStream(IZStream& stream) { LoadSized(stream, width_, height_); }

void TZelvoMapFloorModel::LoadSized(IZStream& stream, int32_t width, int32_t height) {
  if (width < 0 || height < 0 || int64_t(width) * height > kMaxFloorCells)
    throw EIndexError("floor size (cells)", int64_t(std::max(width, 0)) * std::max(height, 0), kMaxFloorCells);
  BinaryReader r(stream);
  TBaseRecord base = ReadBaseRecord(r);
  int32_t first = r.readInt32();
  // Old form: first is the game opacity and no version follows. New form: -1, then the version,
  // then the opacity.
  bool oldForm = first != -1;
  int32_t gameOpacity = first;
  if (!oldForm) {
    r.readInt32();  // version, not used
    gameOpacity = r.readInt32();
  }
  int32_t editorOpacity = r.readInt32();
  int32_t baseHeight = r.readInt32();
  int32_t layerType = r.readInt32();
  // A fresh picture, so a failed read leaves the floor's picture in place.
  auto picture = std::make_shared<TZelvoMapPictureModel>(0);
  picture->LoadFromStream(stream);
  std::vector<TZelvoMapCell> cells = readCells(r, int64_t(width) * height, oldForm);
  // Nothing is assigned until every read has succeeded, so a throw earlier leaves the floor
  // unchanged.
  CommitBase(std::move(base));
  gameOpacity_ = gameOpacity;
  editorOpacity_ = editorOpacity;
  baseHeight_ = baseHeight;
  layerType_ = layerType;
  picture_ = std::move(picture);
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
  // Invalidates the cached cells digest.
  ++cellsVersion_;
  // Done after the commit, because it reads picture_.
  LinkPictureImage();
}

// The cells are decoded in place from a buffer, or read from a file a block at a time and
// decoded from that: a large floor is neither copied whole nor made twice.
std::vector<TZelvoMapCell> TZelvoMapFloorModel::readCells(BinaryReader& r, int64_t count, bool oldForm) {
  const size_t each = oldForm ? kOldMapCellBytes : kMapCellBytes;
  // The whole cell byte count is checked up front, so a short stream fails before count cells are
  // reserved.
  r.requireAvailable(count * int64_t(each), "floor cells");
  std::vector<TZelvoMapCell> cells;
  // When the reader can expose the bytes in place, cells are decoded straight from them.
  if (const uint8_t* bytes = r.viewBytes(count * int64_t(each))) {
    cells.reserve(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i) cells.push_back(DecodeMapCell(bytes + i * each, oldForm));
    return cells;
  }
  constexpr size_t kBlockCells = 4096;
  // Sized to min(count, 4096), so a small floor allocates no full block. 10,000 cells read as
  // blocks of 4096, 4096 and 1808.
  std::vector<uint8_t> block(std::min(size_t(count), kBlockCells) * each);
  cells.reserve(size_t(count));
  for (size_t left = size_t(count); left > 0;) {
    const size_t n = std::min(left, kBlockCells);
    r.readBytes(block.data(), int64_t(n * each));
    for (size_t i = 0; i < n; ++i) cells.push_back(DecodeMapCell(block.data() + i * each, oldForm));
    left -= n;
  }
  return cells;
}

void TZelvoMapFloorModel::SkipRecord(IZStream& stream, int32_t width, int32_t height) {
  BinaryReader r(stream);
  ReadBaseRecord(r);
  bool oldForm = r.readInt32() != -1;
  // Old form reads editor opacity, base height and layer type (3). New form reads the version plus
  // the four settings (5).
  for (int i = 0; i < (oldForm ? 3 : 5); ++i) r.readInt32();  // the version and settings not yet read
  // The picture has no known size, so it is parsed into a throwaway object to pass over it.
  TZelvoMapPictureModel(0).LoadFromStream(stream);
  const int64_t bytes = int64_t(width) * height * (oldForm ? kOldMapCellBytes : kMapCellBytes);
  r.requireAvailable(bytes, "floor cells");
  // The cells are skipped by seeking, after requireAvailable has confirmed they are present.
  stream.Seek(static_cast<int32_t>(r.position() + bytes));
}

// The image is found through api_ by the picture's image ID.
void TZelvoMapFloorModel::LinkPictureImage() { picture_->SetImage(FindImageMaterial(api_, picture_->GetImageID())); }

}  // namespace zelvo
