#pragma once
// A top-level widget's outer frame, title bar and borders included, as the window manager draws
// it, and how a window is put at a frame place so that its title bar lands where the place says.
// The window manager tells a window's frame only once it has shown the window; until then the
// frame of the windows it shows now stands for it, and the window is set right once its own is
// known.

#include <vector>

#include "editor/core/ZEWindowPlace.h"

class QWidget;

namespace zelvo {

// Where a window opens when nothing placed it: centred on the window that opens it, or beside it.
enum class ZEDesignedPlace { CentredOnOwner, BesideOwner };

// The available areas of the screens.
std::vector<ZEPlace> ScreenAreas();

// The margins the window manager gives this window; before it has framed the window, those of
// another window it frames now (the same kind of window first); none when there is none.
ZEFrameMargins FrameMarginsOf(const QWidget& window);

// The window's frame place: where it was put while it has not been shown since, else its frame now
// (its normal frame when maximised or minimised).
ZEPlace FramePlaceOf(const QWidget& window);

// True once the window was put somewhere by code or has been opened.
bool HasPlace(const QWidget& window);

// Puts the window's frame at the place, its client area no smaller than its layout allows.
void PutFrame(QWidget& window, const ZEPlace& frame);

// Puts the frame of a window that has none of its own yet at its designed place beside or
// centred on the owner's, on one screen; its client area keeps its size.
void PutAtDesignedPlace(QWidget& window, const QWidget& owner);
// Puts the window's frame centred on the screen area; its client area keeps its size.
void PutCentredOnScreen(QWidget& window, const ZEPlace& screen);

void SetDesignedPlace(QWidget& window, ZEDesignedPlace place);
ZEDesignedPlace DesignedPlaceOf(const QWidget& window);

// The window that floats beside this one while it is shown (its designed place is beside this
// one): this window's designed place leaves room for it beside it where the screen has room for
// both. Null for none.
void SetCompanion(QWidget& window, QWidget* companion);

// The least frame width that shows the window's whole caption in its title bar beside the title
// bar's buttons.
int TitleBarWidth(const QWidget& window);

}  // namespace zelvo
