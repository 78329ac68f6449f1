#pragma once
// A top-level widget's outer frame, title bar and borders included, as the window manager draws
// it, and how a window is put at a frame place so that its title bar lands where the place says.
// A window's frame is known only once the window manager has said so (on X, by the frame extents
// it reports for the window), never from a frame the platform guessed before; until then the
// margins of a window it has framed stand for it, and the window is set right once its own are
// known. Where no window manager reports frames, the client area is placed by the margins
// assumed, so that a place stored is a place the window comes back to.

#include <vector>

#include "editor/core/ZEWindowPlace.h"

class QWidget;

namespace zelvo {

// Where a window opens when nothing placed it: centred on the window that opens it, or beside it.
enum class ZEDesignedPlace { CentredOnOwner, BesideOwner };

// The available areas of the screens.
std::vector<ZEPlace> ScreenAreas();

// The margins the window manager gives this window (those it gave it when it was last shown);
// before it has framed the window, those of another window it frames now (the same kind of window
// first); none when there is none.
ZEFrameMargins FrameMarginsOf(const QWidget& window);

// The window's frame place: where it was put until the window manager has framed it there, else
// its frame on the screen now (its normal frame when maximised or minimised), or when it was last
// shown.
ZEPlace FramePlaceOf(const QWidget& window);

// True once the window was put somewhere by code or has been opened.
bool HasPlace(const QWidget& window);

// Puts the window's frame at the place, its client area no smaller than its layout allows.
void PutFrame(QWidget& window, const ZEPlace& frame);

// Puts the frame of a window that has none of its own yet at its designed place beside or
// centred on the owner's, on one screen; its client area keeps its size. A window beside its
// owner is put beside it again whenever the owner changes size, until a person moves it.
void PutAtDesignedPlace(QWidget& window, QWidget& owner);
// Puts the window's frame centred on the screen area; its client area keeps its size.
void PutCentredOnScreen(QWidget& window, const ZEPlace& screen);

// A window beside its owner leaves the keyboard to the owner as it opens; set before the window
// is first shown.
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
