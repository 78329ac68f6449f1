#pragma once
// What the X server and the window manager say of a window, read with the tools a person uses
// (xprop, xwininfo) on the display the check runs on.

#include <QMargins>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvo::test::desktop {

using XWindow = uint64_t;

// The managed windows, bottom first (_NET_CLIENT_LIST_STACKING of the root window).
std::vector<XWindow> Stacking();
// The window manager's frame around the window (_NET_FRAME_EXTENTS); none before it framed it.
std::optional<QMargins> FrameExtents(XWindow window);
// WM_TRANSIENT_FOR; none when unset.
std::optional<XWindow> TransientFor(XWindow window);
// The client area on the screen (xwininfo's absolute corner and size); none when the window is
// not viewable.
std::optional<QRect> ViewableClientArea(XWindow window);
// _NET_WM_NAME, the caption the title bar and the desktop's window list show.
QString Caption(XWindow window);
// _NET_WM_STATE's atoms.
std::vector<QString> States(XWindow window);
// _NET_WM_USER_TIME (on the window _NET_WM_USER_TIME_WINDOW names, where it names one): 0 asks
// the window manager not to give the window the keyboard as it maps it; none when unset.
std::optional<uint32_t> UserTime(XWindow window);
// The window with the keyboard (_NET_ACTIVE_WINDOW of the root window); none when unset.
std::optional<XWindow> ActiveWindow();
// The root window's size.
QRect Screen();

// The outer frame as the window manager draws it: the client area with the frame extents
// around it; none until the window is viewable and framed.
std::optional<QRect> Frame(XWindow window);

// Position in the stacking order, 0 at the bottom; -1 when the window is not managed.
int StackIndex(XWindow window);

}  // namespace zelvo::test::desktop
