#include "editor/ZEWindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace zelvo {
namespace {

// Set on a window moved before it had a native window: the window system then places its frame,
// not its client area, at the position it is given.
constexpr const char* kFramePositioned = "zelvoFramePositioned";
constexpr const char* kDesignedPlace = "zelvoDesignedPlace";
constexpr const char* kKeeperName = "zelvoFrameKeeper";
// A window the window manager never framed as asked is left as it is after this many tries.
constexpr int kCorrections = 2;

bool frameKnown(const QWidget& w) {
  return w.testAttribute(Qt::WA_WState_Created) && w.frameGeometry() != w.geometry();
}

ZEFrameMargins marginsOfKnown(const QWidget& w) {
  const QRect f = w.frameGeometry(), g = w.geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

ZEPlace placeOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The frame the window has now, or had when it was last shown.
ZEPlace actualFrame(const QWidget& w) {
  if (w.isMaximized() || w.isMinimized()) {
    const QRect normal = w.normalGeometry();
    if (normal.isValid()) return ZEWindowPlace::FrameOf(placeOf(normal), FrameMarginsOf(w));
  }
  return placeOf(w.frameGeometry());
}

QSize leastSize(const QWidget& w) { return w.minimumSizeHint().expandedTo(w.minimumSize()); }

void applyFrame(QWidget& w, const ZEPlace& frame, const ZEFrameMargins& m);

// Where a window's frame goes, given the margins its frame has.
using FrameRule = std::function<ZEPlace(const ZEFrameMargins&)>;

// Holds where a window was put until the window manager has framed it: until the window is shown
// that is its place, and once its margins are known it is put there again by them if the margins
// assumed were not its own.
class FrameKeeper final : public QObject {
 public:
  explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(kKeeperName);
    window.installEventFilter(this);
  }
  static FrameKeeper* of(const QWidget& w) { return w.findChild<FrameKeeper*>(kKeeperName, Qt::FindDirectChildrenOnly); }

  void Want(FrameRule rule, const ZEPlace& assumed) {
    rule_ = std::move(rule);
    assumed_ = assumed;
    tries_ = 0;
  }
  bool Pending() const { return !shown_; }
  // Where it was put, by the margins assumed then.
  const ZEPlace& Assumed() const { return assumed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    // A platform that knows the frame as it makes the window is answered before the window is
    // mapped; a window manager tells it later, by the time the window is first painted (with a
    // move too, unless it framed the client area where it was).
    switch (event->type()) {
      case QEvent::Show:
        shown_ = true;
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
      case QEvent::WindowActivate:
        break;
      default:
        return false;
    }
    if (!shown_ || !window_.isVisible() || !frameKnown(window_) || window_.isMaximized() || window_.isMinimized())
      return false;
    const ZEFrameMargins margins = marginsOfKnown(window_);
    const ZEPlace wanted = rule_(margins);
    if (actualFrame(window_) == wanted || tries_ >= kCorrections) {
      window_.removeEventFilter(this);
      deleteLater();
      return false;
    }
    ++tries_;
    applyFrame(window_, wanted, margins);
    return false;
  }

 private:
  QWidget& window_;
  FrameRule rule_;
  ZEPlace assumed_;
  bool shown_ = false;
  int tries_ = 0;
};

// Puts the window by the rule and the margins known or assumed now; keeps the rule until the
// window manager tells the window's own.
void putByRule(QWidget& window, const FrameRule& rule) {
  const ZEFrameMargins margins = FrameMarginsOf(window);
  const ZEPlace frame = rule(margins);
  applyFrame(window, frame, margins);
  if (frameKnown(window)) return;
  FrameKeeper* keeper = FrameKeeper::of(window);
  if (!keeper) keeper = new FrameKeeper(window);
  keeper->Want(rule, frame);
}

void applyFrame(QWidget& w, const ZEPlace& frame, const ZEFrameMargins& m) {
  const ZEPlace client = ZEWindowPlace::ClientOf(frame, m);
  const QSize size = QSize(client.width, client.height).expandedTo(leastSize(w)).boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
  if (!w.testAttribute(Qt::WA_WState_Created)) {
    w.move(frame.left, frame.top);
    w.setProperty(kFramePositioned, true);
  } else if (frameKnown(w) || w.property(kFramePositioned).toBool()) {
    w.move(frame.left, frame.top);
  } else {
    // Made with its client area placed, before the window manager framed it: placed by the
    // margins of the other windows.
    w.setGeometry(QRect(client.left, client.top, size.width(), size.height()));
    return;
  }
  w.resize(size);
}

}  // namespace

std::vector<ZEPlace> ScreenAreas() {
  std::vector<ZEPlace> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(placeOf(screen->availableGeometry()));
  return areas;
}

ZEFrameMargins FrameMarginsOf(const QWidget& window) {
  if (frameKnown(window)) return marginsOfKnown(window);
  const QWidget* other = nullptr;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == &window || !w->isVisible() || !frameKnown(*w)) continue;
    if (!other || (w->windowType() == window.windowType() && other->windowType() != window.windowType())) other = w;
  }
  return other ? marginsOfKnown(*other) : ZEFrameMargins{};
}

ZEPlace FramePlaceOf(const QWidget& window) {
  if (const FrameKeeper* keeper = FrameKeeper::of(window); keeper && keeper->Pending()) return keeper->Assumed();
  return actualFrame(window);
}

bool HasPlace(const QWidget& window) {
  return window.testAttribute(Qt::WA_Moved) || window.testAttribute(Qt::WA_WState_Created);
}

void PutFrame(QWidget& window, const ZEPlace& frame) {
  // The frame's size is kept, grown only to what the layout needs by the margins it has.
  putByRule(window, [&window, frame](const ZEFrameMargins& m) {
    const ZEPlace client = ZEWindowPlace::ClientOf(frame, m);
    const QSize size = QSize(client.width, client.height).expandedTo(leastSize(window));
    return ZEWindowPlace::FrameOf({client.left, client.top, size.width(), size.height()}, m);
  });
}

void PutAtDesignedPlace(QWidget& window, const QWidget& owner) {
  // The client area's size is kept; the frame around it goes where the design puts a frame of
  // that size. The size is read when the rule is applied, so a resize before the window is
  // shown is kept.
  const ZEPlace ownerFrame = FramePlaceOf(owner);
  const ZEDesignedPlace design = DesignedPlaceOf(window);
  putByRule(window, [&window, ownerFrame, design](const ZEFrameMargins& m) {
    const QSize client = window.size();
    const int32_t width = client.width() + m.left + m.right, height = client.height() + m.top + m.bottom;
    const std::vector<ZEPlace> screens = ScreenAreas();
    return design == ZEDesignedPlace::BesideOwner ? ZEWindowPlace::Beside(width, height, ownerFrame, screens)
                                                  : ZEWindowPlace::CentredOn(width, height, ownerFrame, screens);
  });
}

void PutCentredOnScreen(QWidget& window, const ZEPlace& screen) {
  putByRule(window, [&window, screen](const ZEFrameMargins& m) {
    const QSize client = window.size();
    return ZEWindowPlace::CentredOn(client.width() + m.left + m.right, client.height() + m.top + m.bottom, screen,
                                    ScreenAreas());
  });
}

void SetDesignedPlace(QWidget& window, ZEDesignedPlace place) { window.setProperty(kDesignedPlace, static_cast<int>(place)); }

ZEDesignedPlace DesignedPlaceOf(const QWidget& window) {
  return static_cast<ZEDesignedPlace>(window.property(kDesignedPlace).toInt());
}

}  // namespace zelvo
