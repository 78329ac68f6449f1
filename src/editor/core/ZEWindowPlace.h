#pragma once
// Where a window goes on the desktop. A place is a window's outer frame, title bar and borders
// included, as "Editor\Desktop.INI" stores it; the client area is what lies inside the frame's
// margins. Screens are given by their available areas. Every figure may come from a file, so the
// arithmetic is done in 64 bits and no sum wraps.

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/core/ZEDesktopController.h"

namespace zelvo {

using ZEPlace = ZEDesktopWindow::Bounds;

// What the window manager draws around a window's client area.
struct ZEFrameMargins {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ZEFrameMargins&) const = default;
};

namespace ZEWindowPlace {

// How much of a title bar must lie on a screen for a person to take it with the mouse.
inline constexpr int32_t kGrip = 64;

ZEPlace ClientOf(const ZEPlace& frame, const ZEFrameMargins& margins);
ZEPlace FrameOf(const ZEPlace& client, const ZEFrameMargins& margins);

// No window manager draws a margin wider than this.
inline constexpr int32_t kWidestMargin = 512;

// The margins between a frame and the client area inside it, where they are ones a window manager
// draws: the frame holds the client area, and no margin is wider than kWidestMargin. None for a
// frame that is only the client area again, or none at all (as a platform gives before the window
// manager framed the window: a frame of 1 x 1, or one inside the client area).
std::optional<ZEFrameMargins> MarginsAround(const ZEPlace& frame, const ZEPlace& client);

// Moved, and cut down where larger, so that it lies wholly within the area; a side is at least 1.
ZEPlace FitInto(const ZEPlace& frame, const ZEPlace& area);

// True when the frame's title bar (its top titleHeight rows) lies on one screen from top to
// bottom and over at least kGrip pixels of its width (all of it when narrower).
bool TitleBarReachable(const ZEPlace& frame, int32_t titleHeight, const std::vector<ZEPlace>& screens);

// The place a stored frame is opened at: no larger than all screens together and at least 1 x 1;
// kept where it is while its title bar can be reached, as a person may leave a window partly off
// the screen, otherwise moved (and cut down if need be) onto the screen it overlaps most, or the
// nearest. With no screen, only the size is held to at least 1 x 1.
ZEPlace OntoScreens(const ZEPlace& frame, int32_t titleHeight, const std::vector<ZEPlace>& screens);

// Designed places lie wholly on one screen.
// A frame of the given size centred on the owner's frame.
ZEPlace CentredOn(int32_t width, int32_t height, const ZEPlace& owner, const std::vector<ZEPlace>& screens);

// A frame of the given size beside the owner's frame, top edges level: on its right when it fits
// on a screen there, else on its left; where neither fits, at the right edge of the owner's
// screen, so it covers the owner's right-hand part rather than what the owner shows on its left.
ZEPlace Beside(int32_t width, int32_t height, const ZEPlace& owner, const std::vector<ZEPlace>& screens);

// A frame moved along its screen as little as it takes to leave room for a window `width` wide
// beside it on that screen (on its right, or else on its left, as Beside puts one); as it is
// where there is room already or where the screen cannot hold both side by side.
ZEPlace LeavingRoomBeside(const ZEPlace& frame, int32_t width, const std::vector<ZEPlace>& screens);

}  // namespace ZEWindowPlace
}  // namespace zelvo
