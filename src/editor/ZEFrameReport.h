#pragma once
// What the window manager itself says of a top-level window's frame, asked of the X server at each
// call. Qt keeps the first frame it learns of a window, which may be one it guessed before the
// window manager framed the window (no frame, a frame 1 x 1, negative margins), and under some
// window managers it never learns the frame at all; the window manager's own word is the frame
// extents property it sets on the window. On a platform other than X nothing can be asked here.

#include <optional>

#include "editor/core/ZEWindowPlace.h"

class QWidget;

namespace zelvo {

// Whether the window manager reports the frames it draws: nullopt where it cannot be asked (not
// on X), false on X when no window manager runs or it does not say it reports them.
std::optional<bool> WindowManagerReportsFrames();

// The margins the window manager reports for the frame of the window on the screen; none before it
// framed the window, while the window is not on the screen (as it lets a window go, a window
// manager may report no frame at all), or where it cannot be asked.
std::optional<ZEFrameMargins> ReportedFrameMargins(const QWidget& window);

// Where the X server has a window's client area now, and whether it is on the screen (shown, and
// mapped by the window manager).
struct ZEClientArea {
  ZEPlace place;
  bool viewable = false;
};
// None for a window with no native window, on a scaled screen (where Qt's view stands), or where
// it cannot be asked.
std::optional<ZEClientArea> ClientAreaOnScreen(const QWidget& window);

// The event a top-level widget is sent when the window manager reports its frame anew or has
// placed it.
int FrameReportedEventType();

}  // namespace zelvo
