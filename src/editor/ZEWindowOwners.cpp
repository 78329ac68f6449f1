#include "editor/ZEWindowOwners.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "editor/ZEWindowFrame.h"

namespace zelvo {
namespace {

constexpr const char* kOpened = "zelvoOpened";
// Set while the window handles its own show event, which this filter hands on to it.
constexpr const char* kInShow = "zelvoInShow";

// Menus, tool tips and the like come and go with what opened them; a free top-level window (the
// main window) belongs to nobody.
bool ownable(const QWidget& w) {
  switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
      return false;
    case Qt::Window:
      return w.parentWidget() != nullptr;
    default:
      return true;
  }
}

}  // namespace

TZEWindowOwners::TZEWindowOwners() { QCoreApplication::instance()->installEventFilter(this); }

TZEWindowOwners::~TZEWindowOwners() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QWidget* TZEWindowOwners::OwnerFor(const QWidget& window) {
  if (const QWidget* parent = window.parentWidget()) {
    QWidget* owner = parent->window();
    if (owner != &window && owner->isVisible()) return owner;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != &window && modal->isVisible()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active && active != &window) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &window && top->isVisible() && top->windowType() == Qt::Window && !top->parentWidget()) return top;
  return nullptr;
}

bool TZEWindowOwners::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow() || !ownable(*window) || window->property(kInShow).toBool()) return false;
  Opening(*window, *event);
  return true;
}

void TZEWindowOwners::Opening(QWidget& window, QEvent& show) {
  QWidget* owner = OwnerFor(window);
  const bool placed = window.testAttribute(Qt::WA_Moved) || window.property(kOpened).toBool();
  const auto settle = [&] {
    if (!owner) return;
    const ZEFrameMargins margins = FrameMarginsOf(window);
    const int leastWidth = TitleBarWidth(window) - margins.left - margins.right;
    if (window.width() < leastWidth) window.resize(leastWidth, window.height());
    if (!placed) PutAtDesignedPlace(window, *owner);
  };
  // Placed before it handles its show, so the windows it opens as it shows find it there; placed
  // again if it settled its size then (as a message box does), which also replaces Qt's own
  // centring. The native window is mapped only after this.
  settle();
  const QSize settled = window.size();
  window.setProperty(kInShow, true);
  QCoreApplication::sendEvent(&window, &show);
  window.setProperty(kInShow, false);
  window.setProperty(kOpened, true);
  if (!owner || !window.isVisible()) return;
  if (window.size() != settled) settle();
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner->windowHandle());
}

}  // namespace zelvo
