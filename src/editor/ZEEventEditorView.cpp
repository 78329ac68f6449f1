/*
 * Provides the dialog that shows event packages and events in one tree and shared order lists in
 * another, each tree under its own tool bar. Changes to the trees go through editing_. Changes to
 * the event tree are wrapped by ChangeEvents, so that its items stay editable and captions set
 * during a rebuild are not taken as user renames. Double-clicking an event or a shared list runs
 * the event editing window modally; that window is created on first use if none was set.
 * Afterwards the node's caption is read back from the model. Clicking a node shows its model ID in
 * the status bar.
 */
#include "editor/ZEEventEditorView.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "editor/ZEEventEditorView2.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoOrderModel.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Text.h"

namespace zelvo {
namespace {

// The layout reparents the tree into the box; the actions stay owned by the view.
QWidget* withToolBar(QWidget* parent, QTreeWidget* tree, std::initializer_list<QAction*> actions) {
  auto* box = new QWidget(parent);
  auto* bar = new QToolBar(box);
  for (QAction* a : actions) bar->addAction(a);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(tree);
  // Every button in view: a tool bar narrower than its buttons hides the last behind its overflow.
  box->setMinimumWidth(bar->sizeHint().width());
  return box;
}

// The Delete key on a selected shared list deletes it.
class DeleteListFilter final : public QObject {
 public:
  // Parented to the view, so it is deleted together with it.
  DeleteListFilter(TZEEventEditorView* view) : QObject(view), view_(view) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every Delete key press is consumed, even when no shared list is selected, so the tree never
    // handles Delete itself.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      IZETreeNode* node = view_->SharedOrders().GetSelected();
      // Only a node with the shared-order icon counts; any other selection makes the key do
      // nothing.
      if (node && node->GetIcon() == ZEIcon::SharedOrder) view_->DeleteSharedOrderClick();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TZEEventEditorView* view_;
};

}  // namespace

// events_ and sharedOrders_ keep references to the tree widgets, so each widget must be
// initialized before its wrapper.
TZEEventEditorView::TZEEventEditorView(QWidget* parent)
    : QDialog(parent), eventWidget_(new QTreeWidget(this)), events_(*eventWidget_), orderWidget_(new QTreeWidget(this)),
      sharedOrders_(*orderWidget_), newPackage_(new QAction(Text::u("イベントパッケージ追加"), this)),
      newEvent_(new QAction(Text::u("イベント追加"), this)), delete_(new QAction(Text::u("削除"), this)),
      newShared_(new QAction(Text::u("共有処理追加"), this)), deleteShared_(new QAction(Text::u("処理の削除"), this)),
      status_(new QStatusBar(this)) {
  setObjectName("ZEEventEditorView");
  setWindowTitle(Text::u("イベントエディタ"));
  newPackage_->setToolTip(Text::u("イベントパッケージの追加を行います"));
  for (QTreeWidget* tree : {eventWidget_, orderWidget_}) tree->setHeaderHidden(true);
  // Editing starts only on the platform edit key or a click on an item that is already selected,
  // which leaves double-click free for opening the event editor.
  eventWidget_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // Dragging within the event tree moves nothing.
  eventWidget_->setDragDropMode(QAbstractItemView::NoDragDrop);
  orderWidget_->installEventFilter(new DeleteListFilter(this));

  auto* trees = new QHBoxLayout;
  trees->addWidget(withToolBar(this, eventWidget_, {newPackage_, newEvent_, delete_}));
  trees->addWidget(withToolBar(this, orderWidget_, {newShared_, deleteShared_}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(trees);
  layout->addWidget(status_);
  resize(560, 420);
  // Centred on the primary screen's available area. With no screen, the default position stays.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());

  // The three event-tree actions go through ChangeEvents. Adding a shared list does not, and that
  // tree is never made editable.
  connect(newPackage_, &QAction::triggered, this, [this] { ChangeEvents([this] { editing_.NewEventPackage(events_); }); });
  connect(newEvent_, &QAction::triggered, this, [this] { ChangeEvents([this] { editing_.NewEvent(events_); }); });
  connect(delete_, &QAction::triggered, this, [this] { ChangeEvents([this] { editing_.DeleteSelected(events_); }); });
  connect(newShared_, &QAction::triggered, this, [this] { editing_.NewSharedOrder(sharedOrders_); });
  connect(deleteShared_, &QAction::triggered, this, [this] { DeleteSharedOrderClick(); });
  // A user rename is written to the model. The tree's signals are blocked meanwhile, so any
  // caption update made during Rename does not start this handler again.
  events_.WhenRenamed(this, [this](IZETreeNode& node, const std::string& name) {
    const QSignalBlocker block(eventWidget_);
    TZESharedEventEditing::Rename(node, name);
  });
  connect(eventWidget_, &QTreeWidget::itemClicked, this, [this] { ShowID(events_); });
  connect(orderWidget_, &QTreeWidget::itemClicked, this, [this] { ShowID(sharedOrders_); });
  WhenDoubleClicked(*eventWidget_, this, [this](QTreeWidgetItem*) { EditSelectedEvent(); });
  connect(orderWidget_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedSharedOrder(); });
}

// Both trees take the same icon source.
void TZEEventEditorView::SetIconSource(std::function<QIcon(int32_t)> icons) {
  events_.SetIconSource(icons);
  sharedOrders_.SetIconSource(icons);
}

void TZEEventEditorView::SetTreeDesigner(TZETreeDesigner* designer) {
  // Both trees are handed over. The call is wrapped in ChangeEvents, so the event tree it may fill
  // ends up editable and expanded.
  ChangeEvents([&] { editing_.SetTreeDesigner(designer, events_, sharedOrders_); });
}

void TZEEventEditorView::ChangeEvents(const std::function<void()>& change) {
  // Only the user's renaming reaches the models; the designer's own captions do not.
  const QSignalBlocker block(eventWidget_);
  change();
  // Each item, new or old, is made editable once the change is done.
  for (QTreeWidgetItemIterator it(eventWidget_); *it; ++it) (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
  eventWidget_->expandAll();
}

TZEEventEditorView2* TZEEventEditorView::EventEditor() {
  // Created only when no editor was set. The one made here is this view's child and goes with it.
  if (!editor_) editor_ = new TZEEventEditorView2(this);
  return editor_;
}

void TZEEventEditorView::ShowID(IZETree& tree) {
  IZETreeNode* node = tree.GetSelected();
  auto model = node ? node->GetData().model : nullptr;
  // A node without a model leaves the status bar as it was.
  if (model) status_->showMessage(QString::number(model->GetID()));
}

void TZEEventEditorView::EditSelectedEvent() {
  auto event = TZESharedEventEditing::SelectedEvent(events_);
  if (!event) return;
  IZETreeNode* node = events_.GetSelected();
  TZEEventEditorView2* editor = EventEditor();
  // The API is handed over at every open, so the editor always works with the one this view has
  // now.
  editor->setZMLZelvoAPI(editing_.getZMLZelvoAPI());
  editor->EditEvent(event);
  // exec blocks until the editing window closes. Only then is the name read back, so a rename made
  // there shows in the tree.
  editor->exec();
  // Blocked so that the caption change is not taken as a user rename.
  const QSignalBlocker block(eventWidget_);
  node->SetCaption(event->GetName());
}

void TZEEventEditorView::EditSelectedSharedOrder() {
  auto list = TZESharedEventEditing::SelectedSharedOrder(sharedOrders_);
  if (!list) return;
  IZETreeNode* node = sharedOrders_.GetSelected();
  TZEEventEditorView2* editor = EventEditor();
  editor->setZMLZelvoAPI(editing_.getZMLZelvoAPI());
  editor->EditSharedOrders(list);
  editor->exec();
  node->SetCaption(list->GetName());
}

void TZEEventEditorView::DeleteSharedOrderClick() {
  // Nothing happens unless the selection is a shared list.
  if (!TZESharedEventEditing::SelectedSharedOrder(sharedOrders_)) return;
  // The question is asked only when DeleteNeedsQuestion says so, and any answer but OK cancels the
  // delete.
  if (TZESharedEventEditing::DeleteNeedsQuestion(sharedOrders_) &&
      ShowMessage("削除すると共有している他のイベントに影響を及ぼす場合があります\r\n・・・いいんですか、消しますよ？", {},
                  MessageKind::Warning, {MessageAnswer::Ok, MessageAnswer::Cancel}) != MessageAnswer::Ok)
    return;
  editing_.DeleteSharedOrder(sharedOrders_);
}

}  // namespace zelvo
