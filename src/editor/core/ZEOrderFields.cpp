/*
 * Converts an order's values into the order view's text fields and back, and maps order types to
 * the tab they are edited on. Store parses the three colour parts before calling any setter and
 * returns on the first bad one, so a bad colour leaves the order untouched. Other numeric fields
 * that do not parse fall back to fixed values instead of failing.
 */
#include "editor/core/ZEOrderFields.h"

#include <algorithm>

#include "editor/core/ZEInputNumber.h"
#include "model/ColorARGB.h"
#include "model/ZelvoOrderModel.h"

namespace zelvo {
namespace {

std::optional<int32_t> colorPart(const std::string& text) {
  int32_t v = 0;
  if (!TZEInputNumber::ParseInRange(text, 0, 255, v)) return std::nullopt;
  return v;
}

int32_t integerOr(const std::string& text, int32_t fallback) {
  int32_t v = fallback;
  // The result of Parse is ignored; when Parse does not write v, the fallback stays.
  TZEInputNumber::Parse(text, v);
  return v;
}

}  // namespace

ZEOrderTab OrderTabOf(int32_t type) {
  switch (type) {
    case OrderType::ShowText:
      return ZEOrderTab::Text;
    case OrderType::SwitchOn:
    case OrderType::SwitchOff:
    case OrderType::SetVariable:
      return ZEOrderTab::Number;
    case OrderType::MoveToPlace:
      return ZEOrderTab::MapMove;
    case OrderType::FadeIn:
    case OrderType::FadeOut:
      return ZEOrderTab::Effect;
    // Any type not listed has no tab.
    default:
      return ZEOrderTab::None;
  }
}

TZEOrderFields TZEOrderFields::Load(const IZelvoOrderModel& order) {
  TZEOrderFields f;
  f.text = order.GetText();
  f.fadeSteps = order.GetFadeSteps();
  // SetColor reads only bits 0 to 23, so the colour's top byte is dropped.
  f.SetColor(static_cast<uint32_t>(order.GetFadeColor()));
  f.mapID = std::to_string(order.GetMapID());
  f.x = std::to_string(order.GetX());
  f.y = std::to_string(order.GetY());
  f.floorID = std::to_string(order.GetFloorID());
  f.number = std::to_string(order.GetNumber());
  f.value = std::to_string(order.GetValue());
  return f;
}

void TZEOrderFields::SetColor(uint32_t rgb) {
  // For example 0x12AB34 gives "18", "171" and "52".
  red = std::to_string((rgb >> 16) & 0xFF);
  green = std::to_string((rgb >> 8) & 0xFF);
  blue = std::to_string(rgb & 0xFF);
}

std::optional<std::string> TZEOrderFields::Store(IZelvoOrderModel& order) const {
  const auto r = colorPart(red), g = colorPart(green), b = colorPart(blue);
  // R is checked before G and before B, so only the first bad part is named.
  if (!r) return "R";
  if (!g) return "G";
  if (!b) return "B";
  order.SetText(text.c_str());
  // Out-of-range steps are clamped, not refused: 0 becomes 1 and 20 becomes 16.
  order.SetFadeSteps(std::clamp(fadeSteps, kMinFadeSteps, kMaxFadeSteps));
  order.SetFadeColor(ColorARGB(0, *r, *g, *b));
  // A map ID that does not parse becomes -1; the other fields become 0.
  order.SetMapID(integerOr(mapID, -1));
  order.SetX(integerOr(x, 0));
  order.SetY(integerOr(y, 0));
  order.SetFloorID(integerOr(floorID, 0));
  order.SetNumber(integerOr(number, 0));
  order.SetValue(integerOr(value, 0));
  return std::nullopt;
}

}  // namespace zelvo
