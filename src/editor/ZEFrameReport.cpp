#include "editor/ZEFrameReport.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace zelvo {
namespace {

// No window manager draws a margin this wide: a larger figure is no frame.
constexpr uint32_t kWidestMargin = ZEWindowPlace::kWidestMargin;

xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The atoms asked about, named once per connection.
struct Atoms {
  xcb_connection_t* connection = nullptr;
  xcb_atom_t supported = XCB_ATOM_NONE, frameExtents = XCB_ATOM_NONE, supportingCheck = XCB_ATOM_NONE;
};

const Atoms& atoms(xcb_connection_t* c) {
  static Atoms known;
  if (known.connection != c) {
    known = {c, atom(c, "_NET_SUPPORTED"), atom(c, "_NET_FRAME_EXTENTS"), atom(c, "_NET_SUPPORTING_WM_CHECK")};
  }
  return known;
}

xcb_window_t rootOf(xcb_connection_t* c) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

Owned<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                         uint32_t longs) {
  return own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, longs), nullptr));
}

// The native window of a widget that has one; never makes one.
xcb_window_t windowOf(const QWidget& w) {
  return w.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(w.internalWinId()) : xcb_window_t(XCB_WINDOW_NONE);
}

bool askReportsFrames(xcb_connection_t* c) {
  const Atoms& a = atoms(c);
  const xcb_window_t root = rootOf(c);
  // A window manager that left the display leaves its list behind: only a live check window counts.
  const auto check = property(c, root, a.supportingCheck, XCB_ATOM_WINDOW, 1);
  if (!check || check->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(check.get()) != 4) return false;
  const xcb_window_t checkWindow = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const auto live = property(c, checkWindow, a.supportingCheck, XCB_ATOM_WINDOW, 1);
  if (!live || live->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(live.get()) != 4) return false;
  // The list of what the window manager supports is a few hundred atoms at most.
  const auto supported = property(c, root, a.supported, XCB_ATOM_ATOM, 1024);
  if (!supported || supported->type != XCB_ATOM_ATOM || supported->format != 32) return false;
  const auto* atomsSupported = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atomsSupported[i] == a.frameExtents) return true;
  return false;
}

// Tells a top-level widget when the window manager sets its frame extents, which it does as it
// frames the window and whenever the frame changes, and when its window is configured, as the
// window manager does when it places the window (Qt has taken the place asked for as the window's
// already, and tells no move then); keeps what the window manager said it reports until a window
// manager comes or goes.
class FrameReportWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit FrameReportWatch(xcb_connection_t* c) : QObject(qApp), connection_(c), root_(rootOf(c)) {
    qApp->installNativeEventFilter(this);
  }

  bool ReportsFrames() {
    if (!reportsFrames_) reportsFrames_ = askReportsFrames(connection_);
    return *reportsFrames_;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & ~0x80;
    if (kind == XCB_CONFIGURE_NOTIFY) {
      const auto* configured = static_cast<const xcb_configure_notify_event_t*>(message);
      if (configured->event == configured->window) tell(configured->window);
      return false;
    }
    if (kind != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    const Atoms& a = atoms(connection_);
    if (change->window == root_ && (change->atom == a.supported || change->atom == a.supportingCheck))
      reportsFrames_.reset();
    if (change->atom == a.frameExtents) tell(change->window);
    return false;
  }

 private:
  static void tell(xcb_window_t window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (windowOf(*w) == window)
        QCoreApplication::postEvent(w, new QEvent(static_cast<QEvent::Type>(FrameReportedEventType())));
    }
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::optional<bool> reportsFrames_;
};

FrameReportWatch* watchOf(xcb_connection_t* c) {
  static QPointer<FrameReportWatch> watch;
  if (!watch && qApp) watch = new FrameReportWatch(c);
  return watch;
}

}  // namespace

std::optional<bool> WindowManagerReportsFrames() {
  xcb_connection_t* c = connection();
  if (!c) return std::nullopt;
  FrameReportWatch* watch = watchOf(c);
  return watch ? watch->ReportsFrames() : askReportsFrames(c);
}

std::optional<ZEFrameMargins> ReportedFrameMargins(const QWidget& window) {
  xcb_connection_t* c = connection();
  const xcb_window_t w = windowOf(window);
  if (!c || w == XCB_WINDOW_NONE) return std::nullopt;
  watchOf(c);
  const xcb_get_window_attributes_cookie_t mapping = xcb_get_window_attributes(c, w);
  const xcb_get_property_cookie_t extents = xcb_get_property(c, 0, w, atoms(c).frameExtents, XCB_ATOM_CARDINAL, 0, 4);
  const auto attributes = own(xcb_get_window_attributes_reply(c, mapping, nullptr));
  const auto reply = own(xcb_get_property_reply(c, extents, nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // Left, right, top, bottom, in the screen's pixels.
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  for (int i = 0; i < 4; ++i)
    if (v[i] > kWidestMargin) return std::nullopt;
  const qreal ratio = window.devicePixelRatioF();
  const auto logical = [ratio](uint32_t pixels) { return int32_t(qRound(pixels / ratio)); };
  return ZEFrameMargins{logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3])};
}

std::optional<ZEClientArea> ClientAreaOnScreen(const QWidget& window) {
  xcb_connection_t* c = connection();
  const xcb_window_t w = windowOf(window);
  // Qt maps a scaled screen's pixels to its own points screen by screen; there its view stands.
  if (!c || w == XCB_WINDOW_NONE || window.devicePixelRatioF() != 1.0) return std::nullopt;
  // Both asked at once: one trip to the server.
  const xcb_get_window_attributes_cookie_t mapping = xcb_get_window_attributes(c, w);
  const xcb_get_geometry_cookie_t size = xcb_get_geometry(c, w);
  const auto attributes = own(xcb_get_window_attributes_reply(c, mapping, nullptr));
  const auto geometry = own(xcb_get_geometry_reply(c, size, nullptr));
  if (!attributes || !geometry) return std::nullopt;
  const auto corner =
      own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, geometry->root, 0, 0), nullptr));
  if (!corner) return std::nullopt;
  return ZEClientArea{{corner->dst_x, corner->dst_y, geometry->width, geometry->height},
                      attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

int FrameReportedEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

}  // namespace zelvo
