#include "editor/ZEWindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "editor/ZEFrameReport.h"

namespace zelvo {
namespace {

constexpr const char* kDesignedPlace = "zelvoDesignedPlace";
constexpr const char* kCompanion = "zelvoCompanion";
constexpr const char* kWatchName = "zelvoFrameWatch";
// An icon and three buttons, with the space between them, in title bar heights.
constexpr int kTitleBarRoom = 6;
constexpr int kLeastTitleBarHeight = 20;
// A window the window manager never puts where it is asked is left as it is after this many tries.
constexpr int kCorrections = 3;

ZEPlace placeOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QSize leastSize(const QWidget& w) { return w.minimumSizeHint().expandedTo(w.minimumSize()); }

bool created(const QWidget& w) { return w.testAttribute(Qt::WA_WState_Created); }

bool normalState(const QWidget& w) { return !w.isMaximized() && !w.isMinimized(); }

// On X, where the window manager says it reports frames, a window's frame is known from its report
// alone; elsewhere from the platform's frame, where it is one a window manager draws.
bool framesReported() { return WindowManagerReportsFrames().value_or(false); }

// The margins the window manager has given the window, as it says now; none before it framed it.
std::optional<ZEFrameMargins> toldMargins(const QWidget& w) {
  if (!created(w)) return std::nullopt;
  if (framesReported()) return ReportedFrameMargins(w);
  return ZEWindowPlace::MarginsAround(placeOf(w.frameGeometry()), placeOf(w.geometry()));
}

// The client area of a window on the screen: where the X server has it (Qt learns of a move a
// little later); none while it is not on the screen yet, or not shown.
std::optional<ZEPlace> shownClient(const QWidget& w) {
  if (!w.isVisible()) return std::nullopt;
  if (const std::optional<ZEClientArea> client = ClientAreaOnScreen(w))
    return client->viewable ? std::optional<ZEPlace>(client->place) : std::nullopt;
  return placeOf(w.geometry());
}

// Where a window's frame goes, given the margins its frame has.
using FrameRule = std::function<ZEPlace(const ZEFrameMargins&)>;

void applyFrame(QWidget& w, const ZEPlace& frame, const ZEFrameMargins& m);

// Keeps what is known of one window's frame: the margins the window manager gave it, and its frame
// when it was last seen shown. A window put somewhere by a rule is held at the place it was put
// until the window manager has framed it there; it is then put by the rule again if it is not
// where the rule puts it by the margins the window manager told. A window put beside its owner
// by design is put beside it again when the owner changes size, until a person moves it.
class FrameWatch final : public QObject {
 public:
  explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(kWatchName);
    window.installEventFilter(this);
  }
  static FrameWatch* find(const QWidget& w) { return w.findChild<FrameWatch*>(kWatchName, Qt::FindDirectChildrenOnly); }
  static FrameWatch& of(QWidget& w) {
    FrameWatch* watch = find(w);
    return watch ? *watch : *new FrameWatch(w);
  }

  void Want(FrameRule rule, const ZEPlace& assumed) {
    rule_ = std::move(rule);
    assumed_ = assumed;
    placed_ = assumed;
    asked_.reset();
    tries_ = 0;
    if (!window_.isVisible()) seen_.reset();
  }
  // Puts the window beside the owner again whenever the owner's frame changes size from this.
  void Follow(QWidget& owner, const ZEPlace& ownerFrame) {
    if (owner_ != &owner) {
      if (owner_) owner_->removeEventFilter(this);
      owner_ = &owner;
      owner.installEventFilter(this);
    }
    ownerSize_ = QSize(ownerFrame.width, ownerFrame.height);
  }
  // Put by a rule and not yet where the rule puts it by the margins the window manager told.
  bool Pending() const { return bool(rule_); }
  // Where it goes while it is pending: as it was put, or put again by its own margins.
  const ZEPlace& Assumed() const { return asked_ ? *asked_ : assumed_; }
  // Where a window put while it is hidden will be.
  void PutHidden(const ZEPlace& frame) { seen_ = frame; }

  std::optional<ZEFrameMargins> Margins() {
    if (std::optional<ZEFrameMargins> told = toldMargins(window_)) margins_ = told;
    return margins_;
  }
  // The frame when the window was last seen shown, its size as the window has it now.
  std::optional<ZEPlace> Seen() {
    if (!seen_) return std::nullopt;
    const std::optional<ZEFrameMargins> m = Margins();
    if (!m) return seen_;
    const ZEPlace sized = ZEWindowPlace::FrameOf(placeOf(window_.geometry()), *m);
    return ZEPlace{seen_->left, seen_->top, sized.width, sized.height};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const int type = event->type();
    if (owner_ && watched == owner_) {
      // The window manager has resized it once it says it has placed it.
      if (type == QEvent::Resize || type == FrameReportedEventType()) OwnerChanged();
      return false;
    }
    if (watched != &window_) return false;
    if (type == QEvent::Show) OwnerChanged();
    // A window manager frames a window after it is shown and tells its margins as it does, and
    // places it; what is seen then, or when the window is painted or moves later, is its frame.
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize || type == FrameReportedEventType() ||
        (Pending() && (type == QEvent::Paint || type == QEvent::WindowActivate)))
      Look(type == FrameReportedEventType());
    return false;
  }

 private:
  // `placed`: the window manager has just framed or placed the window.
  void Look(bool placed) {
    if (!window_.isVisible() || !normalState(window_)) return;
    std::optional<ZEFrameMargins> margins = Margins();
    if (!margins) {
      // Not framed yet: the window stays where it was put until the window manager says so.
      if (Pending() && framesReported()) return;
      margins = FrameMarginsOf(window_);
    }
    const std::optional<ZEPlace> client = shownClient(window_);
    if (!client) return;
    const ZEPlace now = ZEWindowPlace::FrameOf(*client, *margins);
    seen_ = now;
    if (!Pending()) return;
    const ZEPlace wanted = rule_(*margins);
    if (now == wanted || tries_ >= kCorrections) {
      rule_ = nullptr;
      placed_ = now;
      return;
    }
    // Asked for already: the window manager places it in its own time, and says so when it has;
    // asked again only when it has placed it elsewhere.
    if (asked_ == wanted && !placed) return;
    ++tries_;
    asked_ = wanted;
    placed_ = wanted;
    applyFrame(window_, wanted, *margins);
  }

  void OwnerChanged() {
    if (!owner_ || !window_.isVisible() || !owner_->isVisible()) return;
    const ZEPlace owner = FramePlaceOf(*owner_);
    if (QSize(owner.width, owner.height) == ownerSize_) return;
    if (!(FramePlaceOf(window_) == placed_)) {
      // Moved by a person: it stays where they left it.
      owner_->removeEventFilter(this);
      owner_ = nullptr;
      return;
    }
    PutAtDesignedPlace(window_, *owner_);
  }

  QWidget& window_;
  FrameRule rule_;
  ZEPlace assumed_;
  // Where it was put last, or where the window manager put it then.
  ZEPlace placed_;
  QPointer<QWidget> owner_;
  QSize ownerSize_;
  std::optional<ZEPlace> asked_;
  int tries_ = 0;
  std::optional<ZEFrameMargins> margins_;
  std::optional<ZEPlace> seen_;
};

// The window's own margins as far as they are known, now or when it was last shown.
std::optional<ZEFrameMargins> ownMargins(const QWidget& w) {
  if (FrameWatch* watch = FrameWatch::find(w)) return watch->Margins();
  return toldMargins(w);
}

void applyFrame(QWidget& w, const ZEPlace& frame, const ZEFrameMargins& m) {
  const ZEPlace client = ZEWindowPlace::ClientOf(frame, m);
  const QSize size = QSize(client.width, client.height).expandedTo(leastSize(w)).boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
  if (!created(w) && WindowManagerReportsFrames() != false) {
    // Moved before it has a native window, it is made with its frame placed: the window manager
    // puts the frame's corner there, whatever its margins turn out to be.
    w.move(frame.left, frame.top);
    w.resize(size);
  } else {
    // The client area placed: where no frame is ever told, the window comes back where it is
    // stored, the margins assumed being the same then.
    w.setGeometry(QRect(client.left, client.top, size.width(), size.height()));
  }
  if (!w.isVisible())
    FrameWatch::of(w).PutHidden(ZEWindowPlace::FrameOf({client.left, client.top, size.width(), size.height()}, m));
}

// Puts the window by the rule and the margins known or assumed now; keeps the rule until the
// window manager has framed the window where the rule puts it by its own margins.
void putByRule(QWidget& window, const FrameRule& rule) {
  FrameWatch& watch = FrameWatch::of(window);
  const std::optional<ZEFrameMargins> own = ownMargins(window);
  const ZEFrameMargins margins = own.value_or(FrameMarginsOf(window));
  const ZEPlace frame = rule(margins);
  const std::optional<ZEPlace> client = own ? shownClient(window) : std::nullopt;
  // There already: no move is asked for, and none is awaited.
  const bool there = client && ZEWindowPlace::FrameOf(*client, *own) == frame;
  watch.Want(there ? FrameRule() : rule, frame);
  if (!there) applyFrame(window, frame, margins);
}

}  // namespace

std::vector<ZEPlace> ScreenAreas() {
  std::vector<ZEPlace> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(placeOf(screen->availableGeometry()));
  return areas;
}

ZEFrameMargins FrameMarginsOf(const QWidget& window) {
  if (const std::optional<ZEFrameMargins> own = ownMargins(window)) return *own;
  std::optional<ZEFrameMargins> borrowed;
  bool sameKind = false;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (sameKind) break;
    const bool kind = w->windowType() == window.windowType();
    if (w == &window || !w->isVisible() || (borrowed && !kind)) continue;
    if (const std::optional<ZEFrameMargins> m = ownMargins(*w)) {
      borrowed = m;
      sameKind = kind;
    }
  }
  return borrowed.value_or(ZEFrameMargins{});
}

ZEPlace FramePlaceOf(const QWidget& window) {
  FrameWatch* watch = FrameWatch::find(window);
  if (watch && watch->Pending()) return watch->Assumed();
  if (window.isVisible() || !watch || !watch->Seen()) {
    if (!normalState(window)) {
      const QRect normal = window.normalGeometry();
      if (normal.isValid()) return ZEWindowPlace::FrameOf(placeOf(normal), FrameMarginsOf(window));
    }
    return ZEWindowPlace::FrameOf(shownClient(window).value_or(placeOf(window.geometry())), FrameMarginsOf(window));
  }
  return *watch->Seen();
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

void PutAtDesignedPlace(QWidget& window, QWidget& owner) {
  // The client area's size is kept; the frame around it goes where the design puts a frame of
  // that size. The size and the owner's frame are read when the rule is applied, so a resize
  // before the window is shown is kept, and the owner's frame is the one its window manager told
  // by then.
  const QPointer<const QWidget> ownerWindow(&owner);
  const ZEPlace ownerFrame = FramePlaceOf(owner);
  const ZEDesignedPlace design = DesignedPlaceOf(window);
  if (design == ZEDesignedPlace::BesideOwner) FrameWatch::of(window).Follow(owner, ownerFrame);
  putByRule(window, [&window, ownerWindow, ownerFrame, design](const ZEFrameMargins& m) {
    const QSize client = window.size();
    const int32_t width = client.width() + m.left + m.right, height = client.height() + m.top + m.bottom;
    const std::vector<ZEPlace> screens = ScreenAreas();
    const ZEPlace o = ownerWindow && ownerWindow->isVisible() ? FramePlaceOf(*ownerWindow) : ownerFrame;
    const ZEPlace place = design == ZEDesignedPlace::BesideOwner ? ZEWindowPlace::Beside(width, height, o, screens)
                                                                 : ZEWindowPlace::CentredOn(width, height, o, screens);
    const QWidget* companion = window.property(kCompanion).value<QPointer<QWidget>>();
    if (!companion) return place;
    // Its frame as it will open, by this window's margins (its own are told only once it is
    // shown), and wide enough for its caption.
    const int32_t companionWidth = std::max(companion->width() + m.left + m.right, TitleBarWidth(*companion));
    return ZEWindowPlace::LeavingRoomBeside(place, companionWidth, screens);
  });
}

void PutCentredOnScreen(QWidget& window, const ZEPlace& screen) {
  putByRule(window, [&window, screen](const ZEFrameMargins& m) {
    const QSize client = window.size();
    return ZEWindowPlace::CentredOn(client.width() + m.left + m.right, client.height() + m.top + m.bottom, screen,
                                    ScreenAreas());
  });
}

void SetDesignedPlace(QWidget& window, ZEDesignedPlace place) {
  window.setProperty(kDesignedPlace, static_cast<int>(place));
  // A window floating beside its owner is a palette to it: the owner keeps the keyboard, though
  // some window managers give it to every window they map. Qt tells the window manager so as it
  // makes the native window.
  window.setAttribute(Qt::WA_ShowWithoutActivating, place == ZEDesignedPlace::BesideOwner);
}

ZEDesignedPlace DesignedPlaceOf(const QWidget& window) {
  return static_cast<ZEDesignedPlace>(window.property(kDesignedPlace).toInt());
}

void SetCompanion(QWidget& window, QWidget* companion) {
  window.setProperty(kCompanion, QVariant::fromValue(QPointer<QWidget>(companion)));
}

int TitleBarWidth(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  const int bar = std::max(FrameMarginsOf(window).top, kLeastTitleBarHeight);
  return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarRoom * bar;
}

}  // namespace zelvo
