/*
 * Keeps a floating tool window of order templates, shown as a tree that is filled, cleared and
 * read for its selection through adapter_. A chosen template goes to TZEOrderTemplates::AddAndEdit
 * with the order tree, widget and editor given by SetTarget; until SetTarget gives a tree, nothing
 * is added. The two add actions, shared with the context menu, are enabled only while the
 * selection is a template. SetIconSource rebuilds the tree so its items get icons, and
 * FitTemplates widens a window that has no stored place. The window's place is loaded when it is
 * made and saved when it is destroyed.
 */
#include "editor/ZEOrderLView.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/ZEContextMenu.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/ZEWindowFrame.h"
#include "editor/core/ZEOrderTemplates.h"

namespace zelvo {

// adapter_ is bound to *tree_, so tree_ must stay declared before adapter_; members are made in
// the order the class declares them.
TZEOrderLView::TZEOrderLView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      tree_(new QTreeWidget(this)), adapter_(*tree_),
      add_(new QAction(QString::fromUtf8("命令を追加(&A)"), this)),
      addChild_(new QAction(QString::fromUtf8("命令を子ノードとして追加(&C)"), this)) {
  setObjectName("ZEOrderLView");
  setWindowTitle(QString::fromUtf8("命令選択ウィンドウ"));
  tree_->setHeaderHidden(true);
  popup_ = AttachContextMenu(*this, *tree_, {add_, addChild_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  resize(kDesignedSize);
  // It floats beside the event editing window, clear of the fields on its left.
  SetDesignedPlace(*this, ZEDesignedPlace::BesideOwner);
  // FitTemplates measures the filled and expanded tree, so it has to come after Fill and
  // expandAll.
  TZEOrderTemplates::Fill(adapter_);
  tree_->expandAll();
  FitTemplates();
  connect(add_, &QAction::triggered, this, [this] { AddOrder(false); });
  connect(addChild_, &QAction::triggered, this, [this] { AddOrder(true); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { AddOrder(false); });
  adapter_.WhenSelectionChanges(this, [this] { UpdateActions(); });
  // Called once here because the actions must match the selection before any selection change is
  // signalled.
  UpdateActions();
  LoadWidgetPosition(*this);
}

TZEOrderLView::~TZEOrderLView() { SaveWidgetPosition(*this); }

void TZEOrderLView::SetIconSource(std::function<QIcon(int32_t)> icons) {
  adapter_.SetIconSource(std::move(icons));
  // The templates were made before the pictures came: made again, they show them.
  {
    // The tree's signals are blocked while it is emptied and filled again, so the actions are
    // updated once, after the rebuild.
    const QSignalBlocker block(tree_);
    adapter_.Clear();
    TZEOrderTemplates::Fill(adapter_);
    tree_->expandAll();
  }
  FitTemplates();
  UpdateActions();
}

void TZEOrderLView::FitTemplates() {
  // A stored place keeps its width; a window with none is as wide as its longest template.
  if (HasPlace(*this)) return;
  const QAbstractItemView& view = *tree_;  // the tree answers through its public base
  // Room for the widest item plus both frame edges and a vertical scroll bar. With a column hint
  // of 300, a frame of 1 and a bar of 16, room is 318 and the window becomes 318 wide; a hint of
  // 200 gives 218, and the width stays at 240.
  const int room = view.sizeHintForColumn(0) + 2 * tree_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  resize(std::max(kDesignedSize.width(), room), height());
}

void TZEOrderLView::SetTarget(IZETree* orders, QWidget* ordersWidget, OrderEditor edit) {
  orders_ = orders;
  ordersWidget_ = ordersWidget;
  edit_ = std::move(edit);
}

void TZEOrderLView::UpdateActions() {
  const bool isTemplate = TZEOrderTemplates::IsTemplate(adapter_.GetSelected());
  add_->setEnabled(isTemplate);
  addChild_->setEnabled(isTemplate);
}

void TZEOrderLView::AddOrder(bool asChild) {
  IZETreeNode* templateNode = adapter_.GetSelected();
  // Returns with no target tree, or when the selection is not a template (none, or a grouping
  // node).
  if (!orders_ || !TZEOrderTemplates::IsTemplate(templateNode)) return;
  if (ordersWidget_) ordersWidget_->setFocus();
  TZEOrderTemplates::AddAndEdit(designer_, *orders_, *templateNode, asChild, edit_);
  tree_->setFocus();
}

}  // namespace zelvo
