/*
 * Lets the user pick a map, a layer and a cell for an order. The dialog holds a map tree (maps_
 * over tree_), a layer list and a scroll box that paints the map with a marker on the picked cell.
 * The picking state lives in picking_, and the widgets' events are passed on to it. UpdateView
 * pushes picking_'s map and layer into engine_, loads that map's pictures, and sizes the scroll
 * box to picking_'s view. The calls run setZMLZelvoAPI, then LoadOrder, then exec. OK commits to
 * the loaded order, and done() closes picking_ and resets the grid text, so the one dialog can be
 * opened again.
 */
#include "editor/ZEOrdersMapEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/QonScrollBox.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/core/EtcBitmapList.h"
#include "editor/core/ZEMapEditor.h"
#include "editor/core/ZEMapEditorPainter.h"
#include "editor/core/ZEMapEditorPictures.h"
#include "editor/core/ZEMapEditorSkin.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoOrderModel.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/gui/Text.h"

namespace zelvo {
namespace {

// The grid text the dialog starts with, and is reset to in done().
const char* const kInitialGrid = "16";

}  // namespace

// painter_ draws with the engine, skin and pictures made just before it in this list.
TZEOrdersMapEditor::TZEOrdersMapEditor(QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)), maps_(*tree_), layers_(new QListWidget(this)),
      engine_(std::make_unique<TZEMapEditor>()), skin_(std::make_unique<TZEMapEditorSkin>()),
      pictures_(std::make_unique<TZEMapEditorPictures>()),
      painter_(std::make_unique<TZEMapEditorPainter>(*engine_, *skin_, *pictures_)), scroll_(new TQonScrollBox(this)),
      position_(new QLabel(this)),
      grid_(new QLineEdit(kInitialGrid, this)), ok_(new QPushButton("OK(&O)", this)), cancel_(new QPushButton("Cancel(&C)", this)) {
  setObjectName("ZEOrdersMapEditor");
  setWindowTitle(QString::fromUtf8("簡易マップビュー"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  tree_->setHeaderHidden(true);
  scroll_->SetChipSize(TZEOrdersMapPicking::kCellPixels);
  // 16 means no zoom: PaintView scales every coordinate by power / 16.
  scroll_->SetPower(16);
  scroll_->OnPaint = [this](QPainter& painter, const QRect& clip) { PaintView(painter, clip); };
  // Pressing and moving both pick a cell, but only while the left button is down.
  const auto drag = [this](int32_t x, int32_t y) {
    if (scroll_->IsButtonDown(mbLeft)) Drag(x, y);
  };
  scroll_->OnMouseDown = [drag](TQonMouseButton, TQonShiftState, int32_t x, int32_t y) { drag(x, y); };
  scroll_->OnMouseMove = [drag](TQonShiftState, int32_t x, int32_t y) { drag(x, y); };
  // picking_ has no map yet, so this UpdateView clears the bitmap list and sizes the view from
  // picking_'s empty state.
  LoadSkin();
  auto* left = new QVBoxLayout;
  left->addWidget(tree_);
  left->addWidget(new QLabel(QString::fromUtf8("レイヤリスト"), this));
  left->addWidget(layers_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(position_);
  bottom->addWidget(new QLabel(QString::fromUtf8("グリッド"), this));
  bottom->addWidget(grid_);
  bottom->addStretch();
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  auto* right = new QVBoxLayout;
  right->addWidget(scroll_);
  right->addLayout(bottom);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 3);
  resize(720, 480);

  maps_.WhenSelectionChanges(this, [this] { SelectMap(); });
  connect(layers_, &QListWidget::currentRowChanged, this, [this](int row) { picking_.SelectLayer(row); });
  connect(grid_, &QLineEdit::textChanged, this, [this](const QString& t) { picking_.SetGridText(t.toStdString()); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // With no order loaded, OK only closes the dialog.
    if (order_) picking_.Commit(*order_);
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  LoadWidgetPosition(*this);
}

TZEOrdersMapEditor::~TZEOrdersMapEditor() { SaveWidgetPosition(*this); }

void TZEOrdersMapEditor::LoadSkin() {
  skin_->Load();
  UpdateView();
}

QWidget* TZEOrdersMapEditor::View() const { return scroll_->qonPaintBox; }

void TZEOrdersMapEditor::UpdateView() {
  engine_->SetMap(picking_.GetNode());
  // SelectedLayer can be negative when no row is chosen (a list row of -1); the engine then gets
  // layer 0.
  engine_->SetLayerIndex(std::max(picking_.SelectedLayer(), 0));
  if (auto map = engine_->GetCurrentMap()) {
    // The picker outlives a change of the open game.
    const std::string graphics = GamePathPrefix() + "Graphics\\";
    // The folder is set only when it differs, so opening the same game again does not set it anew.
    if (pictures_->GraphicsFolder() != graphics) pictures_->SetGraphicsFolder(graphics);
    pictures_->LoadChipSetBitmaps(*engine_->GetBitmapList(), *map);
    pictures_->LoadLayerPictures(*map);
  } else {
    // Without a map, the previous map's chip bitmaps are dropped so that none are drawn.
    engine_->GetBitmapList()->Clear();
  }
  painter_->InvalidateTiles();
  // A negative view size from picking_ is clamped to an empty bitmap.
  scroll_->SetBitmapWidth(std::max(picking_.ViewWidth(), 0));
  scroll_->SetBitmapHeight(std::max(picking_.ViewHeight(), 0));
  scroll_->qonPaintBox->update();
}

void TZEOrdersMapEditor::PaintView(QPainter& p, const QRect& clip) {
  if (clip.isEmpty()) return;
  if (engine_->GetCurrentMap()) {
    // The bitmap is capped at kMaxSide on each side; any part of a larger clip beyond the cap is
    // left unpainted by the map on this call.
    const int32_t w = std::min(clip.width(), Bitmap::kMaxSide), h = std::min(clip.height(), Bitmap::kMaxSide);
    Bitmap target(w, h);
    painter_->PaintCanvas(target, {clip.left(), clip.top()}, {clip.left(), clip.top(), clip.left() + w, clip.top() + h},
                          scroll_->Power());
    p.drawImage(clip.topLeft(), target.image());
  }
  // The marker's outlines at the zoom, from the outside in.
  const int32_t power = scroll_->Power();
  // Scales by power / 16 in 64 bits so a large v times power cannot overflow. At power 32, v = 35
  // gives 70; at power 8 it gives 17.
  const auto zoom = [power](int32_t v) { return int32_t(int64_t(v) * power / 16); };
  constexpr int cell = TZEOrdersMapPicking::kCellPixels;
  // Four nested squares, each one pixel further in: black, white, white, black.
  const std::pair<int, QColor> outlines[] = {{0, Qt::black}, {1, Qt::white}, {2, Qt::white}, {3, Qt::black}};
  for (const auto& [inset, colour] : outlines) {
    p.setPen(colour);
    const int32_t left = zoom(picking_.GetX() + inset), top = zoom(picking_.GetY() + inset);
    // The -1 keeps the outline inside its span, because a one-pixel pen draws a rectangle one
    // pixel wider and taller than its width and height. For a cell of c pixels at power 16, inset
    // 1 gives a side of c - 3.
    const int32_t side = zoom(cell - 2 * inset) - 1;
    p.drawRect(QRect(left, top, side, side));
  }
}

void TZEOrdersMapEditor::Drag(int32_t x, int32_t y) {
  // Repaints only when picking_ says the picked cell moved.
  if (picking_.Drag(x, y)) scroll_->qonPaintBox->update();
}

void TZEOrdersMapEditor::setZMLZelvoAPI(std::shared_ptr<IZMLZelvoAPI> api) {
  // With the tree's signals blocked, filling the map tree does not run SelectMap for each item.
  const QSignalBlocker block(tree_);
  picking_.setZMLZelvoAPI(std::move(api), maps_);
  tree_->expandAll();
}

void TZEOrdersMapEditor::LoadOrder(IZelvoOrderModel& order) {
  order_ = &order;
  {
    const QSignalBlocker block(tree_);
    // Selections made while the order loads are not sent to SelectMap; FillLayers below shows the
    // layers of the map the order names.
    picking_.LoadOrder(order, maps_);
  }
  position_->setText(QString::fromStdString(picking_.PositionLabel()));
  FillLayers();
}

void TZEOrdersMapEditor::SelectMap() {
  picking_.SelectMap(maps_.GetSelected());
  FillLayers();
}

void TZEOrdersMapEditor::FillLayers() {
  const QSignalBlocker block(layers_);
  layers_->clear();
  for (const std::string& name : picking_.LayerNames()) layers_->addItem(Text::fromCp932(name));
  // The list's signals are still blocked here, so setting the row does not call
  // picking_.SelectLayer again.
  layers_->setCurrentRow(picking_.SelectedLayer());
  UpdateView();
}

void TZEOrdersMapEditor::done(int result) {
  {
    const QSignalBlocker block(tree_);
    // Closing picking_ may empty the map tree; the blocked signals keep SelectMap from running on
    // it.
    picking_.Close(maps_);
  }
  order_ = nullptr;
  // The one picker of the program opens next time as a new one would.
  grid_->setText(kInitialGrid);
  QDialog::done(result);
}

}  // namespace zelvo
