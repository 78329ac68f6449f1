/*
 * Sends mouse, wheel, key, close, drag-and-drop and application-state input into the top-level
 * platform window that holds a widget, with widget points mapped into that window's coordinates,
 * and reports a missing or hidden target with ADD_FAILURE instead of stopping the test. Item,
 * check-box, scroll-bar, tab and menu helpers work out where the view or style draws the thing and
 * then click there. Each press or click records its window and point, so letGo can release held
 * buttons before anything acts on a window that opened under the press. Scheduled answers live in
 * a static list of shared PendingAnswer entries, each polled by a 5 ms timer that runs its action
 * once on a newly shown modal or pop-up window. An answer leaves the list when it runs, when it is
 * withdrawn, or when endUnusedAnswers fails the test for it.
 */
#include "input/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

namespace zelvo::test::input {
namespace {

// The platform window that a window system would deliver to, and `pos` in its coordinates.
struct Target {
  // Null when no target could be found; every caller checks this and then sends nothing.
  QWindow* window = nullptr;
  QPoint at;
};

// A null `pos` means the centre, so an explicit (0, 0) is aimed at the centre too: a 100 x 40
// widget gets (49, 19). Mapping through global coordinates places a child widget's point correctly
// inside its top-level window.
Target targetOf(QWidget* widget, QPoint pos) {
  if (!widget) {
    ADD_FAILURE() << "input sent to no widget";
    return {};
  }
  if (pos.isNull()) pos = widget->rect().center();
  QWindow* window = widget->window()->windowHandle();
  if (!window || !widget->isVisible()) {
    ADD_FAILURE() << "input sent to a widget that is not shown: "
                  << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    return {};
  }
  return {window, window->mapFromGlobal(widget->mapToGlobal(pos))};
}

// Where the last button went down: a window system sends its release there.
QPointer<QWindow> pressedWindow;
// In the coordinates of pressedWindow.
QPoint pressedAt;

// Every action except a move records its window and point, clicks and releases included, so letGo
// later releases at the last place a button was used.
void mouse(QTest::MouseAction action, QWidget* widget, QPoint pos, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers) {
  const Target target = targetOf(widget, pos);
  if (!target.window) return;
  if (action != QTest::MouseMove) {
    pressedWindow = target.window;
    pressedAt = target.at;
  }
  QTest::mouseEvent(action, target.window, button, modifiers, target.at);
}

// scrollTo comes first because an item scrolled out of sight has a rectangle outside the viewport.
// On failure the rectangle is still returned, and the caller clicks there anyway.
QRect shownItemRect(QAbstractItemView* view, const QModelIndex& index) {
  view->scrollTo(index);
  const QRect rect = view->visualRect(index);
  if (!rect.isValid() || !view->viewport()->rect().intersects(rect))
    ADD_FAILURE() << "the item is not where a click can reach it";
  return rect;
}

// With a 300-wide row the point is 24 right of its left edge; with a 30-wide row it is 15 right of
// it.
QPoint itemPoint(QTreeWidget* tree, QTreeWidgetItem* item) {
  if (!item) {
    ADD_FAILURE() << "click on no item";
    return {};
  }
  const QRect rect = shownItemRect(tree, tree->indexFromItem(item));
  // Left of the centre, on the text, where a person aims; clear of the expand arrow.
  return QPoint(rect.left() + std::min(rect.width() / 2, 24), rect.center().y());
}

QPoint itemPoint(QListWidget* list, QListWidgetItem* item) {
  if (!item) {
    ADD_FAILURE() << "click on no item";
    return {};
  }
  return shownItemRect(list, list->indexFromItem(item)).center();
}

// The top-level window is activated before focus is set, and MouseFocusReason gives the widget the
// focus reason a click into it would.
void focus(QWidget* widget) {
  if (!widget) return;
  if (QWidget* top = widget->window(); top && !top->isActiveWindow()) top->activateWindow();
  if (!widget->hasFocus()) widget->setFocus(Qt::MouseFocusReason);
}

// Other control characters and anything beyond ASCII get Key_unknown, and type() still carries the
// character as the event's text.
Qt::Key keyOf(QChar ch) {
  // A line end is the Return key; QTest has no key of its own for it.
  if (ch == QChar('\n') || ch == QChar('\r')) return Qt::Key_Return;
  if (ch == QChar('\t')) return Qt::Key_Tab;
  if (ch.unicode() < 0x20) return Qt::Key_unknown;
  if (ch.unicode() < 0x80) return QTest::asciiToKey(static_cast<char>(ch.unicode()));
  return Qt::Key_unknown;
}

// A window or menu that opens on a press (a context menu) or a double click opens before the
// button is let go; a person lets go before acting on it, and Qt would otherwise send the next
// clicks to the widget the button went down on.
void letGo() {
  // Does nothing before the first press. Otherwise sends one release for each button Qt still
  // counts as down, at the recorded window and point.
  if (!pressedWindow) return;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (QGuiApplication::mouseButtons() & button)
      QTest::mouseEvent(QTest::MouseRelease, pressedWindow, button, Qt::NoModifier, pressedAt);
}

// Yields "file:line" for failure messages.
std::string placeOf(const char* file, int line) { return std::string(file) + ":" + std::to_string(line); }

}  // namespace

// `what` names the answer and where it was scheduled in failure messages. `poll` is parented to
// qApp and reads null once that timer is deleted.
struct PendingAnswer {
  std::string what;
  QPointer<QTimer> poll;
  // The window it ran on, kept for comparison only: a window made for one showing is gone after.
  QWidget* window = nullptr;
};

namespace {

// The answers that wait for their window, oldest first.
std::vector<std::shared_ptr<PendingAnswer>>& waiting() {
  // Holds the only lasting owners of the answers; the timers and Answer handles point at the same
  // entries.
  static std::vector<std::shared_ptr<PendingAnswer>> answers;
  return answers;
}

// deleteLater rather than delete, because this runs from inside the timer's own timeout slot.
// Calling it again on the same answer only stops a stopped timer and erases nothing.
void stopWaiting(const std::shared_ptr<PendingAnswer>& pending) {
  if (pending->poll) {
    pending->poll->stop();
    pending->poll->deleteLater();
  }
  std::erase(waiting(), pending);
}

// Polls for what opens next; the modal loop that shows it runs the timer.
Answer whenOpens(std::string what, std::function<QWidget*()> opened, std::function<void(QWidget*)> act) {
  // The window that is already active when the answer is scheduled is remembered as `before`, so
  // only a different window that is shown counts as the one that opened.
  auto pending = std::make_shared<PendingAnswer>();
  pending->what = std::move(what);
  pending->poll = new QTimer(qApp);
  waiting().push_back(pending);
  QPointer<QWidget> before = opened();
  pending->poll->setInterval(5);
  // The timer holds the answer only weakly: a withdrawn answer is gone with its entry in the list.
  QObject::connect(pending->poll, &QTimer::timeout,
                   [weak = std::weak_ptr<PendingAnswer>(pending), opened = std::move(opened), before,
                    act = std::move(act)] {
                     const std::shared_ptr<PendingAnswer> pending = weak.lock();
                     QWidget* now = opened();
                     // A pop-up still being built or a window created but not yet shown is passed
                     // over, and the timer tries again 5 ms later.
                     if (!pending || !now || now == before || !now->isVisible()) return;
                     // Taken out of the list before `act` runs, so a modal loop that `act` starts
                     // cannot run this answer a second time. `window` is set before `act` in case
                     // `act` closes and destroys the window.
                     stopWaiting(pending);
                     pending->window = now;
                     letGo();
                     act(now);
                   });
  pending->poll->start();
  return Answer(pending);
}

}  // namespace

void press(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  mouse(QTest::MousePress, widget, pos, button, modifiers);
}

void release(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  mouse(QTest::MouseRelease, widget, pos, button, modifiers);
}

void move(QWidget* widget, QPoint pos) { mouse(QTest::MouseMove, widget, pos, Qt::NoButton, {}); }

void click(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  mouse(QTest::MouseClick, widget, pos, button, modifiers);
}

void doubleClick(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  mouse(QTest::MouseDClick, widget, pos, button, {});
}

// QPoint() gives no pixel delta, only the angle. The flush delivers the event before this returns.
void wheel(QWidget* widget, QPoint pos, QPoint angle, Qt::KeyboardModifiers modifiers) {
  const Target target = targetOf(widget, pos);
  if (!target.window) return;
  QWindowSystemInterface::handleWheelEvent(target.window, target.at, target.window->mapToGlobal(target.at), QPoint(),
                                           angle, modifiers);
  QWindowSystemInterface::flushWindowSystemEvents();
}

// From (0, 0) to (40, 20) the moves land on (10, 5), (20, 10), (30, 15) and (40, 20), so the
// release point was already reached by the last move.
void drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button) {
  press(widget, from, button);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) move(widget, from + (to - from) * i / kSteps);
  release(widget, to, button);
}

// The point is worked out even for a null item so that its failure is reported; the click itself
// is sent only for a real item.
void click(QTreeWidget* tree, QTreeWidgetItem* item, Qt::MouseButton button) {
  const QPoint at = itemPoint(tree, item);
  if (item) click(tree->viewport(), at, button);
}

void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
  const QPoint at = itemPoint(tree, item);
  if (item) doubleClick(tree->viewport(), at);
}

void click(QListWidget* list, QListWidgetItem* item, Qt::MouseButton button) {
  const QPoint at = itemPoint(list, item);
  if (item) click(list->viewport(), at, button);
}

void doubleClick(QListWidget* list, QListWidgetItem* item) {
  const QPoint at = itemPoint(list, item);
  if (item) doubleClick(list->viewport(), at);
}

// A null button fails both casts, so it takes the plain branch, and targetOf reports it.
void click(QAbstractButton* button) {
  // A check box or radio button takes a click on its box or its text, not anywhere on its row:
  // aim at the box where the style draws it.
  QStyle::SubElement box = QStyle::SE_CustomBase;
  if (qobject_cast<QCheckBox*>(button)) box = QStyle::SE_CheckBoxIndicator;
  if (qobject_cast<QRadioButton*>(button)) box = QStyle::SE_RadioButtonIndicator;
  if (!button || box == QStyle::SE_CustomBase) {
    click(static_cast<QWidget*>(button), QPoint());
    return;
  }
  QStyleOptionButton option;
  option.initFrom(button);
  click(static_cast<QWidget*>(button), button->style()->subElementRect(box, &option, button).center());
}

// The option is filled the way the bar fills it to paint itself, since the style places the
// arrows, groove and handle from range, position and page step.
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
  // The option the bar paints itself with, so the part is where the style draws it.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The step is checked before the bar, so an unsupported step fails even when the bar is null.
void clickScrollBar(QScrollBar* bar, QAbstractSlider::SliderAction step) {
  QStyle::SubControl part = QStyle::SC_None;
  switch (step) {
    case QAbstractSlider::SliderSingleStepAdd: part = QStyle::SC_ScrollBarAddLine; break;
    case QAbstractSlider::SliderSingleStepSub: part = QStyle::SC_ScrollBarSubLine; break;
    case QAbstractSlider::SliderPageStepAdd: part = QStyle::SC_ScrollBarAddPage; break;
    case QAbstractSlider::SliderPageStepSub: part = QStyle::SC_ScrollBarSubPage; break;
    default: ADD_FAILURE() << "a scroll bar has no part to click for step " << step; return;
  }
  if (!bar) {
    ADD_FAILURE() << "no scroll bar";
    return;
  }
  const QRect rect = scrollBarPart(bar, part);
  if (rect.isEmpty()) {
    ADD_FAILURE() << "the scroll bar shows no such part";
    return;
  }
  click(bar, rect.center());
}

void clickTab(QTabBar* bar, int index, Qt::MouseButton button) {
  if (!bar || index < 0 || index >= bar->count()) {
    ADD_FAILURE() << "no tab " << index;
    return;
  }
  click(bar, bar->tabRect(index).center(), button);
}

// actionGeometry gives an invalid rectangle for an action the menu does not hold.
void clickMenuItem(QMenu* menu, QAction* action) {
  if (!menu || !action) {
    ADD_FAILURE() << "no menu or no entry to click";
    return;
  }
  const QRect rect = menu->actionGeometry(action);
  if (!rect.isValid() || !action->isEnabled()) {
    // A greyed entry takes no click and the menu would stay open, holding up the test.
    ADD_FAILURE() << "the menu has no entry that can be clicked: " << action->text().toStdString();
    menu->close();
    return;
  }
  click(menu, rect.center());
}

namespace {

// The menus from `menu` down to the one that holds `action`, empty when none does.
std::vector<QMenu*> pathTo(QMenu* menu, QAction* action) {
  // Depth first in entry order: the first sub-menu that leads to `action` wins, and the returned
  // path starts with `menu`.
  if (!menu) return {};
  if (menu->actions().contains(action)) return {menu};
  for (QAction* entry : menu->actions()) {
    std::vector<QMenu*> below = pathTo(entry->menu(), action);
    if (below.empty()) continue;
    below.insert(below.begin(), menu);
    return below;
  }
  return {};
}

}  // namespace

// For a path [File, Recent], this clicks the File title, then the Recent entry in File, then the
// action in Recent. It stops at the first menu on the path that is not shown.
void clickMenuBarItem(QMenuBar* bar, QAction* action) {
  if (!bar || !action) {
    ADD_FAILURE() << "no menu bar or no entry to click";
    return;
  }
  for (QAction* title : bar->actions()) {
    const std::vector<QMenu*> path = pathTo(title->menu(), action);
    if (path.empty()) continue;
    click(bar, bar->actionGeometry(title).center());
    for (size_t i = 0; i < path.size(); ++i) {
      if (!path[i]->isVisible()) {
        ADD_FAILURE() << "the menu " << path[i]->title().toStdString() << " did not open";
        return;
      }
      clickMenuItem(path[i], i + 1 < path.size() ? path[i + 1]->menuAction() : action);
    }
    return;
  }
  ADD_FAILURE() << "no menu of the bar holds " << action->text().toStdString();
}

// With entry 1 current and index 4, three Down keys are sent; with index 0, one Up key.
void choose(QComboBox* box, int index) {
  if (!box || index < 0 || index >= box->count()) {
    ADD_FAILURE() << "no entry " << index << " to choose";
    return;
  }
  const int steps = index - box->currentIndex();
  for (int i = 0; i < std::abs(steps); ++i) key(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
  if (box->currentIndex() != index) ADD_FAILURE() << "the arrow keys did not reach entry " << index;
}

void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  focus(widget);
  const Target target = targetOf(widget, {});
  if (target.window) QTest::keyClick(target.window, key, modifiers);
}

// A character beyond 16 bits, stored as a high and low surrogate, goes out as one event with
// Key_unknown and a two-unit text.
void type(QWidget* widget, const QString& text) {
  focus(widget);
  const Target target = targetOf(widget, {});
  if (!target.window) return;
  // One key a character: the two halves of a character past the 16-bit range come as one.
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString typed(text[i]);
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) typed += text[++i];
    const Qt::Key key = typed.size() == 1 ? keyOf(typed[0]) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, target.window, key, typed, Qt::NoModifier);
  }
}

// Ctrl+A selects everything first. An empty `text` sends Delete, because typing nothing would
// leave the old text selected.
void retype(QWidget* widget, const QString& text) {
  key(widget, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    key(widget, Qt::Key_Delete);
  else
    type(widget, text);
}

// The close event is delivered synchronously, and processEvents then runs whatever the close
// posted.
void closeWindow(QWidget* widget) {
  const Target target = targetOf(widget, {});
  if (!target.window) return;
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(target.window);
  QApplication::processEvents();
}

// Timers are picked out by an interval equal to the double-click time, so any other timer of the
// receiver with that interval fires as well. Each one gets a timer event at once without waiting
// out the time.
void letDoubleClickTimePass(QObject* receiver) {
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  for (const QAbstractEventDispatcher::TimerInfo& timer :
       QAbstractEventDispatcher::instance()->registeredTimers(receiver))
    if (timer.interval == interval) {
      QTimerEvent due(timer.timerId);
      QCoreApplication::sendEvent(receiver, &due);
    }
  QApplication::processEvents();
}

void applicationState(Qt::ApplicationState state) {
  QWindowSystemInterface::handleApplicationStateChanged(state);
  QWindowSystemInterface::flushWindowSystemEvents();
}

// A drag over the window comes first; a drop is sent only if the drag was accepted. Returns false
// when the target is missing, refuses the drag, or refuses the drop.
bool drop(QWidget* widget, QPoint pos, const QMimeData& data, Qt::DropAction action) {
  const Target target = targetOf(widget, pos);
  if (!target.window) return false;
  const QPlatformDragQtResponse over = QWindowSystemInterface::handleDrag(
      target.window, &data, target.at, action, Qt::LeftButton, Qt::NoModifier);
  if (!over.isAccepted()) {
    // A drag that leaves without dropping, so the target forgets it.
    QWindowSystemInterface::handleDrag(target.window, nullptr, QPoint(), action, Qt::NoButton, Qt::NoModifier);
    QApplication::processEvents();
    return false;
  }
  const QPlatformDropQtResponse dropped = QWindowSystemInterface::handleDrop(
      target.window, &data, target.at, action, Qt::LeftButton, Qt::NoModifier);
  QApplication::processEvents();
  return dropped.isAccepted();
}

// Null when the active pop-up is not a menu or is not visible.
QMenu* openPopup() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->isVisible() ? menu : nullptr;
}

// Null until the answer has run.
QWidget* Answer::window() const { return pending_->window; }

void Answer::withdraw() const { stopWaiting(pending_); }

Answer whenModalOpens(std::function<void(QWidget*)> act, const char* file, int line) {
  return whenOpens("an answer to a modal window, scheduled at " + placeOf(file, line),
                   [] { return QApplication::activeModalWidget(); }, std::move(act));
}

Answer whenPopupOpens(std::function<void(QMenu*)> act, const char* file, int line) {
  return whenOpens("an answer to a pop-up menu, scheduled at " + placeOf(file, line),
                   [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                   [act = std::move(act)](QWidget* popup) { act(static_cast<QMenu*>(popup)); });
}

namespace {

// Runs `act` on `window`, then closes it if `act` left it open.
template <class Window>
void answerAndClose(Window* window, const std::function<void(Window*)>& act) {
  // Guarded because `act` may close or delete the window; close is called only when it is still
  // there and shown.
  QPointer<Window> shown(window);
  if (act) act(window);
  if (shown && shown->isVisible()) shown->close();
}

}  // namespace

// The timer fires inside the modal loop that `open` starts. Withdrawing afterwards removes an
// answer that never ran and changes nothing for one that did.
QWidget* whenModalOpens(const std::function<void()>& open, std::function<void(QWidget*)> act,
                        const char* file, int line) {
  const Answer answer = whenModalOpens(
      [act = std::move(act)](QWidget* window) { answerAndClose(window, act); }, file, line);
  open();
  answer.withdraw();
  return answer.window();
}

// `act` is captured by reference because the answer only runs during `open()` and is withdrawn
// right after.
QMenu* whenPopupOpens(const std::function<void()>& open, std::function<void(QMenu*)> act,
                      const char* file, int line) {
  const Answer answer =
      whenPopupOpens([&act](QMenu* menu) { answerAndClose(menu, act); }, file, line);
  open();
  answer.withdraw();
  // A menu shown by popup() rather than exec() leaves `open` without a nested loop, so the timer
  // never ran, and the menu is answered here instead.
  if (answer.window()) return static_cast<QMenu*>(answer.window());
  QMenu* shown = openPopup();
  if (shown) answerAndClose(shown, act);
  return shown;
}

// stopWaiting removes the front entry each turn, so the loop ends once every answer has been
// reported.
void endUnusedAnswers() {
  while (!waiting().empty()) {
    const std::shared_ptr<PendingAnswer> pending = waiting().front();
    stopWaiting(pending);
    ADD_FAILURE() << pending->what << ", was never used: no such window opened";
  }
}

namespace {

// The shown menu bar that holds `action`, as its own entry or in a drop-down at any depth.
QMenuBar* shownBarHolding(QAction* action) {
  // An action held in a menu leads to that menu's own menuAction, which is followed up to the bar
  // at any depth. A menu whose own entry is this action is skipped.
  for (QObject* owner : action->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(owner); bar && bar->isVisible()) return bar;
    if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->menuAction() != action)
      if (QMenuBar* bar = shownBarHolding(menu->menuAction())) return bar;
  }
  return nullptr;
}

}  // namespace

// Tried in order: the open pop-up, then a shown tool bar, then a shown menu bar. An entry on the
// bar itself is clicked directly; one in a drop-down goes through clickMenuBarItem.
void choose(QAction* action) {
  if (!action) {
    ADD_FAILURE() << "no command to choose";
    return;
  }
  if (QMenu* open = openPopup(); open && open->actions().contains(action)) {
    clickMenuItem(open, action);
    return;
  }
  for (QObject* owner : action->associatedObjects())
    if (auto* bar = qobject_cast<QToolBar*>(owner); bar && bar->isVisible()) {
      click(bar->widgetForAction(action));
      return;
    }
  if (QMenuBar* bar = shownBarHolding(action)) {
    if (bar->actions().contains(action))
      click(bar, bar->actionGeometry(action).center());
    else
      clickMenuBarItem(bar, action);
    return;
  }
  ADD_FAILURE() << "no open pop-up, shown tool bar or menu bar holds " << action->text().toStdString();
}

}  // namespace zelvo::test::input
