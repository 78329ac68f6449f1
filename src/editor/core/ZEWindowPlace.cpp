/*
 * Places window frames on a desktop of screens: it converts between frame and client rectangles
 * through margins, works out margins from a frame and its client area, fits a frame into an area,
 * tests whether a title bar can be grabbed, and picks places for new windows. Every input is
 * widened to a 64-bit Span for its arithmetic, and every result goes back to 32 bits through
 * placeOf. homeScreen chooses the screen a frame belongs to, and fitInto moves the frame onto it,
 * so most placing functions end in those two. homeScreen and boundingBox read screens.front(), so
 * each caller first returns early on an empty screen list or reaches them only with screens.
 */
#include "editor/core/ZEWindowPlace.h"

#include <algorithm>
#include <limits>

#include "platform/core/ClampedMath.h"

namespace zelvo::ZEWindowPlace {
namespace {

// A rectangle in 64 bits: right and bottom exclusive, never wrapping whatever the file said.
struct Span {
  int64_t left, top, right, bottom;
  int64_t width() const { return right - left; }
  int64_t height() const { return bottom - top; }
};

Span spanOf(const ZEPlace& p) {
  // The sums are taken in 64 bits, so a left of 2147483000 with a width of 1000 gives a right of
  // 2147484000 without wrapping; a negative width leaves right below left and width() negative.
  return {p.left, p.top, int64_t{p.left} + p.width, int64_t{p.top} + p.height};
}

ZEPlace placeOf(int64_t left, int64_t top, int64_t width, int64_t height) {
  // Each 64-bit figure goes back to the 32-bit place through ClampToInt32.
  return {ClampToInt32(left), ClampToInt32(top), ClampToInt32(width), ClampToInt32(height)};
}

// Length of the common part of [a0,a1) and [b0,b1), zero when they only touch or are apart;
// [0,100) and [80,200) give 20.
int64_t overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) { return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0)); }

Span boundingBox(const std::vector<ZEPlace>& screens) {
  // Starts from the first screen rather than an empty box, so the box is not stretched toward the
  // origin; screens must not be empty.
  Span box = spanOf(screens.front());
  for (const ZEPlace& s : screens) {
    const Span r = spanOf(s);
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
  }
  return box;
}

bool inside(const Span& inner, const Span& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The screen the frame overlaps most; with no overlap, the one whose centre is nearest.
const ZEPlace& homeScreen(const Span& f, const std::vector<ZEPlace>& screens) {
  const ZEPlace* best = &screens.front();
  // -1 lets the first screen win even with no overlap; the strict comparison gives ties to the
  // earlier screen.
  int64_t bestArea = -1;
  for (const ZEPlace& s : screens) {
    const Span r = spanOf(s);
    // At most 2^33 a side, so the product stays far inside 64 bits.
    const int64_t area = overlap(f.left, f.right, r.left, r.right) * overlap(f.top, f.bottom, r.top, r.bottom);
    if (area > bestArea) {
      best = &s;
      bestArea = area;
    }
  }
  if (bestArea > 0) return *best;
  // Centres doubled, so they stay whole numbers; distances as doubles cannot overflow.
  const auto distance = [&f](const Span& r) {
    // Edge sums are doubled centres: a screen [0,1920) gives 1920, a frame [2000,2400) gives 4400,
    // so dx is -2480.
    const double dx = double(r.left + r.right) - double(f.left + f.right);
    const double dy = double(r.top + r.bottom) - double(f.top + f.bottom);
    return dx * dx + dy * dy;
  };
  for (const ZEPlace& s : screens)
    if (distance(spanOf(s)) < distance(spanOf(*best))) best = &s;
  return *best;
}

// Moved, and cut down where larger, so it lies wholly within the area.
ZEPlace fitInto(const Span& f, const Span& area) {
  auto fit = [](int64_t pos, int64_t size, int64_t areaPos, int64_t areaSize) {
    // A side is held between 1 and the area's size, and is still 1 when the area has no size.
    const int64_t side = std::clamp<int64_t>(size, 1, std::max<int64_t>(areaSize, 1));
    // A frame at 1800, 400 wide, in an area from 0 that is 1920 wide keeps its side and is moved
    // to 1520, so it ends at the area's edge.
    return std::pair(std::clamp<int64_t>(pos, areaPos, std::max(areaPos, areaPos + areaSize - side)), side);
  };
  const auto [x, w] = fit(f.left, f.width(), area.left, area.width());
  const auto [y, h] = fit(f.top, f.height(), area.top, area.height());
  return placeOf(x, y, w, h);
}

bool fitsOnAScreen(const ZEPlace& frame, const std::vector<ZEPlace>& screens) {
  // Each screen is tried alone, so a frame that straddles two screens does not fit.
  return std::any_of(screens.begin(), screens.end(), [&](const ZEPlace& s) { return inside(spanOf(frame), spanOf(s)); });
}

// A designed place lies wholly on one screen: the one it overlaps most.
ZEPlace onOneScreen(const ZEPlace& frame, const std::vector<ZEPlace>& screens) {
  if (screens.empty()) return {frame.left, frame.top, std::max(frame.width, 1), std::max(frame.height, 1)};
  const Span f = spanOf(frame);
  return fitInto(f, spanOf(homeScreen(f, screens)));
}

}  // namespace

ZEPlace ClientOf(const ZEPlace& frame, const ZEFrameMargins& m) {
  // A frame at 100,50 of 800x600 with margins 8,30,8,8 gives a client area at 108,80 of 784x562.
  return placeOf(int64_t{frame.left} + m.left, int64_t{frame.top} + m.top, int64_t{frame.width} - m.left - m.right,
                 int64_t{frame.height} - m.top - m.bottom);
}

ZEPlace FrameOf(const ZEPlace& client, const ZEFrameMargins& m) {
  return placeOf(int64_t{client.left} - m.left, int64_t{client.top} - m.top, int64_t{client.width} + m.left + m.right,
                 int64_t{client.height} + m.top + m.bottom);
}

std::optional<ZEFrameMargins> MarginsAround(const ZEPlace& frame, const ZEPlace& client) {
  const Span f = spanOf(frame), c = spanOf(client);
  // In the order left, top, right, bottom, matching ZEFrameMargins; a negative gap means the
  // client area sticks out on that side.
  const int64_t margins[] = {c.left - f.left, c.top - f.top, f.right - c.right, f.bottom - c.bottom};
  bool any = false;
  for (const int64_t m : margins) {
    if (m < 0 || m > kWidestMargin) return std::nullopt;
    any = any || m > 0;
  }
  // All four zero means the frame is only the client area again.
  if (!any || c.width() <= 0 || c.height() <= 0) return std::nullopt;
  // Each margin already lies in 0..kWidestMargin, so the narrowing keeps its value.
  return ZEFrameMargins{int32_t(margins[0]), int32_t(margins[1]), int32_t(margins[2]), int32_t(margins[3])};
}

ZEPlace FitInto(const ZEPlace& frame, const ZEPlace& area) { return fitInto(spanOf(frame), spanOf(area)); }

bool TitleBarReachable(const ZEPlace& frame, int32_t titleHeight, const std::vector<ZEPlace>& screens) {
  const Span f = spanOf(frame);
  if (f.width() <= 0) return false;
  // A frame 40 wide needs all 40 on a screen; one 500 wide needs 64.
  const int64_t grip = std::min<int64_t>(kGrip, f.width());
  const int64_t titleBottom = f.top + std::max(titleHeight, 1);
  return std::any_of(screens.begin(), screens.end(), [&](const ZEPlace& screen) {
    const Span s = spanOf(screen);
    // The title bar must lie vertically within the screen, but may run past its left or right edge
    // as long as the grip overlaps.
    return f.top >= s.top && titleBottom <= s.bottom && overlap(f.left, f.right, s.left, s.right) >= grip;
  });
}

ZEPlace OntoScreens(const ZEPlace& frame, int32_t titleHeight, const std::vector<ZEPlace>& screens) {
  if (screens.empty()) return {frame.left, frame.top, std::max(frame.width, 1), std::max(frame.height, 1)};
  const Span box = boundingBox(screens);
  Span f = spanOf(frame);
  // Only right and bottom change: the size is held to the box around all screens, and left and top
  // stay as stored.
  f.right = f.left + std::clamp<int64_t>(f.width(), 1, std::max<int64_t>(box.width(), 1));
  f.bottom = f.top + std::clamp<int64_t>(f.height(), 1, std::max<int64_t>(box.height(), 1));
  const ZEPlace sized = placeOf(f.left, f.top, f.width(), f.height());
  if (TitleBarReachable(sized, titleHeight, screens)) return sized;
  // Uses the size already held to the box, not the stored one.
  return fitInto(f, spanOf(homeScreen(f, screens)));
}

ZEPlace CentredOn(int32_t width, int32_t height, const ZEPlace& owner, const std::vector<ZEPlace>& screens) {
  const Span o = spanOf(owner);
  // Integer division truncates toward zero: an owner 1000 wide and a width of 301 give an offset
  // of 349; an owner 200 wide gives -50.
  const int64_t left = o.left + (o.width() - width) / 2;
  const int64_t top = o.top + (o.height() - height) / 2;
  return onOneScreen(placeOf(left, top, width, height), screens);
}

ZEPlace Beside(int32_t width, int32_t height, const ZEPlace& owner, const std::vector<ZEPlace>& screens) {
  const Span o = spanOf(owner);
  for (const ZEPlace& candidate : {placeOf(o.right, o.top, width, height), placeOf(o.left - width, o.top, width, height)})
    if (fitsOnAScreen(candidate, screens)) return candidate;
  if (screens.empty()) return placeOf(o.right, o.top, width, height);
  // The owner's screen, not a candidate's, decides where the frame falls back to.
  const Span s = spanOf(homeScreen(o, screens));
  // The frame's right edge is set on that screen's right edge, and onOneScreen then fits it onto
  // whichever screen it overlaps most.
  return onOneScreen(placeOf(s.right - width, o.top, width, height), screens);
}

ZEPlace LeavingRoomBeside(const ZEPlace& frame, int32_t width, const std::vector<ZEPlace>& screens) {
  if (screens.empty()) return frame;
  const Span f = spanOf(frame), s = spanOf(homeScreen(f, screens));
  // A negative width asks for no room.
  const int64_t room = std::max<int64_t>(width, 0);
  const bool fitsRight = f.right + room <= s.right, fitsLeft = f.left - room >= s.left;
  if (fitsRight || fitsLeft || f.width() + room > s.width() || !inside(f, s)) return frame;
  // Along to the left for room on the right, or to the right for room on the left: the shorter
  // way, the right-hand side when both are as short.
  const int64_t toTheLeft = f.right + room - s.right, toTheRight = s.left + room - f.left;
  // A screen from 0 to 1920, a frame from 300 to 1600 and 500 of room give 180 to the left and 200
  // to the right, so the frame moves to 120..1420, leaving 1420..1920 free.
  const int64_t shift = toTheLeft <= toTheRight ? -toTheLeft : toTheRight;
  // Only the horizontal position changes; the frame's top and size are kept.
  return placeOf(f.left + shift, f.top, f.width(), f.height());
}

}  // namespace zelvo::ZEWindowPlace
