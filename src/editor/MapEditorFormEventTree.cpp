// The map editor window: the event tree of the event page (the map's own events first, then the
// shared packages), its pop-up, and events dragged from it onto the canvas.

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>

#include "editor/MapEditorForm.h"
#include "editor/QonScrollBox.h"
#include "editor/ZEEditorIcons.h"
#include "editor/ZEEditorMediator.h"
#include "editor/ZEEventEditorView.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageIDList.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoMapModel.h"
#include "platform/core/GameGeometry.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Text.h"

namespace zelvo {
namespace {

// A drop position on the scroll box as a content pixel of its picture.
QPoint contentPoint(const TQonScrollBox& box, QPoint at) { return box.PicturePoint(at); }

}  // namespace

// Builds the event tree's pop-up, its double-click and the canvas's drag handlers. It uses
// eventTreeView_ and mapScroll_ directly, so both must already exist.
void TMapEditorForm::makeEventTreeActions() {
  eventTreePopup_ = new QMenu(this);
  // The tree is refreshed after the edit whatever EditEvent returns.
  treeEditEvent_ = eventTreePopup_->addAction(Text::u("イベントの編集(&E)"), this, [this] {
    if (auto event = SelectedEvent()) {
      EditEvent(event);
      RefreshEventTree();
    }
  });
  treeDeleteEvent_ = eventTreePopup_->addAction(Text::u("イベントの削除(&D)"), this, [this] { DeleteTreeEvent(); });
  usePackage_ = eventTreePopup_->addAction(Text::u("このパッケージを使用する(&A)"), this, [this] { SetPackageUse(true); });
  stopPackage_ = eventTreePopup_->addAction(Text::u("このパッケージの使用を中止する(&D)"), this, [this] { SetPackageUse(false); });
  eventTreeView_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The enabled states are worked out just before each pop-up, from the tree's current selection
  // rather than from the item under the click point.
  connect(eventTreeView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateEventTreePopup();
    eventTreePopup_->popup(eventTreeView_->viewport()->mapToGlobal(at));
  });
  connect(eventTreeView_, &QTreeWidget::itemDoubleClicked, this, [this] { EventTreeDoubleClick(); });
  // Neither handler reads the mime data: the dragged event is always taken from the event tree's
  // selection.
  mapScroll_->OnDragOver = [this](const QMimeData*, QPoint at, bool& accept) { accept = AcceptEventDrop(at); };
  mapScroll_->OnDragDrop = [this](const QMimeData*, QPoint at) { DropEvent(at); };
}

std::shared_ptr<IZelvoEventModel> TMapEditorForm::SelectedEvent() const {
  // nullptr when nothing is selected or the selected node holds something other than an event,
  // such as a package.
  IZETreeNode* node = events_->GetSelected();
  return node ? node->GetData().As<IZelvoEventModel>() : nullptr;
}

// The package node selected, or the package of the event selected.
std::shared_ptr<IZelvoEventPackageModel> TMapEditorForm::SelectedPackage() const {
  IZETreeNode* node = events_->GetSelected();
  // An event node's parent is taken as its package. nullptr results when the node reached holds no
  // package.
  if (node && node->GetData().As<IZelvoEventModel>()) node = node->GetParent();
  return node ? node->GetData().As<IZelvoEventPackageModel>() : nullptr;
}

bool TMapEditorForm::PackageUsed(const IZelvoEventPackageModel& package) const {
  // A linear scan of the open map's package ID list, matching by ID. It is false when no map is
  // open or the map has no list.
  auto map = engine_->GetCurrentMap();
  auto ids = map ? map->GetEventPackageIDList() : nullptr;
  for (int32_t i = 0; ids && i < ids->GetCount(); ++i)
    if (ids->GetID(i) == package.GetID()) return true;
  return false;
}

void TMapEditorForm::UpdateEventTreePopup() {
  auto map = engine_->GetCurrentMap();
  const bool event = SelectedEvent() != nullptr;
  // The package is only looked up when no event is selected, so an event node enables just edit
  // and delete. For a shared package not in the list, only "use" is enabled.
  auto package = event ? nullptr : SelectedPackage();
  // The map's own package is always in use; only shared ones are switched.
  const bool shared = package && map && package != map->GetLocalEventPackage();
  treeEditEvent_->setEnabled(event);
  treeDeleteEvent_->setEnabled(event);
  usePackage_->setEnabled(shared && !PackageUsed(*package));
  stopPackage_->setEnabled(shared && PackageUsed(*package));
}

void TMapEditorForm::EventTreeDoubleClick() {
  if (auto event = SelectedEvent()) {
    EditEvent(event);
    RefreshEventTree();
    return;
  }
  auto package = SelectedPackage();
  auto map = engine_->GetCurrentMap();
  // The map's own package, or no selection, makes a double-click do nothing.
  if (package && map && package != map->GetLocalEventPackage()) SetPackageUse(!PackageUsed(*package));
}

void TMapEditorForm::SetPackageUse(bool use) {
  auto package = SelectedPackage();
  auto map = engine_->GetCurrentMap();
  // Asking for the state already in force changes nothing. This keeps the ID list free of
  // duplicates and leaves the map unmarked.
  if (!package || !map || package == map->GetLocalEventPackage() || PackageUsed(*package) == use) return;
  // A package is added as an object but removed by its ID.
  if (use) map->GetEventPackageIDList()->Add(package);
  else map->GetEventPackageIDList()->RemoveID(package->GetID());
  MarkModified(engine_->GetMap().get());
}

void TMapEditorForm::DeleteTreeEvent() {
  auto event = SelectedEvent();
  auto package = SelectedPackage();
  auto map = engine_->GetCurrentMap();
  if (!event || !package || !map) return;
  // Only events of the map's own package are deleted here. Shared ones are refused with a warning.
  if (package != map->GetLocalEventPackage()) {
    ShowMessage("このイベントは共有イベントです。\r\n削除は共有イベントエディタから行ってください", windowTitle().toStdString(),
                MessageKind::Warning);
    return;
  }
  // The event is matched by pointer identity, and only the first match is deleted. If there is no
  // match, the tree and canvas are still refreshed.
  for (int32_t i = 0; i < package->GetCount(); ++i)
    if (package->GetItem(i) == event) {
      package->Delete(i);
      break;
    }
  RefreshEventTree();
  RepaintCanvas();
}

void TMapEditorForm::OpenSharedEditor() {
  std::unique_ptr<TZEEventEditorView> own;
  // A private editor is made only when no shared one was handed over. It is destroyed when this
  // method returns, and either editor is configured afresh before each modal showing.
  TZEEventEditorView* editor = sharedEditor_ ? sharedEditor_ : (own = std::make_unique<TZEEventEditorView>(this)).get();
  editor->SetIconSource(EditorIconSource());
  editor->setZMLZelvoAPI(api_);
  editor->SetTreeDesigner(&designer_);
  TZEEditorMediator::ShowModal(*editor);
  // The tree is rebuilt so it shows the packages as the editor left them.
  RefreshEventTree();
}

// Only an event of the event tree, in the event mode, onto the open map.
bool TMapEditorForm::AcceptEventDrop(QPoint at) const {
  at = contentPoint(*mapScroll_, at);
  if (engine_->GetMode() != TZEMapEditor::ModeEvent || !engine_->GetCurrentLayer() || !SelectedEvent()) return false;
  const TPoint point = SnappedPoint(at.x(), at.y());
  // The products are computed in 64 bits so that MapWidth() * kChip cannot overflow. A point
  // snapped to a negative coordinate, or to one past the map's last chip, is refused.
  return point.X >= 0 && point.Y >= 0 && int64_t(point.X) < int64_t(MapWidth()) * kChip &&
         int64_t(point.Y) < int64_t(MapHeight()) * kChip;
}

void TMapEditorForm::DropEvent(QPoint at) {
  // The drop checks the same rules as the drag-over. It converts its own copy of the point, since
  // AcceptEventDrop converted only its argument.
  if (!AcceptEventDrop(at)) return;
  at = contentPoint(*mapScroll_, at);
  auto event = SelectedEvent();
  auto package = SelectedPackage();
  auto map = engine_->GetCurrentMap();
  // A local event is placed with package ID -1. A shared one carries its package's ID.
  const bool local = !package || package == map->GetLocalEventPackage();
  PlaceEvent(SnappedPoint(at.x(), at.y()), local ? -1 : package->GetID(), event->GetID());
}

}  // namespace zelvo
