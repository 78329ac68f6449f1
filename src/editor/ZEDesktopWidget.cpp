/*
 * Adapts a QWidget to the ZEDesktopWindow interface that ZEDesktopController uses to load and save
 * window places, and provides the free functions that windows call. Each load or save wraps the
 * widget in a short-lived ZEDesktopWidget and hands it to a controller for the default file or a
 * given one. A designed position is marked by a dynamic property that UseDesignedPosition sets and
 * HasDesignedPosition and CentreUnlessPlaced read. A save turns the controller's file and
 * section-name errors into false.
 */
#include "editor/ZEDesktopWidget.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "editor/ZEWindowFrame.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"

namespace zelvo {
namespace {

constexpr const char* kDesignedPosition = "zelvoDesignedPosition";

// Only EZelvoError and std::invalid_argument become false; any other exception still propagates.
template <typename Save>
bool saveReporting(Save save) {
  try {
    save();
    return true;
  } catch (const EZelvoError&) {
    return false;
  } catch (const std::invalid_argument&) {  // an object name that cannot be a section
    return false;
  }
}

}  // namespace

ZEDesktopWidget::ZEDesktopWidget(QWidget& widget) : widget_(widget) {}

// The section name is the object name converted from UTF-8 to CP932.
std::string ZEDesktopWidget::ComponentName() const { return Cp932::fromUtf8(widget_.objectName().toStdString()); }

ZEDesktopWindow::State ZEDesktopWidget::GetState() const {
  if (widget_.isMinimized()) return State::Minimized;
  if (widget_.isMaximized()) return State::Maximized;
  return State::Normal;
}

void ZEDesktopWidget::SetState(State state) {
  // The minimised and maximised flags are cleared first, so the stored state replaces them rather
  // than adding to them; other state flags are kept.
  Qt::WindowStates s = widget_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  // A dialog is run modally: minimised, it would hold the editor on a window nobody sees.
  const bool modal = widget_.isModal() || qobject_cast<QDialog*>(&widget_) != nullptr;
  if (state == State::Minimized && !modal) s |= Qt::WindowMinimized;
  if (state == State::Maximized) s |= Qt::WindowMaximized;
  widget_.setWindowState(s);
}

void ZEDesktopWidget::UseDesignedPosition() { widget_.setProperty(kDesignedPosition, true); }

ZEDesktopWindow::Bounds ZEDesktopWidget::GetBounds() const { return FramePlaceOf(widget_); }

void ZEDesktopWidget::SetBounds(const Bounds& b) {
  const ZEFrameMargins margins = FrameMarginsOf(widget_);
  const std::vector<ZEPlace> screens = ScreenAreas();
  const Bounds current = GetBounds();
  if (!HasPlace() && b.left == current.left && b.top == current.top) {
    // No stored corner: only a stored size is taken; where the window opens stays its design.
    if (b.width == current.width && b.height == current.height) return;
    // The size is fitted onto the screens, turned from frame size into client size, and kept at
    // least at the layout's minimum: expandedTo takes the larger of each side, so a 100 x 50
    // client with a 240 x 150 minimum becomes 240 x 150.
    const ZEPlace sized = ZEWindowPlace::OntoScreens(b, margins.top, screens);
    const ZEPlace client = ZEWindowPlace::ClientOf(sized, margins);
    const QSize least = widget_.minimumSizeHint().expandedTo(widget_.minimumSize());
    widget_.resize(QSize(client.width, client.height).expandedTo(least));
    return;
  }
  // Otherwise the whole frame, corner included, is fitted onto the screens and placed.
  PutFrame(widget_, ZEWindowPlace::OntoScreens(b, margins.top, screens));
}

bool ZEDesktopWidget::HasPlace() const { return zelvo::HasPlace(widget_); }

QRect DesktopArea() {
  QRect area;
  // The union is the bounding rectangle, so any gap between screens falls inside it; with no
  // screens the area stays a null rectangle.
  for (const QScreen* screen : QGuiApplication::screens()) area |= screen->availableGeometry();
  return area;
}

void LoadWidgetPosition(QWidget& widget) {
  ZEDesktopWidget window(widget);
  ZEDesktopController().LoadPosition(window);
}

void LoadWidgetPosition(QWidget& widget, const std::filesystem::path& iniFile) {
  ZEDesktopWidget window(widget);
  ZEDesktopController(iniFile).LoadPosition(window);
}

bool SaveWidgetPosition(QWidget& widget) {
  ZEDesktopWidget window(widget);
  return saveReporting([&] { ZEDesktopController().SavePosition(window); });
}

bool SaveWidgetPosition(QWidget& widget, const std::filesystem::path& iniFile) {
  ZEDesktopWidget window(widget);
  return saveReporting([&] { ZEDesktopController(iniFile).SavePosition(window); });
}

bool HasDesignedPosition(const QWidget& widget) { return widget.property(kDesignedPosition).toBool(); }

void CentreUnlessPlaced(QWidget& widget) {
  if (HasDesignedPosition(widget)) return;
  // Falls back to the primary screen while the widget has none; with neither, the widget stays
  // where it is.
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  PutCentredOnScreen(widget, {area.x(), area.y(), area.width(), area.height()});
}

}  // namespace zelvo
