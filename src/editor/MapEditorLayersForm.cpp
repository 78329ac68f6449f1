/*
 * Builds the floating layer window: a list of the open map's layers drawn by a custom delegate, a
 * transparency slider and a name field for the current layer, and a pop-up menu of layer commands.
 * Every command goes through the TZELayerList member. When that member reports a change, Changed
 * rebuilds the rows and, for edits that alter the drawing, asks the host to repaint the canvas.
 * RefreshList fills the list with its signals blocked and then calls ClickRow itself, so the
 * slider and name follow the selected layer. The window's place is loaded in the constructor and
 * saved in the destructor.
 */
#include "editor/MapEditorLayersForm.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "editor/MapLayerPropertyForm.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/ZEWindowFrame.h"
#include "editor/core/ZEDesktopController.h"
#include "editor/core/ZEMapEditor.h"
#include "editor/core/ZEMapEditorHost.h"
#include "editor/core/ZESkinPictures.h"
#include "model/ZelvoMapFloorModel.h"
#include "editor/ZECp932Text.h"
#include "platform/core/ClampedMath.h"
#include "platform/gui/Text.h"

namespace zelvo {
namespace {

// A custom item role above Qt::UserRole, clear of Qt's own roles, that carries a row's layer-type
// icon index from RefreshList to RowDelegate::paint.
constexpr int kTypeRole = Qt::UserRole + 1;

}  // namespace

// Drops from elsewhere are refused; a drop within the list becomes an exchange of layers.
class TMapEditorLayersForm::RowList : public QListWidget {
 public:
  // Dragging within the same view is enabled so rows can be picked up; MoveAction is the default,
  // but dropEvent turns the view's own move off.
  explicit RowList(TMapEditorLayersForm& form) : form_(form) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
  }

 protected:
  // Only drags that start in this list get through; a drag from anywhere else is ignored on entry,
  // so no drop indicator appears for it.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->source() == this) QListWidget::dragEnterEvent(event);
    else event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->source() == this) QListWidget::dragMoveEvent(event);
    else event->ignore();
  }
  void dropEvent(QDropEvent* event) override {
    if (event->source() != this) return event->ignore();
    // The list is rebuilt from the map; the view must not move the row itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // indexAt gives -1 when the drop lands below the last row, and DropOnRow passes that on as the
    // target.
    form_.DropOnRow(indexAt(event->position().toPoint()).row());
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // The items are enabled for the current state before the menu opens.
    form_.UpdateMenu();
    form_.PopupMenu()->exec(event->globalPos());
  }

 private:
  TMapEditorLayersForm& form_;
};

// A row: the layer-type icon at the left edge, the text 16 pixels to its right.
class TMapEditorLayersForm::RowDelegate : public QStyledItemDelegate {
 public:
  // Holds a reference to the form's icons_, not a copy, so a strip loaded later by LoadIcons is
  // used on the next repaint.
  RowDelegate(const std::vector<QImage>& icons, QObject* parent) : QStyledItemDelegate(parent), icons_(icons) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    bool selected = option.state & QStyle::State_Selected;
    QRect r = option.rect;
    painter->fillRect(r, selected ? QColor::fromRgb(kSelectedBackground) : QColor(Qt::white));
    // A selected row uses the icon at its type index plus kSelectedIconOffset, so the strip holds
    // the selected variants after the normal ones. ClampedAdd keeps the sum from overflowing, and
    // the range check skips the icon when the strip is empty or too short.
    const int32_t icon = ClampedAdd(index.data(kTypeRole).toInt(), selected ? TZELayerList::kSelectedIconOffset : 0);
    if (icon >= 0 && size_t(icon) < icons_.size()) painter->drawImage(r.topLeft(), icons_[size_t(icon)]);
    painter->setPen(Qt::black);
    // The text starts kRowHeight pixels in, the width of one square icon, and takes the rest of
    // the row.
    painter->drawText(QRect(r.left() + kRowHeight, r.top(), r.width() - kRowHeight, r.height()),
                      Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Every row is kRowHeight tall whatever the font, the same as an icon; only the width comes
    // from the base delegate.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }

 private:
  const std::vector<QImage>& icons_;
};

TMapEditorLayersForm::TMapEditorLayersForm(TZEMapEditor& editor, IZEMapEditorHost* host, QWidget* parent,
                                           std::filesystem::path placeFile)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), editor_(editor), host_(host), layers_(editor, host), placeFile_(std::move(placeFile)) {
  // The object name is the section under which the window place is stored, so it must be set
  // before LoadWidgetPosition runs below.
  setObjectName(QString::fromUtf8(DesktopSection::LayerWindow.data(), DesktopSection::LayerWindow.size()));
  setWindowTitle(Text::u("レイヤー"));

  list_ = new RowList(*this);
  // The list is the delegate's parent and deletes it.
  list_->setItemDelegate(new RowDelegate(icons_, list_));
  list_->setUniformItemSizes(true);
  opacity_ = new QSlider(Qt::Horizontal);
  opacity_->setRange(0, TZELayerList::kMaxOpacity);
  name_ = new QLineEdit;
  auto* fields = new QFormLayout;
  fields->addRow(Text::u("透明度"), opacity_);
  fields->addRow(Text::u("名前"), name_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(fields);

  menu_ = new QMenu(this);
  add_ = menu_->addAction(Text::u("新規レイヤの追加(&N)"), this, [this] {
    // Adding only rebuilds the rows; deleting and moving also repaint the canvas.
    if (layers_.AddLayer()) Changed(false);
  });
  delete_ = menu_->addAction(Text::u("選択レイヤの削除(&D)"), this, [this] {
    if (layers_.DeleteLayer()) Changed(true);
  });
  properties_ = menu_->addAction(Text::u("選択レイヤのプロパティ(&P)"), this, [this] { ShowProperties(); });
  up_ = menu_->addAction(Text::u("↑上に移動"), this, [this] {
    if (layers_.MoveUp()) Changed(true);
  });
  down_ = menu_->addAction(Text::u("↓下に移動"), this, [this] {
    if (layers_.MoveDown()) Changed(true);
  });
  decoration_ = menu_->addAction(Text::u("装飾レイヤの作成(&D)"));
  // The enabled states are recomputed each time the menu opens.
  connect(menu_, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });

  propertyForm_ = new TMapLayerPropertyForm(editor_, host_, this);
  // Rows are rebuilt after the property dialog applies its changes, since they show the layers'
  // data.
  propertyForm_->SetOnApplied([this] { RefreshList(); });

  // A change of current row, by mouse or keyboard, goes through ClickRow; RefreshList blocks this
  // signal while it rebuilds and calls ClickRow once afterwards.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ClickRow(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ShowProperties(); });
  connect(opacity_, &QSlider::valueChanged, this, [this](int value) {
    // With no open map the value is dropped. ShowCurrentLayer blocks the slider while setting it,
    // so showing a layer does not write its opacity back.
    if (!layers_.HasMap()) return;
    layers_.SetEditorOpacity(value);
    if (host_) host_->RepaintCanvas();
    RefreshList();
  });
  // The edited text arrives as CP932 bytes, the form in which layer names are read back in
  // ShowCurrentLayer.
  StoreCp932Edits(name_, [this](const std::string& name) {
    if (!layers_.HasMap()) return;
    layers_.SetLayerName(name);
    RefreshList();
  });

  // Wide enough for a layer's name and transparency, tall enough for several layers, beside the map
  // editor; a stored place replaces it.
  resize(kDesignedSize);
  // The designed place beside the owner is set before loading, so without a stored corner the
  // window opens there.
  SetDesignedPlace(*this, ZEDesignedPlace::BesideOwner);
  // An empty placeFile_ selects the editor's default place file.
  if (placeFile_.empty()) LoadWidgetPosition(*this);
  else LoadWidgetPosition(*this, placeFile_);
}

TMapEditorLayersForm::~TMapEditorLayersForm() {
  // The place goes back to the same file it was loaded from in the constructor.
  if (placeFile_.empty()) SaveWidgetPosition(*this);
  else SaveWidgetPosition(*this, placeFile_);
}

// The layer list gets the API now; the property dialog gets it each time it opens.
void TMapEditorLayersForm::setZMLZelvoAPI(IZMLZelvoAPI* api) {
  api_ = api;
  layers_.SetAPI(api);
}

void TMapEditorLayersForm::RefreshList() {
  {
    // Without the blocker, each removal and insertion would fire currentRowChanged and run
    // ClickRow against a half-built list.
    QSignalBlocker block(list_);
    list_->clear();
    std::vector<std::string> rows = layers_.Rows();
    for (int row = 0; row < int(rows.size()); ++row) {
      auto* item = new QListWidgetItem(Text::fromCp932(rows[size_t(row)]), list_);
      item->setData(kTypeRole, layers_.IconOfRow(row, false));
    }
    list_->setCurrentRow(layers_.SelectedRow());
  }
  // Run outside the blocker, so the fields and the canvas catch up with the selection once.
  ClickRow(list_->currentRow());
}

void TMapEditorLayersForm::LoadIcons() { LoadIcons(ZESkinPictures()); }

void TMapEditorLayersForm::LoadIcons(const ZESkinPictures& skin) {
  icons_ = skin.LoadIconStrip("Layericon.bmp");
  // The delegate reads icons_ by reference, so repainting the viewport is enough to show the new
  // strip.
  list_->viewport()->update();
}

void TMapEditorLayersForm::ClickRow(int row) {
  // When layers_ reports no change, the fields and the canvas stay as they were.
  if (!layers_.ClickRow(row)) return;
  ShowCurrentLayer();
  if (host_) host_->RepaintCanvas();
}

void TMapEditorLayersForm::ShowCurrentLayer() {
  auto layer = editor_.GetCurrentLayer();
  if (!layer) return;
  // Blocks valueChanged so that loading a layer's opacity does not store it again and rebuild the
  // list.
  QSignalBlocker blockOpacity(opacity_);
  opacity_->setValue(std::clamp(layer->GetEditorOpacity(), 0, TZELayerList::kMaxOpacity));
  QString name = Text::fromCp932(layer->GetNameBytes());
  // Rewriting the text while it is typed would move the cursor.
  if (name_->text() != name) name_->setText(name);
}

void TMapEditorLayersForm::DropOnRow(int target) {
  // The current row is the dragged row, so the layer list gets both ends of the move.
  if (layers_.DropRow(target, list_->currentRow())) Changed(true);
}

void TMapEditorLayersForm::UpdateMenu() {
  add_->setEnabled(layers_.HasMap());
  delete_->setEnabled(layers_.CanDelete());
  properties_->setEnabled(layers_.HasMap());
  up_->setEnabled(layers_.CanMoveUp());
  down_->setEnabled(layers_.CanMoveDown());
  decoration_->setEnabled(true);
}

void TMapEditorLayersForm::ShowProperties() {
  if (!layers_.HasMap()) return;
  // Passing the API on every opening means an API set after construction is still used.
  propertyForm_->setZMLZelvoAPI(api_);
  propertyForm_->exec();
}

void TMapEditorLayersForm::Changed(bool repaint) {
  RefreshList();
  if (repaint && host_) host_->RepaintCanvas();
}

void TMapEditorLayersForm::closeEvent(QCloseEvent* event) {
  list_->clear();
  QWidget::closeEvent(event);
}

}  // namespace zelvo
