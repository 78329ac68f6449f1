/*
 * Builds the player's layers once and then runs it frame by frame. FormCreate loads the control
 * API, sound, graphics, view API and message queue, then the five state controls, starting in the
 * start state with the field as fallback. Each idle call the pacer lets through posts a frame
 * tick, dispatches the queue to the current control and switches control by the code the dispatch
 * leaves. Input becomes message codes through KeyMap, and the key-up codes of held keys are
 * remembered so a lost focus can release them. TZelvoFormWindow drives all of it from a
 * single-shot Qt timer re-armed after each frame.
 */
#include "player/ZelvoForm.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/core/GamePath.h"
#include "platform/core/UnfinishedSave.h"
#include "platform/gui/MessageBox.h"
#include "player/GameFolderChoice.h"
#include "player/ZCZelvoAPIImpl.h"
#include "player/ZLZelvoAPIImpl.h"
#include "player/ZelvoMessageCodes.h"
#include "player/ZelvoStateControls.h"

namespace zelvo {

// A choice with no path never holds a game.
bool HoldsAGame(const GameFolderChoice& choice) {
  if (!choice.path) return false;
  std::error_code ec;
  for (const char* part : {"Data", "Maps"}) {
    const std::optional<std::filesystem::path> folder = GamePath::find(*choice.path, part);
    // The error_code form of is_directory makes an unreadable folder count as absent instead of
    // throwing; "Data" is tried before "Maps".
    if (folder && std::filesystem::is_directory(*folder, ec)) return true;
  }
  return false;
}

std::string NoGameText(const GameFolderChoice& choice) {
  // When no path was resolved, the chosen folder is shown instead, converted from CP932, so the
  // message still names where the game was looked for.
  return std::string(kNoGameText) + "\n" + (choice.path ? choice.path->string() : Cp932::toUtf8(choice.folder));
}

TZelvoForm::TZelvoForm(d3d9::ID3D9Window& window, Clock& clock)
    : pacer_(clock), pelmora_(&window) {
  pelmora_.SetDebugOption(pmoHaltOnError);
}

TZelvoForm::~TZelvoForm() {
  // Resets in a fixed order instead of the reverse declaration order the members would otherwise
  // go in: view API and queue first, then the state pointers and the controls.
  viewAPI_.reset();
  message_.reset();
  end_.reset();
  default_.reset();
  current_.reset();
  field_.reset();
  start_.reset();
  event_.reset();
  command_.reset();
}

// Any exception from build, standard or not, becomes a reported failure, which closes the form
// with exit code 1 before false is answered.
bool TZelvoForm::FormCreate(const std::filesystem::path& gameBaseDir) {
  try {
    build(gameBaseDir);
    return true;
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("unknown error");
  }
  return false;
}

void TZelvoForm::build(const std::filesystem::path& gameBaseDir) {
  // The base folder and the global GameFolder are set before any control is built, since the start
  // and field controls join GameBaseDir and GameFolder into their file paths.
  pelmora_.Loaded();
  SetGameBaseDirNative(gameBaseDir);
  const GameFolderChoice choice = ChooseGameFolder(gameBaseDir);
  GameFolder = choice.folder;
  gameFolder_ = GameFolder;
  // Thrown before anything is loaded, so a folder without Data or Maps reaches fail with the
  // folder named.
  if (!HoldsAGame(choice)) throw EZelvoError(NoGameText(choice));
  // A save cut off in the game is finished before a file of it is read; where that cannot be
  // done the game is not played, never half of it.
  SettleGameFolder(*choice.path, GameFolderUse::Read);

  // Load runs before the view API and the queue that take this control API.
  auto control = std::make_shared<TZCZelvoAPI>();
  controlAPI_ = control;
  control->Load();
  sound_ = std::make_shared<TBLSoundPlayer>(directX_);
  graphics_ = std::make_shared<TBLGraphicsInterface>(pelmora_);
  viewAPI_ = std::make_shared<TZLZelvoAPI>(graphics_, control.get(), sound_);
  message_ = std::make_shared<TZelvoMessage>(viewAPI_, control);

  // Each control reads the view and control APIs from the queue in its constructor, so the queue
  // must exist first; the field control also loads the map tree and places the party here.
  field_ = std::make_shared<TZelvoFieldControl>(*message_);
  start_ = std::make_shared<TZelvoStartControl>(*message_);
  event_ = std::make_shared<TZelvoEventControl>(*message_);
  command_ = std::make_shared<TZCCommandControl>(*message_);
  end_ = std::make_shared<TZelvoEndControl>(*message_);
  // Play begins on the splash; default_ is where ApplicationIdle falls back when current_ is
  // empty.
  current_ = start_;
  default_ = field_;
}

void TZelvoForm::fail(const std::string& why) {
  // The same display text goes to stderr, to the message box and to Failure().
  failure_ = DisplayText(why);
  std::fprintf(stderr, "RunZelvo3: %s\n", failure_.c_str());
  ShowMessage(failure_, kCaption, MessageKind::Error);
  exitCode_ = 1;
  closed_ = true;
}

bool TZelvoForm::ApplicationIdle() {
  // A closed form never runs a frame, and frames_ counts only the frames the pacer let through.
  if (closed_ || !pacer_.TryStartFrame()) return false;
  ++frames_;
  // A frame with no current state is spent choosing the default one and dispatches nothing.
  if (!current_) {
    current_ = default_;
    return true;
  }
  if (!message_) return true;
  // The tick is queued behind any input already posted; the code the dispatch leaves is the
  // current control's answer.
  message_->PostMessage(msg::kFrameTick, msg::kPlayerSender);
  actOn(message_->Dispatch(current_));
  return true;
}

// Codes other than the five transitions leave the state as it is.
void TZelvoForm::actOn(uint32_t answer) {
  switch (answer) {
    case msg::kQuit: closed_ = true; break;
    case msg::kToField: current_ = field_; break;
    case msg::kToEnd: current_ = end_; break;
    case msg::kToEvent: current_ = event_; break;
    case msg::kToCommand: current_ = command_; break;
    default: break;
  }
}

void TZelvoForm::PostInput(const InputEvent& event) {
  // For a key-down, or a key-up that is not an auto-repeat, the matching key-up code is found by
  // rewriting the event as a plain key-up; auto-repeated key-ups are skipped, so a key the system
  // repeats stays listed.
  const bool isKey = event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp;
  if (isKey && !(event.kind == InputEvent::Kind::KeyUp && event.autoRepeat)) {
    InputEvent up = event;
    up.kind = InputEvent::Kind::KeyUp;
    up.autoRepeat = false;
    if (auto upCode = KeyMap::MessageFor(up)) {
      auto held = std::find(heldKeyUps_.begin(), heldKeyUps_.end(), *upCode);
      // A key already listed is not added again, and its key-up removes it. Example: D down, X
      // down, D up leaves only X's key-up code.
      if (event.kind == InputEvent::Kind::KeyDown && held == heldKeyUps_.end()) heldKeyUps_.push_back(*upCode);
      if (event.kind == InputEvent::Kind::KeyUp && held != heldKeyUps_.end()) heldKeyUps_.erase(held);
    }
  }
  // The event itself is posted whether or not it was tracked.
  if (auto code = KeyMap::MessageFor(event)) PostCode(*code);
}

void TZelvoForm::ReleaseHeldKeys() {
  std::vector<uint32_t> held;
  // Swapped out first, so the list is empty while the codes are posted and stays empty afterwards.
  held.swap(heldKeyUps_);
  for (uint32_t code : held) PostCode(code);
}

void TZelvoForm::PostCode(uint32_t code) {
  // Before FormCreate succeeds there is no queue and codes are dropped.
  if (message_) message_->PostMessage(code, msg::kPlayerSender);
}

void TZelvoForm::SetPump(TZelvoMessage::Pump pump) {
  if (message_) message_->SetPump(std::move(pump));
}

TZelvoForm::State TZelvoForm::CurrentState() const {
  // Compares pointers, so the answer names which of the shared controls is current.
  if (!current_) return State::None;
  if (current_ == start_) return State::Start;
  if (current_ == field_) return State::Field;
  if (current_ == event_) return State::Event;
  if (current_ == command_) return State::Command;
  if (current_ == end_) return State::End;
  return State::None;
}

TZelvoFormWindow::TZelvoFormWindow(Clock& clock) : form_(*this, clock) {
  setWindowTitle(TZelvoForm::kCaption);
  setFixedSize(TZelvoForm::kClientWidth, TZelvoForm::kClientHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Centres the client area on the primary screen's available area; without a screen the window
  // keeps the place Qt gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(TZelvoForm::kClientWidth / 2, TZelvoForm::kClientHeight / 2));
  }
  // Single-shot, so each frame re-arms it with the pacer's fresh wait instead of a fixed interval.
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

bool TZelvoFormWindow::Start(const std::filesystem::path& gameBaseDir) {
  if (!form_.FormCreate(gameBaseDir)) return false;
  // The pump lets Qt handle events while a control is still inside a message, and answers false
  // once the form is closed.
  form_.SetPump([this] {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !form_.IsClosed();
  });
  // The first frame is scheduled only after a successful creation; a failed one leaves the timer
  // idle.
  schedule();
  return true;
}

void TZelvoFormWindow::tick() {
  form_.ApplicationIdle();
  // A form closed by a quit answer or by Close closes the window instead of re-arming the timer.
  if (form_.IsClosed()) {
    close();
    return;
  }
  schedule();
}

void TZelvoFormWindow::schedule() { timer_.start(static_cast<int>(form_.MillisecondsUntilNextFrame())); }

void TZelvoFormWindow::post(const QEvent& event) {
  // Events KeyMap cannot describe are dropped.
  if (auto input = KeyMap::Describe(event)) form_.PostInput(*input);
}

void TZelvoFormWindow::keyPressEvent(QKeyEvent* event) { post(*event); }
void TZelvoFormWindow::keyReleaseEvent(QKeyEvent* event) { post(*event); }
void TZelvoFormWindow::mousePressEvent(QMouseEvent* event) { post(*event); }
void TZelvoFormWindow::mouseDoubleClickEvent(QMouseEvent* event) { post(*event); }
void TZelvoFormWindow::mouseReleaseEvent(QMouseEvent* event) { post(*event); }

void TZelvoFormWindow::focusOutEvent(QFocusEvent* event) {
  // The held keys' key-ups are posted before the base handler runs, so the game sees them
  // released.
  form_.ReleaseHeldKeys();
  D3D9Presenter::focusOutEvent(event);
}

void TZelvoFormWindow::closeEvent(QCloseEvent* event) {
  // Marks the form closed so the pump answers false, and stops the timer so no tick runs after the
  // window is gone.
  form_.Close();
  timer_.stop();
  event->accept();
}

}  // namespace zelvo
