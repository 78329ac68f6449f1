#pragma once
// A top-level QWidget as the window-place controller sees it, and the calls a window makes:
// restore its place when it is made, save it when it goes, centre itself unless placed.

#include <QRect>

#include "editor/core/ZEDesktopController.h"

class QWidget;

namespace zelvo {

class ZEDesktopWidget final : public ZEDesktopWindow {
 public:
  // The section is the widget's object name.
  explicit ZEDesktopWidget(QWidget& widget);

  std::string ComponentName() const override;
  State GetState() const override;
  // A dialog (or a modal window) is never minimised: it runs modally.
  void SetState(State state) override;
  void UseDesignedPosition() override;
  // The window's outer frame, title bar and borders included, as the file stores it: the same
  // window on any window manager, and the place a file written on the original system gives.
  Bounds GetBounds() const override;
  // Puts the frame there. A place off the screens, or one whose title bar cannot be reached (a
  // screen gone, a smaller resolution, a hostile file), is brought onto a screen, and a size
  // beyond them cut down, so no window is lost or makes a giant picture buffer; nor is one
  // smaller than its layout's minimum. The window's own place given back to a window that has
  // none keeps it at its designed place.
  void SetBounds(const Bounds& bounds) override;
  bool HasPlace() const override;

 private:
  QWidget& widget_;
};

// The area a window may take: all screens' available areas together.
QRect DesktopArea();

// Restores the widget's place from "Editor\Desktop.INI" (or the given file).
void LoadWidgetPosition(QWidget& widget);
void LoadWidgetPosition(QWidget& widget, const std::filesystem::path& iniFile);
// Saves it; false when the file could not be written (a window that is closing must not be
// stopped by that), the file then being as it was.
bool SaveWidgetPosition(QWidget& widget);
bool SaveWidgetPosition(QWidget& widget, const std::filesystem::path& iniFile);

// True once a stored state chose the designed position for the widget.
bool HasDesignedPosition(const QWidget& widget);
// For windows that open centred on the screen: centres the widget's frame unless a stored state
// chose its designed position.
void CentreUnlessPlaced(QWidget& widget);

}  // namespace zelvo
