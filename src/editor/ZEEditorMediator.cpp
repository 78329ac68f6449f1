/*
 * Maps an editor code to one of the windows held by the registered window set, hands that window
 * the game API, tree designer and icon source it uses, and then shows it modally in a local event
 * loop. OpenEditor is the entry point. It ignores codes past kLastCode, routes kTestPlay to
 * StartTestPlay, and refuses every code except 11 and 12 while no API is set. The window set must
 * be registered through setWindows first; until then, or after it is cleared again, no window
 * opens. StartTestPlay looks for the player in the game base folder and starts it through a
 * launcher that callers can replace.
 */
#include "editor/ZEEditorMediator.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <system_error>

#include "editor/MapChipSetEditorForm.h"
#include "editor/MapEditorForm.h"
#include "editor/MoveTypeView.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEAttributeView.h"
#include "editor/ZECharaView.h"
#include "editor/ZECollisionView.h"
#include "editor/ZEConditionDetailView.h"
#include "editor/ZEConditionView.h"
#include "editor/ZEDAnimeView.h"
#include "editor/ZEEditorWindows.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEFView.h"
#include "editor/ZEGrossaryEditor.h"
#include "editor/ZEJobView.h"
#include "editor/ZEMaterialView.h"
#include "editor/ZEPartyView.h"
#include "editor/ZEStatusView.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/GamePath.h"
#include "platform/gui/MessageBox.h"

namespace zelvo {

namespace {

// Ends a local event loop when its window is hidden or goes.
class HideWatcher final : public QObject {
 public:
  // Filters the window's events from construction on. ShowModal keeps both the loop and the
  // watcher on its stack, so the loop outlives the watcher.
  HideWatcher(QWidget& window, QEventLoop& loop) : loop_(loop) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Close counts as well as Hide, so the loop also ends for a window that is closed. Returning
    // false lets the window still handle the event itself.
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

// The default launcher passes no arguments and returns QProcess's report of whether the process
// started.
bool startDetached(const QString& program, const QString& workingFolder) {
  return QProcess::startDetached(program, {}, workingFolder);
}

// Shown as a warning whenever an editor or a test play needs the game API and none is set.
const char* kNoGameOpen = "開いているゲームがありません";

}  // namespace

// The launcher starts detached by default; setLauncher can replace it.
TZEEditorMediator::TZEEditorMediator(IconSource icons) : icons_(std::move(icons)), launcher_(startDetached) {}

bool TZEEditorMediator::ShowModal(QWidget& window) {
  // A visible window is left alone and reported as false, so a nested request never runs a second
  // loop for it.
  if (window.isVisible()) return false;
  // A dialog's exec already runs its own modal loop, so the modality and watcher setup below is
  // skipped for dialogs.
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->exec();
    return true;
  }
  // The window may be deleted while the loop runs; the QPointer lets the restore step notice that.
  QPointer<QWidget> guard(&window);
  // The old modality is saved so that a window made application-modal here gets its own setting
  // back afterwards.
  const Qt::WindowModality modality = window.windowModality();
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(window, loop);
  window.show();
  // If show left the window hidden, no Hide event would ever arrive to end the loop, so the loop
  // is not started.
  if (window.isVisible()) loop.exec();
  if (guard) guard->setWindowModality(modality);
  return true;
}

// Only the listed codes have a window. Every other code, for example 7, gives nullptr, and
// OpenEditor then does nothing.
QWidget* TZEEditorMediator::WindowFor(uint32_t code, TZEEditorWindows& w) const {
  switch (code) {
    case 1: return w.mapEditor.get();
    case 2: return w.eventEditorView.get();
    case 3: return w.charaView.get();
    case 6: return w.animeEditorView.get();
    case 8: return w.dAnimeView.get();
    case 9: return w.collisionView.get();
    case 11: return w.statusView.get();
    case 12: return w.folderView.get();
    case 18: return w.materialView.get();
    case 19: return w.partyView.get();
    case 21: return w.jobView.get();
    case 22: return w.moveTypeView.get();
    case 24: return w.attributeView.get();
    case 25: return w.conditionView.get();
    case 26: return w.grossaryEditor.get();
    case 32: return w.chipSetEditor.get();
    default: return nullptr;
  }
}

// Runs just before each showing, so a window always gets the current API and designer. Codes 11
// and 12 receive nothing here, and they are the only codes OpenEditor lets open without a game.
void TZEEditorMediator::HandOver(uint32_t code, TZEEditorWindows& w) {
  switch (code) {
    case 1: w.mapEditor->setZMLZelvoAPI(api_); break;
    case 2:
      w.eventEditorView->SetIconSource(icons_);
      w.eventEditorView->setZMLZelvoAPI(api_);
      w.eventEditorView->SetTreeDesigner(designer_);
      break;
    case 3:
      w.charaView->setImageList(icons_);
      w.charaView->setEditorMediator(this);
      w.charaView->setTreeDesigner(designer_);
      break;
    case 6: w.animeEditorView->setZMLZelvoAPI(api_); break;
    case 8:
      w.dAnimeView->setZMLZelvoAPI(api_);
      w.dAnimeView->setTreeDesigner(designer_);
      w.dAnimeView->setImageList(icons_);
      break;
    case 9:
      w.collisionView->setImageList(icons_);
      w.collisionView->setZMLZelvoAPI(api_);
      w.collisionView->setTreeDesigner(designer_);
      break;
    case 18:
      w.materialView->setImageList(icons_);
      w.materialView->setTreeDesigner(designer_);
      w.materialView->setZMLZelvoAPI(api_);
      // Dereferences api_; this relies on OpenEditor having refused code 18 while no API is set.
      w.materialView->setMaterialRoot(api_->GetMaterialRoot());
      break;
    case 19:
      w.partyView->setImageList(icons_);
      w.partyView->setTreeDesigner(designer_);
      break;
    case 21:
      w.jobView->setImageList(icons_);
      w.jobView->setTreeDesigner(designer_);
      break;
    // This view takes a raw pointer and so shares no ownership of the API.
    case 22: w.moveTypeView->setZMLZelvoAPI(api_.get()); break;
    case 24:
      w.attributeView->setImageList(icons_);
      w.attributeView->setTreeDesigner(designer_);
      break;
    case 25:
      w.conditionView->setImageList(icons_);
      w.conditionView->setTreeDesigner(designer_);
      // The lambda captures this, so the mediator must stay alive for as long as the condition
      // view may open a detail.
      w.conditionView->setDetailOpener(
          [this](const std::shared_ptr<IZelvoConditionModel>& condition) { OpenConditionDetail(condition); });
      break;
    case 26: w.grossaryEditor->setZMLZelvoAPI(api_); break;
    case 32: w.chipSetEditor->setZMLZelvoAPI(api_); break;
    default: break;
  }
}

// The range check and the test-play branch come before the window set is needed, so a test play
// works even with no windows registered.
void TZEEditorMediator::OpenEditor(uint32_t code) {
  if (code > kLastCode) return;
  if (code == kTestPlay) {
    StartTestPlay();
    return;
  }
  TZEEditorWindows* w = windows_;
  if (!w) return;
  QWidget* window = WindowFor(code, *w);
  // An unknown code, or a window that is already showing, stops here, before any hand-over could
  // change a window in use.
  if (!window || window->isVisible()) return;
  // Example: with no game open, code 11 goes on to the hand-over and opens, while code 1 shows the
  // warning instead.
  if (!api_ && code != 11 && code != 12) {
    ShowMessage(kNoGameOpen, "ZelvoEditor", MessageKind::Warning);
    return;
  }
  HandOver(code, *w);
  ShowModal(*window);
}

// Nothing happens without a condition, without a window set or a detail view, or while the detail
// view is already showing.
void TZEEditorMediator::OpenConditionDetail(const std::shared_ptr<IZelvoConditionModel>& condition) {
  if (!condition) return;
  TZEEditorWindows* w = windows_;
  if (!w || !w->conditionDetailView || w->conditionDetailView->isVisible()) return;
  w->conditionDetailView->setCondition(condition);
  w->conditionDetailView->setTreeDesigner(designer_);
  ShowModal(*w->conditionDetailView);
}

void TZEEditorMediator::StartTestPlay() {
  if (!api_) {
    ShowMessage(kNoGameOpen, "ZelvoEditor", MessageKind::Warning);
    return;
  }
  // The player is looked up in the game base folder, which also becomes its working folder.
  const std::filesystem::path folder = GameBaseDirNative();
  const std::optional<std::filesystem::path> player = GamePath::find(folder, kPlayerProgram);
  std::error_code ec;
  // A missing file, a path that is not a regular file, and a failed file check (reported in ec,
  // not thrown) all end in the same warning.
  if (!player || !std::filesystem::is_regular_file(*player, ec)) {
    ShowMessage(std::string("エディタと同じフォルダに") + kPlayerProgram + "が必要です", "ZelvoEditor",
                MessageKind::Warning);
    return;
  }
  // Only a failed start is reported; the editor neither saves first nor waits for the player.
  if (!launcher_(QString::fromStdString(player->string()), QString::fromStdString(folder.string())))
    ShowMessage(std::string(kPlayerProgram) + "を起動できませんでした", "ZelvoEditor", MessageKind::Warning);
}

}  // namespace zelvo
