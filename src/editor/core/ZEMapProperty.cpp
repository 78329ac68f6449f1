/*
 * Reads a map-tree node's ID, name and size as text for the property dialog, and applies edited
 * values back. Apply checks the size first, records a whole-map undo step before a resize, then
 * renames the node and resizes the map and, when that map is open, the canvas.
 */
#include "editor/core/ZEMapProperty.h"

#include <limits>

#include "editor/core/ZEInputNumber.h"
#include "editor/core/ZEMapEditor.h"
#include "editor/core/ZEMapEditorHost.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeNodeControl.h"

namespace zelvo {

TZEMapProperty::TZEMapProperty(TZEMapEditor& editor, IZEMapEditorHost* host) : editor_(editor), host_(host) {}

TZEMapPropertyValues TZEMapProperty::Read() const {
  TZEMapPropertyValues v;
  // With no node every field stays at its default.
  if (!node_) return v;
  v.id = node_->GetID();
  v.name = node_->GetNameBytes();
  // A node without a map leaves width and height as empty strings.
  if (auto map = node_->GetMap()) {
    v.width = std::to_string(map->GetWidth());
    v.height = std::to_string(map->GetHeight());
  }
  return v;
}

TZEMapProperty::Result TZEMapProperty::Apply(const TZEMapPropertyValues& v) {
  if (!node_) return Result::NoMap;
  auto map = node_->GetMap();
  int32_t width = 0, height = 0;
  // Without a map, width and height stay 0 and resize stays false, so only the name is applied.
  if (map) {
    const int32_t most = std::numeric_limits<int32_t>::max();
    // Each side must be an integer of at least 1; whether their product is allowed is then judged
    // by SizeFits.
    if (!TZEInputNumber::ParseInRange(v.width, 1, most, width) || !TZEInputNumber::ParseInRange(v.height, 1, most, height))
      return Result::BadSize;
    if (!TZelvoMapModel::SizeFits(width, height)) return Result::TooLarge;
  }
  bool resize = map && (width != map->GetWidth() || height != map->GetHeight());
  // The step comes first: when it cannot be kept, neither name nor size changes.
  if (resize && !editor_.AddWholeMapUndo(map->GetFloorCount(), node_->GetID())) return Result::Refused;
  node_->SetNameBytes(v.name);
  // The root is marked modified even when the name did not change.
  node_->GetRoot()->SetModified(true);
  if (!resize) return Result::Renamed;

  // The undo step was just added, so the buttons are refreshed before the map changes.
  if (host_) host_->UpdateUndoButtons();
  map->SetSize(width, height);
  // Only the open map's canvas follows; another map's size is not what the canvas shows.
  bool open = editor_.GetMap() == node_;
  // A canvas of width 0 is not resized.
  if (host_ && open && host_->CanvasWidth() != 0) host_->ResizeCanvas(width * kCanvasCell, height * kCanvasCell);
  return Result::Resized;
}

std::string TZEMapProperty::Message(Result result) {
  switch (result) {
    case Result::BadSize: return "幅と縦には1以上の整数を入力してください";
    case Result::TooLarge: return "マップが大きすぎます（幅×縦は16777216マスまでです）";
    // Every other result gives an empty message.
    default: return {};
  }
}

}  // namespace zelvo
