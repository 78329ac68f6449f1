/*
 * Builds the move-type window: a tree of the data set's move types and, for the selected one, a
 * name field, a step-height slider and a clickable grid picture. Showing the window loads the list
 * from the API into the TZEMoveTypeEditor and fills the tree, and closing passes nullptr to the
 * editor. The tree's selection drives NodeSelected, which gives the editor the selected index and
 * redraws the picture and fields from it. Edits in the fields and clicks on the grid go straight
 * to the editor. setZMLZelvoAPI must be called before the window is shown; otherwise OpenView
 * warns and loads nothing.
 */
#include "editor/MoveTypeView.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/ZETreeWidgetAdapter.h"
#include "editor/core/ZEMapEditorHost.h"
#include "editor/core/ZEMoveTypeEditor.h"
#include "editor/core/ZESkinPictures.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoMoveTypeList.h"
#include "platform/gui/MessageBox.h"
#include "editor/ZECp932Text.h"
#include "platform/gui/Text.h"

namespace zelvo {
// Shows the grid picture at its natural size and hands mouse presses to PressGrid in content
// pixels; it starts at 0 x 0 until NodeSelected sizes it.
class TMoveTypeView::GridArea : public QWidget {
 public:
  explicit GridArea(TMoveTypeView& view) : view_(view) { setFixedSize(0, 0); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& image = view_.picture_.GetBitmap().image();
    // Nothing is painted while no picture has been drawn.
    if (!image.isNull()) QPainter(this).drawImage(0, 0, image);
  }
  void mousePressEvent(QMouseEvent* event) override {
    view_.PressGrid(event->position().toPoint().x(), event->position().toPoint().y(), event->button());
  }

 private:
  TMoveTypeView& view_;
};

// A click on the tree's empty space clears its selection.
class TMoveTypeView::EmptyClick : public QObject {
 public:
  EmptyClick(QTreeWidget& tree, QObject* parent) : QObject(parent), tree_(tree) {}

 protected:
  // The filter watches the viewport, so the press position is already in the coordinates that
  // itemAt expects. The base result is returned, so the press still reaches the tree.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        !tree_.itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      // Both the current item and the selection are cleared, since either could still mark an item
      // as chosen.
      tree_.setCurrentItem(nullptr);
      tree_.clearSelection();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTreeWidget& tree_;
};

TMoveTypeView::TMoveTypeView(TZEMoveTypeEditor& editor, IZEMapEditorHost* host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), editor_(editor), host_(host) {
  setObjectName("MoveTypeView");
  setWindowTitle(Text::u("移動タイプの設定"));

  tree_ = new QTreeWidget;
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter's parent is the view, which deletes it.
  tree_->viewport()->installEventFilter(new EmptyClick(*tree_, this));
  grid_ = new GridArea(*this);
  height_ = new QSlider(Qt::Horizontal);
  height_->setRange(0, TZEMoveTypeEditor::kMaxStepLimit);
  name_ = new QLineEdit;

  auto* menuBar = new QMenuBar(this);
  menu_ = menuBar->addMenu(Text::u("移動タイプ(&M)"));
  create_ = menu_->addAction(Text::u("移動タイプの作成(&C)"), this, [this] { CreateMoveType(); });
  delete_ = menu_->addAction(Text::u("移動タイプの削除(&D)"), this, [this] { DeleteMoveType(); });
  // Starts disabled; NodeSelected enables it once a move type is selected.
  delete_->setEnabled(false);

  auto* fields = new QFormLayout;
  fields->addRow(Text::u("名前"), name_);
  fields->addRow(Text::u("高さ"), height_);
  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  right->addWidget(grid_);
  right->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(tree_);
  body->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(body);

  WhenChoiceChanges(*tree_, this, [this] { NodeSelected(); });
  connect(tree_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->exec(tree_->viewport()->mapToGlobal(at)); });
  // The slider writes straight to the editor; NodeSelected blocks it while loading a value, so
  // loading does not write back.
  connect(height_, &QSlider::valueChanged, this, [this](int value) { editor_.SetMaxStep(value); });
  StoreCp932Edits(name_, [this](const std::string& name) {
    // With nothing selected the typed name is dropped. Otherwise the item's text is changed in
    // place rather than the tree rebuilt, which keeps the selection.
    if (!editor_.GetSelected()) return;
    editor_.Rename(name);
    if (auto* item = ChosenItem(*tree_)) item->setText(0, Text::fromCp932(name));
  });
}

void TMoveTypeView::setZMLZelvoAPI(IZMLZelvoAPI* api) { api_ = api; }

void TMoveTypeView::LoadSkin(const std::string& folder) {
  skin_.Load(folder);
  // Only a selected move type has a picture to redraw with the new skin.
  if (editor_.GetSelected()) NodeSelected();
}

void TMoveTypeView::LoadSkin() {
  skin_.Load();
  if (editor_.GetSelected()) NodeSelected();
}

void TMoveTypeView::OpenView() {
  if (!api_) {
    ShowMessage(std::string("setZMLZelvoAPIを呼び出した後で開いてください"), windowTitle().toStdString(),
                MessageKind::Warning);
    return;
  }
  // The editor takes the data set's list before the tree is rebuilt from it.
  editor_.SetList(api_->GetMoveTypeList());
  RebuildLists();
}

void TMoveTypeView::RebuildLists() {
  {
    // The tree's signals are blocked while it is cleared and refilled, so NodeSelected does not
    // run on half-built states; callers run it afterwards when they need it.
    QSignalBlocker block(tree_);
    tree_->clear();
    QIcon icon;
    // Without an icon source the items get an empty icon.
    if (icons_) {
      // Move-type entries show picture 0, and picture 1 while selected.
      icon.addPixmap(icons_(0).pixmap(ZESkinPictures::kIconSize), QIcon::Normal);
      icon.addPixmap(icons_(1).pixmap(ZESkinPictures::kIconSize), QIcon::Selected);
    }
    // Items follow Names() order, so a top-level index is the editor's index, as NodeSelected
    // relies on.
    for (const std::string& name : editor_.Names())
      (new QTreeWidgetItem(tree_, QStringList{Text::fromCp932(name)}))->setIcon(0, icon);
  }
  if (host_) host_->SetMoveTypeNames(editor_.Names());
}

void TMoveTypeView::NodeSelected() {
  QTreeWidgetItem* item = ChosenItem(*tree_);
  // With no chosen item the editor gets -1.
  editor_.SetSelectedIndex(item ? tree_->indexOfTopLevelItem(item) : -1);
  delete_->setEnabled(editor_.GetSelected() != nullptr);
  auto moveType = editor_.GetSelected();
  QSignalBlocker blockHeight(height_);
  if (!moveType) {
    name_->clear();
    // A 0 x 0 grid leaves no old picture to see or click.
    grid_->setFixedSize(0, 0);
    return;
  }
  // The whole picture is drawn with the skin's ground-type and traffic pictures, then the grid is
  // sized to it.
  editor_.DrawAll(picture_, skin_.GroundType, skin_.Traffic);
  grid_->setFixedSize(TZEMoveTypeEditor::kGridWidth, TZEMoveTypeEditor::kGridHeight);
  grid_->update();
  height_->setValue(std::clamp(moveType->GetMaxStep(), 0, TZEMoveTypeEditor::kMaxStepLimit));
  name_->setText(Text::fromCp932(moveType->GetNameBytes()));
}

void TMoveTypeView::PressGrid(int x, int y, Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  // A negative entry means nothing was toggled and the picture stays as it is; otherwise only that
  // entry's cell is redrawn.
  int32_t entry = editor_.ToggleAt(x, y);
  if (entry < 0) return;
  editor_.DrawCell(picture_, entry, skin_.GroundType, skin_.Traffic);
  grid_->update();
}

void TMoveTypeView::CreateMoveType() {
  // Creating needs the API; the tree and fields are refreshed only on success.
  if (!api_ || !editor_.CreateMoveType(*api_)) return;
  RebuildLists();
  NodeSelected();
}

void TMoveTypeView::DeleteMoveType() {
  if (!editor_.DeleteSelected()) return;
  RebuildLists();
  NodeSelected();
}

void TMoveTypeView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The list is loaded on every showing, after the base handler, so a reopened window takes the
  // data set's current list.
  OpenView();
}

void TMoveTypeView::closeEvent(QCloseEvent* event) {
  // The editor lets go of its list when the window closes; the next showing hands it over again.
  editor_.SetList(nullptr);
  QWidget::closeEvent(event);
}

}  // namespace zelvo
