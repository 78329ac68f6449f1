/*
 * Turns each call RecordingView receives into a short text and appends it to calls. A test can
 * then compare the order and arguments of what the control layer asked the view to do. Numbers go
 * through a printf pattern, while drawn text is appended as it is.
 */
#include "RecordingView.h"

#include <cstdio>

#include "model/ZelvoMapModel.h"

namespace zelvo::test {

namespace {
// Output longer than the 160-byte buffer is cut short rather than overrun. uint8_t arguments are
// promoted to int, which %u prints as 0 to 255.
std::string format(const char* pattern, auto... values) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}
}  // namespace

void RecordingView::Clear(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  calls.push_back(format("Clear(%u,%u,%u,%u)", a, r, g, b));
}

// The map is named by its ID when it is a model.
void RecordingView::SetMap(const std::shared_ptr<IZelvoMapModel>& map) {
  shownMap = map;
  auto model = std::dynamic_pointer_cast<IZelvoModel>(map);
  // A null map, or one that is not an IZelvoModel, is recorded as SetMap(-1).
  calls.push_back(format("SetMap(%d)", model ? model->GetID() : -1));
}

void RecordingView::DrawMap(int32_t x, int32_t y) { calls.push_back(format("DrawMap(%d,%d)", x, y)); }

void RecordingView::SetTextWidth(int32_t width) { calls.push_back(format("SetTextWidth(%d)", width)); }

void RecordingView::SetTextHeight(int32_t height) { calls.push_back(format("SetTextHeight(%d)", height)); }

void RecordingView::DrawCommandWindow(int32_t x, int32_t y) {
  calls.push_back(format("DrawCommandWindow(%d,%d)", x, y));
}

void RecordingView::DrawWindowFrame(int32_t x, int32_t y, int32_t style) {
  calls.push_back(format("DrawWindowFrame(%d,%d,%d)", x, y, style));
}

void RecordingView::DrawText(int32_t x, int32_t y, const char* text) {
  // The text is appended outside format, so a long text is never cut at 160 bytes. A null text is
  // recorded as "(nil)".
  calls.push_back(format("DrawText(%d,%d,", x, y) + std::string(text ? text : "(nil)") + ")");
}

void RecordingView::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb) {
  // %08X pads the colour to eight upper-case hex digits, so 0x7FFF0000 is logged as 7FFF0000.
  calls.push_back(format("FillRect(%d,%d,%d,%d,%08X)", left, top, right, bottom, argb));
}

}  // namespace zelvo::test
