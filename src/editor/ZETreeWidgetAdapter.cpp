/*
 * Presents QTreeWidget items as IZETreeNode nodes, so tree-building code can add, insert, delete
 * and select them by CP932 caption. Each TZETreeWidgetItem keeps its caption bytes and shows them
 * decoded. It keeps its icon indexes in two item data roles and draws them through a pointer to
 * the adapter's icon function. The adapter's own helper turns incoming nodes back into items and
 * rejects those of another tree, so a call that changes the tree does nothing for a foreign node.
 * The free functions hook a window to a tree's choice and double clicks, and WhenRenamed turns
 * in-place edits back into CP932.
 */
#include "editor/ZETreeWidgetAdapter.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalBlocker>

#include "editor/ZECp932Text.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Text.h"

namespace zelvo {

TZETreeWidgetItem::TZETreeWidgetItem(std::string caption, const std::function<QIcon(int32_t)>* icons)
    : caption_(std::move(caption)), icons_(icons) {
  // Index -1 in both roles means no icon until SetIcon gets a real index; icons_ points at the
  // adapter's function, so a source set later is used by the next showIcons.
  setText(0, Text::fromCp932(caption_));
  SetIcon(-1);
}

std::string TZETreeWidgetItem::GetCaption() const {
  const QString now = text(0);
  // Text unchanged since the last SetCaption returns the stored bytes as they are, so a caption is
  // never re-encoded; edited text is encoded, and when CP932 cannot hold it the stored caption is
  // returned instead.
  return now == Text::fromCp932(caption_) ? caption_ : Text::toCp932(now).value_or(caption_);
}

void TZETreeWidgetItem::SetCaption(const std::string& cp932) {
  caption_ = cp932;
  setText(0, Text::fromCp932(caption_));
}

void TZETreeWidgetItem::SetIcon(int32_t icon) {
  setData(0, kIconRole, icon);
  setData(0, kSelectedIconRole, icon);
  showIcons();
}

void TZETreeWidgetItem::SetSelectedIcon(int32_t icon) {
  setData(0, kSelectedIconRole, icon);
  showIcons();
}

void TZETreeWidgetItem::showIcons() {
  // No picture without a source pointer, with an empty function, or with a negative index.
  if (!icons_ || !*icons_ || GetIcon() < 0) {
    setIcon(0, QIcon());
    return;
  }
  QIcon normal = (*icons_)(GetIcon());
  const int selected = GetSelectedIcon();
  // Example: icon 3 with selected icon 4 gives one QIcon holding the pixmaps of 3 in Normal mode
  // and those of 4 in Selected mode; an equal or negative selected index keeps the plain picture.
  if (selected >= 0 && selected != GetIcon()) {
    // The selected-state picture comes from the image list's other entry.
    QIcon both;
    for (const QSize& size : normal.availableSizes()) both.addPixmap(normal.pixmap(size), QIcon::Normal);
    const QIcon chosen = (*icons_)(selected);
    for (const QSize& size : chosen.availableSizes()) both.addPixmap(chosen.pixmap(size), QIcon::Selected);
    normal = both;
  }
  setIcon(0, normal);
}

IZETreeNode* TZETreeWidgetItem::GetParent() const { return dynamic_cast<TZETreeWidgetItem*>(parent()); }

int32_t TZETreeWidgetItem::GetIndex() const {
  if (QTreeWidgetItem* up = parent()) return up->indexOfChild(const_cast<TZETreeWidgetItem*>(this));
  QTreeWidget* tree = treeWidget();
  return tree ? tree->indexOfTopLevelItem(const_cast<TZETreeWidgetItem*>(this)) : -1;
}

IZETreeNode* TZETreeWidgetItem::GetChild(int32_t index) const {
  return dynamic_cast<TZETreeWidgetItem*>(child(index));
}

IZETreeNode* TZETreeWidgetAdapter::NodeOf(QTreeWidgetItem* item) const {
  auto* node = dynamic_cast<TZETreeWidgetItem*>(item);
  // Only an item of this adapter's widget counts, so an item from another tree yields null.
  return node && node->treeWidget() == &widget_ ? node : nullptr;
}

TZETreeWidgetItem* TZETreeWidgetAdapter::own(IZETreeNode* node) const {
  auto* item = dynamic_cast<TZETreeWidgetItem*>(node);
  return item && item->treeWidget() == &widget_ ? item : nullptr;
}

TZETreeWidgetItem* TZETreeWidgetAdapter::make(const std::string& caption) const {
  return new TZETreeWidgetItem(caption, &icons_);
}

IZETreeNode* TZETreeWidgetAdapter::GetTopLevel(int32_t index) const {
  return dynamic_cast<TZETreeWidgetItem*>(widget_.topLevelItem(index));
}

IZETreeNode* TZETreeWidgetAdapter::AddChild(IZETreeNode* parent, const std::string& cp932Caption) {
  TZETreeWidgetItem* owner = own(parent);
  // A null parent means top level; a parent of another tree makes nothing and returns null.
  if (parent && !owner) return nullptr;
  TZETreeWidgetItem* item = make(cp932Caption);
  if (owner)
    owner->addChild(item);
  else
    widget_.addTopLevelItem(item);
  return item;
}

IZETreeNode* TZETreeWidgetAdapter::InsertAfter(IZETreeNode* sibling, const std::string& cp932Caption) {
  TZETreeWidgetItem* after = own(sibling);
  // A null or foreign sibling appends the node at the end of the top level.
  if (!after) return AddChild(nullptr, cp932Caption);
  TZETreeWidgetItem* item = make(cp932Caption);
  // The new item goes at the sibling's index plus one under the same parent, e.g. after index 2 it
  // lands at 3.
  if (QTreeWidgetItem* up = after->parent())
    up->insertChild(up->indexOfChild(after) + 1, item);
  else
    widget_.insertTopLevelItem(widget_.indexOfTopLevelItem(after) + 1, item);
  return item;
}

void TZETreeWidgetAdapter::Delete(IZETreeNode* node) {
  TZETreeWidgetItem* item = own(node);
  if (!item) return;
  bool selectionGoes = false;
  // The chosen and the current item are each walked up to the root, so deleting an ancestor of
  // either also counts.
  for (QTreeWidgetItem* from : {ChosenItem(widget_), widget_.currentItem()})
    for (QTreeWidgetItem* at = from; at; at = at->parent()) selectionGoes |= at == item;
  delete item;
  // Qt would move the selection to a neighbour; the tree's rule is that none is left.
  if (selectionGoes) SetSelected(nullptr);
}

QTreeWidgetItem* ChosenItem(const QTreeWidget& tree) {
  QTreeWidgetItem* current = tree.currentItem();
  if (current && current->isSelected()) return current;
  const QList<QTreeWidgetItem*> selected = tree.selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void WhenChoiceChanges(QTreeWidget& tree, QObject* context, std::function<void()> changed) {
  QObject::connect(&tree, &QTreeWidget::itemSelectionChanged, context, std::move(changed));
}

void WhenDoubleClicked(QTreeWidget& tree, QObject* context, std::function<void(QTreeWidgetItem*)> open) {
  // Qt's tree reports the double click before it calls off that rename: a modal window shown from
  // the report would let the rename start while it is open.
  QObject::connect(&tree, &QTreeWidget::itemDoubleClicked, context,
                   [tree = QPointer<QTreeWidget>(&tree), context, open = std::move(open)](QTreeWidgetItem* item) {
                     // A persistent index follows the item while rows move and goes invalid if it
                     // is deleted, so the queued call never gets a deleted item; the QPointer
                     // covers the tree itself going.
                     const QPersistentModelIndex clicked(tree->indexFromItem(item));
                     // Queued on context, open runs only after the tree has finished handling this
                     // double click.
                     QMetaObject::invokeMethod(
                         context,
                         [tree, clicked, open] {
                           if (tree && clicked.isValid()) open(tree->itemFromIndex(clicked));
                         },
                         Qt::QueuedConnection);
                   });
}

void TZETreeWidgetAdapter::WhenRenamed(QObject* context,
                                       std::function<void(IZETreeNode&, const std::string&)> renamed) {
  QObject::connect(&widget_, &QTreeWidget::itemChanged, context,
                   [this, renamed = std::move(renamed)](QTreeWidgetItem* changed) {
                     // itemChanged fires for any role, icon roles included; text that still
                     // matches the stored caption then reaches renamed unchanged.
                     auto* item = dynamic_cast<TZETreeWidgetItem*>(changed);
                     if (!item) return;
                     if (!Text::toCp932(item->text(0))) {
                       // Blocked so the restoring setText below does not re-enter this handler.
                       const QSignalBlocker block(widget_);
                       item->SetCaption(item->GetCaption());  // the caption it held before the edit
                       ShowMessage(UnholdableTextMessage(ZETextKind::Name), widget_.window()->windowTitle().toStdString(),
                                   MessageKind::Warning);
                       return;
                     }
                     renamed(*item, item->GetCaption());
                   });
}

IZETreeNode* TZETreeWidgetAdapter::GetSelected() const { return NodeOf(ChosenItem(widget_)); }

void TZETreeWidgetAdapter::SetSelected(IZETreeNode* node) {
  TZETreeWidgetItem* item = own(node);
  widget_.clearSelection();
  widget_.setCurrentItem(item);
  if (item) item->setSelected(true);
}

}  // namespace zelvo
