/*
 * Provides the modal window that edits either an event, with one tab per action, or a single
 * shared order list. The edit's state lives in editing_, while designer_ fills the order and
 * condition trees. Each user step calls editing_ first and then redraws through ShowAction, which
 * hides the page when the index names no action. TakeNames checks the names against CP932 before a
 * tab change, a share, or OK. The companion windows (the floating order list, the order view and
 * the pop-up tree) are either set from outside or created on first use. OK commits and releases
 * the edit, any other close cancels it, and every close clears the trees.
 */
#include "editor/ZEEventEditorView2.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "editor/ZEContextMenu.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersView.h"
#include "editor/ZEPopupTreeView.h"
#include "editor/ZEWindowFrame.h"
#include "editor/core/Bitmap32.h"
#include "model/ZMLZelvoAPI.h"
#include "platform/core/Errors.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoCollisionModel.h"
#include "model/ZelvoCollisionModelList.h"
#include "model/ZelvoDAnimationModel.h"
#include "model/ZelvoDAnimationModelList.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoMaterialModel.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/gui/MessageBox.h"
#include "editor/ZECp932Text.h"
#include "platform/gui/Text.h"

namespace zelvo {
namespace {

// True only when the user picks OK; Cancel or closing the box counts as no.
bool askOkCancel(const char* utf8) {
  return ShowMessage(utf8, {}, MessageKind::Warning, {MessageAnswer::Ok, MessageAnswer::Cancel}) == MessageAnswer::Ok;
}

// The preview label is fixed at this square size, and DrawPreview paints an image of the same
// size.
constexpr int kPreviewSize = 128;
constexpr int kNameWidth = 280;

// The Delete key in the order tree deletes the selected order.
class DeleteKeyFilter final : public QObject {
 public:
  DeleteKeyFilter(QObject* parent, std::function<void()> onDelete) : QObject(parent), onDelete_(std::move(onDelete)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      // Every Delete press is consumed here; what gets deleted is left to the callback.
      onDelete_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onDelete_;
};

}  // namespace

// Children are created with their group or page as parent, so that parent must be initialized
// before them. conditions_ and orders_ wrap the tree widgets made just before them.
TZEEventEditorView2::TZEEventEditorView2(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), tabs_(new QTabBar(this)), page_(new QWidget(this)),
      actionName_(new QLineEdit(page_)), actionNameLabel_(new QLabel(Text::u("アクションの名前"), page_)),
      charaGroup_(new QGroupBox(Text::u("表示するキャラクタ"), page_)), preview_(new QLabel(charaGroup_)),
      picture_(new QPushButton(Text::u("絵の変更(&C)"), charaGroup_)), animation_(new QComboBox(charaGroup_)),
      collision_(new QComboBox(charaGroup_)), conditionGroup_(new QGroupBox(Text::u("発生条件(調整中)"), page_)),
      conditionWidget_(new QTreeWidget(conditionGroup_)), conditions_(*conditionWidget_),
      conditionEdit_(new QPushButton(Text::u("条件エディタの起動"), conditionGroup_)),
      conditionList_(new QPushButton(Text::u("共有リストを開く"), conditionGroup_)), sharing_(new QLabel(page_)),
      share_(new QPushButton(Text::u("共有リストに入れる(&S)"), page_)),
      link_(new QPushButton(Text::u("共有リストを開く(&O)"), page_)), orderWidget_(new QTreeWidget(page_)),
      orders_(*orderWidget_), editOrder_(new QAction(Text::u("処理の編集(&E)"), this)),
      deleteOrder_(new QAction(Text::u("処理の削除(&D)"), this)), ok_(new QPushButton(Text::u("OK(&O)"), this)),
      cancel_(new QPushButton(Text::u("Cancel(&C)"), this)), newAction_(new QPushButton(Text::u("新規アクション(&N)"), this)),
      deleteAction_(new QPushButton(Text::u("アクション削除(&D)"), this)),
      showWindow_(new QPushButton(Text::u("ウィンドウを表示"), this)) {
  setObjectName("ZEEventEditorView2");
  setWindowTitle(Text::u("イベント編集ウィンドウ"));

  preview_->setFixedSize(kPreviewSize, kPreviewSize);
  // The move type box is a disabled placeholder with a single item and no slot.
  auto* moveType = new QComboBox(charaGroup_);
  moveType->addItem(Text::u("まだ使えません"));
  moveType->setEnabled(false);
  auto* chara = new QGridLayout(charaGroup_);
  // The preview spans all four rows: the picture button and the three labelled boxes beside it.
  chara->addWidget(preview_, 0, 0, 4, 1);
  chara->addWidget(picture_, 0, 1, 1, 2);
  chara->addWidget(new QLabel(Text::u("アニメ方式"), charaGroup_), 1, 1);
  chara->addWidget(animation_, 1, 2);
  chara->addWidget(new QLabel(Text::u("当たり判定"), charaGroup_), 2, 1);
  chara->addWidget(collision_, 2, 2);
  chara->addWidget(new QLabel(Text::u("移動タイプの設定"), charaGroup_), 3, 1);
  chara->addWidget(moveType, 3, 2);

  conditionWidget_->setHeaderHidden(true);
  auto* condition = new QVBoxLayout(conditionGroup_);
  condition->addWidget(conditionWidget_);
  auto* conditionButtons = new QHBoxLayout;
  conditionButtons->addWidget(conditionEdit_);
  conditionButtons->addWidget(conditionList_);
  condition->addLayout(conditionButtons);

  auto* ordersGroup = new QGroupBox(Text::u("実行する命令の一覧"), page_);
  // Disabled and never connected.
  auto* undo = new QPushButton(Text::u("Undo(&U)"), ordersGroup);
  undo->setEnabled(false);
  orderWidget_->setHeaderHidden(true);
  // The context menu's two actions are enabled only while an order is selected; UpdateOrderActions
  // sees to that.
  orderPopup_ = AttachContextMenu(*this, *orderWidget_, {editOrder_, deleteOrder_});
  orderWidget_->installEventFilter(new DeleteKeyFilter(this, [this] { DeleteOrderClick(); }));
  auto* ordersLayout = new QVBoxLayout(ordersGroup);
  ordersLayout->addWidget(sharing_);
  auto* orderButtons = new QHBoxLayout;
  for (QPushButton* b : {share_, link_, undo}) orderButtons->addWidget(b);
  ordersLayout->addLayout(orderButtons);
  ordersLayout->addWidget(orderWidget_);

  auto* pageLayout = new QGridLayout(page_);
  pageLayout->addWidget(actionNameLabel_, 0, 0);
  pageLayout->addWidget(actionName_, 0, 1);
  pageLayout->addWidget(charaGroup_, 1, 0, 1, 2);
  pageLayout->addWidget(conditionGroup_, 2, 0, 1, 2);
  // The orders group fills the third column across all three rows, to the right of the name,
  // character and condition areas.
  pageLayout->addWidget(ordersGroup, 0, 2, 3, 1);

  ok_->setDefault(true);
  showWindow_->setToolTip(Text::u("命令リストが隠れた時に呼び出します。"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {newAction_, deleteAction_, showWindow_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(Text::u("イベントの名前"), this));
  // Over the left-hand fields only: the order list may float over the window's right-hand side.
  name_->setMaximumWidth(kNameWidth);
  nameRow->addWidget(name_);
  nameRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(tabs_);
  // Stretch factor 1 gives the page all the spare height.
  layout->addWidget(page_, 1);
  // An event with no action hides the page: its name stays at the top, the space below empty.
  // What is hidden keeps its room, so the window has one size whatever it edits, and opens at the
  // size its first action needs: it never grows over the order list floating beside it.
  for (QWidget* keptRoom : {static_cast<QWidget*>(tabs_), page_, static_cast<QWidget*>(actionName_),
                            static_cast<QWidget*>(actionNameLabel_), static_cast<QWidget*>(charaGroup_),
                            static_cast<QWidget*>(conditionGroup_), static_cast<QWidget*>(share_),
                            static_cast<QWidget*>(link_), static_cast<QWidget*>(newAction_),
                            static_cast<QWidget*>(deleteAction_)}) {
    // sizePolicy returns a copy, so the copy is changed and set back.
    QSizePolicy policy = keptRoom->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    keptRoom->setSizePolicy(policy);
  }
  layout->addStretch(0);
  layout->addLayout(buttons);

  // The names are stored as typed while CP932 holds them; a name it cannot hold is refused where
  // the window takes its fields (OK, sharing, another action), so none is ever stored cut short.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { if (auto name = Text::toCp932(t)) editing_.SetName(*name); });
  connect(actionName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const auto name = Text::toCp932(t);
    if (!name) return;
    editing_.SetActionName(*name);
    // Only event mode has action tabs whose captions need updating.
    if (editing_.GetMode() == TZEEventEditing::Mode::Event) UpdateTabCaption(editing_.CurrentIndex());
  });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (editing_.GetMode() != TZEEventEditing::Mode::Event) return;
    // Leaving the current tab needs valid names first. If they are not valid, the bar is set back
    // with its signals blocked, so this slot does not run again.
    if (index != editing_.CurrentIndex() && !TakeNames()) {
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(editing_.CurrentIndex());
      return;
    }
    ShowAction(index);
  });
  connect(animation_, &QComboBox::activated, this, [this](int index) {
    // The combo index is stored, and then the whole action is redrawn from editing_.
    editing_.SetDAnimationComboIndex(index);
    ShowAction(editing_.CurrentIndex());
  });
  connect(collision_, &QComboBox::activated, this, [this](int index) {
    editing_.SetCollisionComboIndex(index);
    ShowAction(editing_.CurrentIndex());
  });
  connect(picture_, &QPushButton::clicked, this, [this] { PictureClick(); });
  connect(share_, &QPushButton::clicked, this, [this] { ShareClick(); });
  connect(link_, &QPushButton::clicked, this, [this] { LinkClick(); });
  connect(conditionEdit_, &QPushButton::clicked, this, [this] { ConditionEditorClick(); });
  connect(conditionList_, &QPushButton::clicked, this, [] { ShowMessage("申し訳ありません。\n\rまだ未実装です。"); });
  connect(editOrder_, &QAction::triggered, this, [this] { EditSelectedOrder(); });
  connect(deleteOrder_, &QAction::triggered, this, [this] { DeleteOrderClick(); });
  connect(orderWidget_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedOrder(); });
  orders_.WhenSelectionChanges(this, [this] { UpdateOrderActions(); });
  connect(newAction_, &QPushButton::clicked, this, [this] { NewActionClick(); });
  connect(deleteAction_, &QPushButton::clicked, this, [this] { DeleteActionClick(); });
  connect(showWindow_, &QPushButton::clicked, this, [this] { ShowOrderList(); });
  // Ctrl+W does the same as the show-window button and brings back an order list that was hidden.
  auto* ctrlW = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  connect(ctrlW, &QShortcut::activated, this, [this] { ShowOrderList(); });
  // tag_ becomes 1 only here, and setZMLZelvoAPI resets it to 0, so a caller can tell after exec
  // whether OK ended the edit.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (!TakeNames()) return;
    editing_.Commit();
    tag_ = 1;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

  UpdateOrderActions();
  LoadWidgetPosition(*this);
}

TZEEventEditorView2::~TZEEventEditorView2() {
  // Stores the window's place on destruction; the constructor loaded it.
  SaveWidgetPosition(*this);
  // A borrowed order list goes back to its owner rather than down with this window.
  if (orderList_ && !ownsOrderList_ && orderList_->parentWidget() == this)
    orderList_->setParent(nullptr, orderList_->windowFlags());
}

void TZEEventEditorView2::SetIconSources(std::function<QIcon(int32_t)> orderIcons,
                                         std::function<QIcon(int32_t)> mainIcons) {
  // Kept so that companions created later can be given them.
  orderIcons_ = std::move(orderIcons);
  mainIcons_ = std::move(mainIcons);
  orders_.SetIconSource(orderIcons_);
  conditions_.SetIconSource(mainIcons_);
  // A borrowed order list keeps its owner's icons; only a list made here is given these.
  if (orderList_ && ownsOrderList_) orderList_->SetIconSource(orderIcons_);
  // Likewise, the pop-up is given icons only when it is this window's child.
  if (popup_ && popup_->parent() == this) popup_->SetIconSource(mainIcons_);
}

void TZEEventEditorView2::SetCompanions(TZEOrderLView* orderList, TZEOrdersView* ordersView, TZEPopupTreeView* popup) {
  // Marked as borrowed before attaching, so the destructor and SetIconSources leave the list to
  // its owner.
  ownsOrderList_ = false;
  AttachOrderList(orderList);
  ordersView_ = ordersView;
  popup_ = popup;
}

void TZEEventEditorView2::AttachOrderList(TZEOrderLView* orderList) {
  orderList_ = orderList;
  if (!orderList_) return;
  // A window of another owner would be blocked while this one runs modally.
  if (orderList_->parentWidget() != this) orderList_->setParent(this, orderList_->windowFlags());
  // It floats beside this window, which opens where there is room for it.
  SetCompanion(*this, orderList_);
  // Picks in the order list act on this window's order tree. The callback returns true only when
  // an order was selected and the order view ends with tag 1.
  orderList_->SetTarget(&orders_, orderWidget_, [this](IZETreeNode&) { return EditSelectedOrder(); });
}

TZEOrderLView* TZEEventEditorView2::OrderList() {
  if (!orderList_) {
    // Set before attaching, so the list made here counts as owned.
    ownsOrderList_ = true;
    AttachOrderList(new TZEOrderLView(this));
    if (orderIcons_) orderList_->SetIconSource(orderIcons_);
  }
  return orderList_;
}

TZEOrdersView* TZEEventEditorView2::OrdersView() {
  // Created as this window's child only when none was set.
  if (!ordersView_) ordersView_ = new TZEOrdersView(this);
  return ordersView_;
}

TZEPopupTreeView* TZEEventEditorView2::PopupTree() {
  if (!popup_) {
    popup_ = new TZEPopupTreeView(this);
    if (mainIcons_) popup_->SetIconSource(mainIcons_);
  }
  return popup_;
}

void TZEEventEditorView2::setZMLZelvoAPI(std::shared_ptr<IZMLZelvoAPI> api) {
  editing_.setZMLZelvoAPI(api);
  // The editing state and the tree designer both use the same API.
  designer_.setZMLZelvoAPI(api);
  // The combos are refilled from the new API every time; with no API they hold only the unused
  // entry at index 0.
  FillDAnimationCombo();
  FillCollisionCombo();
  // Resets the OK marker for the next edit.
  tag_ = 0;
}

void TZEEventEditorView2::FillDAnimationCombo() {
  animation_->clear();
  animation_->addItem(Text::u("<<未使用>>"));
  auto list = editing_.getZMLZelvoAPI() ? editing_.getZMLZelvoAPI()->GetDAnimationList() : nullptr;
  // Combo entry i+1 is list item i, because entry 0 is the unused choice. For example, 3
  // animations give 4 combo entries.
  for (int32_t i = 0; list && i < list->GetCount(); ++i) animation_->addItem(Text::fromCp932(list->GetItem(i)->GetName()));
}

void TZEEventEditorView2::FillCollisionCombo() {
  collision_->clear();
  collision_->addItem(Text::u("<<未使用>>"));
  auto list = editing_.getZMLZelvoAPI() ? editing_.getZMLZelvoAPI()->GetCollisionList() : nullptr;
  for (int32_t i = 0; list && i < list->GetCount(); ++i) collision_->addItem(Text::fromCp932(list->GetItem(i)->GetName()));
}

void TZEEventEditorView2::EditEvent(std::shared_ptr<IZelvoEventModel> event) {
  // An event that editing_ refuses leaves the window as it was.
  if (!editing_.EditEvent(std::move(event))) return;
  name_->setText(Text::fromCp932(editing_.GetName()));
  RebuildTabs();
  // The event-only controls are shown again, since an edit of a shared list hides them.
  for (QWidget* w : {static_cast<QWidget*>(actionName_), static_cast<QWidget*>(actionNameLabel_),
                     static_cast<QWidget*>(charaGroup_), static_cast<QWidget*>(conditionGroup_),
                     static_cast<QWidget*>(share_), static_cast<QWidget*>(link_),
                     static_cast<QWidget*>(newAction_), static_cast<QWidget*>(deleteAction_)})
    w->setVisible(true);
  // With no actions, -1 makes ShowAction hide the page.
  ShowAction(editing_.GetActionCount() > 0 ? 0 : -1);
  setWindowTitle(Text::u("イベントの編集ウィンドウ"));
}

void TZEEventEditorView2::EditSharedOrders(std::shared_ptr<IZelvoOrderModel> order) {
  if (!editing_.EditSharedOrders(std::move(order))) return;
  name_->setText(Text::fromCp932(editing_.GetName()));
  for (QWidget* w : {static_cast<QWidget*>(actionName_), static_cast<QWidget*>(actionNameLabel_),
                     static_cast<QWidget*>(charaGroup_), static_cast<QWidget*>(conditionGroup_),
                     static_cast<QWidget*>(share_), static_cast<QWidget*>(link_),
                     static_cast<QWidget*>(newAction_), static_cast<QWidget*>(deleteAction_)})
    w->setVisible(false);
  // Blocked so that removing and adding tabs does not run the tab slot.
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  tabs_->addTab(Text::u("処理の編集"));
  tabs_->setVisible(true);
  page_->setVisible(true);
  setWindowTitle(Text::u("共有処理の編集ウィンドウ"));
  ShowSharedOrderTree();
}

void TZEEventEditorView2::ShowSharedOrderTree() {
  orders_.Clear();
  // The tree's tag is the working order list here, just as ShowAction sets it to the action's
  // order.
  orders_.SetTag(editing_.WorkingOrder());
  designer_.FillOrderTree(orders_, nullptr, editing_.WorkingOrder());
  // This mode shows no sharing text.
  sharing_->clear();
  UpdateOrderActions();
}

void TZEEventEditorView2::UpdateTabCaption(int32_t index) {
  const QSignalBlocker block(tabs_);
  // Relabels the tabs from index on, adding tabs where the bar has fewer, then trims the extras.
  // For example, with 3 actions and 5 tabs from index 0: tabs 0 to 2 are relabelled, then tabs 4
  // and 3 are removed. A negative index counts as 0.
  for (int32_t i = std::max(index, 0); i < editing_.GetActionCount(); ++i) {
    const QString caption = Text::fromCp932(editing_.TabCaption(i));
    if (i < tabs_->count())
      tabs_->setTabText(i, caption);
    else
      tabs_->addTab(caption);
  }
  while (tabs_->count() > editing_.GetActionCount()) tabs_->removeTab(tabs_->count() - 1);
  // Shown even when there are no actions; RebuildTabs hides the bar again in that case.
  tabs_->setVisible(true);
  // A bar that went from no tab to one keeps the height of none until its layout asks again.
  tabs_->updateGeometry();
}

void TZEEventEditorView2::RebuildTabs() {
  {
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
  }
  UpdateTabCaption(0);
  // A bar with no tabs is hidden, but it keeps its room.
  tabs_->setVisible(editing_.GetActionCount() > 0);
}

void TZEEventEditorView2::ShowAction(int32_t index) {
  // editing_ decides whether the index names an action. For -1 or an index out of range,
  // everything is cleared and deleting an action is disabled.
  if (!editing_.ShowAction(index)) {
    tabs_->setVisible(false);
    page_->setVisible(false);
    orders_.Clear();
    orders_.SetTag(nullptr);
    conditions_.Clear();
    UpdateOrderActions();
    deleteAction_->setEnabled(false);
    return;
  }
  tabs_->setVisible(true);
  page_->setVisible(true);
  {
    // Blocked so that selecting the tab here does not come back into ShowAction through the slot.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  auto action = editing_.CurrentAction();
  actionName_->setText(Text::fromCp932(action->GetName()));
  // Drawn after editing_ has switched to the action, because DrawPreview reads the current action.
  DrawPreview();
  animation_->setCurrentIndex(editing_.DAnimationComboIndex());
  collision_->setCurrentIndex(editing_.CollisionComboIndex());
  orders_.Clear();
  orders_.SetTag(action->GetOrder());
  designer_.FillOrderTree(orders_, nullptr, action->GetOrder());
  conditions_.Clear();
  designer_.FillConditionNodes(conditions_, nullptr, action->GetCondition());
  ShowSharing();
  UpdateOrderActions();
  deleteAction_->setEnabled(true);
}

void TZEEventEditorView2::ShowSharing() {
  sharing_->setText(Text::fromCp932(editing_.SharingLabel()));
  share_->setText(Text::fromCp932(editing_.ShareButtonCaption()));
}

void TZEEventEditorView2::DrawPreview() {
  // The background is a button-coloured square with a shadow cross-hatch, which shows wherever the
  // picture does not cover it.
  QImage image(kPreviewSize, kPreviewSize, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), palette().color(QPalette::Button));
  painter.fillRect(image.rect(), QBrush(palette().color(QPalette::Shadow), Qt::DiagCrossPattern));
  auto action = editing_.CurrentAction();
  auto material = action ? action->GetMaterial() : nullptr;
  // Read as every other painter reads pictures: the game's own BMP reader (32-bit alpha, colour
  // keys) and the material's colour changes.
  TBitmap32 picture;
  if (material) {
    try {
      // A failed load or colour change throws EZelvoError. The picture is then reset, so it counts
      // as not loaded rather than half read.
      picture.LoadFromFile(GamePathPrefix() + "Graphics\\" + material->GetPath());
      ApplyColorChanges(picture, *material);
    } catch (const EZelvoError&) {
      picture = TBitmap32();
    }
  }
  // An empty bitmap counts as not loaded, whatever the cause.
  const bool loaded = picture.Width() > 0 && picture.Height() > 0;
  const TZEEventEditing::Preview p = editing_.DescribePreview(loaded);
  // editing_ returns either a message to show, or the cell of the picture to draw and where to
  // draw it; a message wins.
  if (!p.message.empty()) {
    const QString message = QString::fromStdString(p.message);
    painter.setFont(FontFitting(painter.font(), message, kPreviewSize));
    painter.setPen(palette().color(QPalette::WindowText));
    // The baseline sits one ascent below y 55, so the top of the text is at 55.
    painter.drawText(QPoint(0, 55 + painter.fontMetrics().ascent()), message);
  } else {
    // Only the chosen cell rectangle of the picture is copied, at the position editing_ worked
    // out.
    painter.drawImage(QPoint(p.destX, p.destY), picture.GetBitmap().image(),
                      QRect(p.cellX, p.cellY, p.cellWidth, p.cellHeight));
  }
  painter.end();
  preview_->setPixmap(QPixmap::fromImage(image));
}

QFont TZEEventEditorView2::FontFitting(QFont font, const QString& text, int width) {
  // Smaller by a pixel at a time, never below what can still be read.
  constexpr int kLeast = 8;
  // QFontInfo gives the resolved pixel size even for a font set in points, so the loop can step in
  // pixels.
  int pixels = QFontInfo(font).pixelSize();
  // Example: a 12 pixel font whose text is 150 wide drops one pixel at a time until the text fits
  // in 128 or the size reaches 8. At 8 it stops, even if the text is still too wide.
  font.setPixelSize(pixels);
  while (pixels > kLeast && QFontMetrics(font).horizontalAdvance(text) > width) font.setPixelSize(--pixels);
  return font;
}

void TZEEventEditorView2::UpdateOrderActions() {
  const bool selected = orders_.GetSelected() != nullptr;
  editOrder_->setEnabled(selected);
  deleteOrder_->setEnabled(selected);
}

bool TZEEventEditorView2::TakeNames() {
  // TakeCp932 also gets the field. A failure stops here, before any name is stored.
  const auto name = TakeCp932(name_->text(), name_);
  if (!name) return false;
  // The action name counts only in event mode with a current action.
  const bool action = editing_.GetMode() == TZEEventEditing::Mode::Event && editing_.CurrentAction();
  std::optional<std::string> actionName;
  // Both names are checked before either is stored, so a failure leaves the model unchanged.
  if (action && !(actionName = TakeCp932(actionName_->text(), actionName_))) return false;
  editing_.SetName(*name);
  if (action) editing_.SetActionName(*actionName);
  return true;
}

void TZEEventEditorView2::ShareClick() {
  if (!editing_.CurrentAction()) return;
  // The shared list is named after the event and the action.
  if (!TakeNames()) return;
  if (!editing_.IsShared()) {
    if (!askOkCancel("このアクションの処理内容を\n\r他のアクションと共有できるようにしますか？")) return;
    // Runs only after the user confirms.
    editing_.Share();
  } else {
    if (!askOkCancel("共有処理へのリンクを解除しますか？")) return;
    editing_.Unshare();
  }
  // Only the sharing label and the button caption are refreshed; the order tree stays as it is
  // shown.
  ShowSharing();
}

void TZEEventEditorView2::LinkClick() {
  if (!editing_.CurrentAction()) return;
  // The question comes only when linking would drop the current orders; cancelling stops before
  // the pop-up opens.
  if (editing_.LinkDiscardsOrders() &&
      !askOkCancel("共有処理を選んでその処理にリンクします。\r\nその場合現在の処理は消えてしまいますがよろしいですか？"))
    return;
  TZEPopupTreeView& popup = *PopupTree();
  // The shared pop-up is cleared and refilled with the shared lists every time.
  popup.Tree().Clear();
  designer_.FillSharedOrderTree(popup.Tree(), nullptr);
  popup.Execute();
  // The action is redrawn only when LinkTo reports that it linked.
  if (editing_.LinkTo(popup.GetSelection().As<IZelvoOrderModel>())) ShowAction(editing_.CurrentIndex());
}

void TZEEventEditorView2::PictureClick() {
  if (!editing_.CurrentAction() || !editing_.getZMLZelvoAPI()) return;
  TZEPopupTreeView& popup = *PopupTree();
  // The title is set for this pick and reset to the object name afterwards, because the link pick
  // uses the same pop-up.
  popup.setWindowTitle(Text::u("使用する画像を選んでください"));
  popup.Tree().Clear();
  designer_.FillMaterialPackageTree(popup.Tree(), editing_.getZMLZelvoAPI()->GetImageMaterials(), nullptr);
  popup.Execute();
  // The selection is handed to editing_ whatever it is, and then the whole action is redrawn.
  editing_.SetMaterial(popup.GetSelection().As<IZelvoMaterialModel>());
  popup.setWindowTitle("ZEPopupTreeView");
  ShowAction(editing_.CurrentIndex());
}

void TZEEventEditorView2::NewActionClick() {
  // editing_ picks the insertion point from the current tab. It returns where the action went, or
  // a negative value when none was added.
  const int32_t at = editing_.NewAction(tabs_->currentIndex());
  if (at < 0) return;
  {
    const QSignalBlocker block(tabs_);
    // When the new action is at the end, UpdateTabCaption appends its tab instead.
    if (at < tabs_->count()) tabs_->insertTab(at, QString());
  }
  UpdateTabCaption(at);
  ShowAction(at);
}

void TZEEventEditorView2::DeleteActionClick() {
  const int32_t index = tabs_->currentIndex();
  // Guards against no tab being selected (-1) and a tab beyond the actions.
  if (index < 0 || index >= editing_.GetActionCount()) return;
  // editing_ returns the index to show next; ShowAction hides the page if that index names no
  // action.
  const int32_t next = editing_.DeleteAction(index);
  {
    const QSignalBlocker block(tabs_);
    tabs_->removeTab(index);
  }
  // All captions are recomputed from tab 0 after the removal.
  UpdateTabCaption(0);
  ShowAction(next);
}

void TZEEventEditorView2::DeleteOrderClick() {
  // The designer removes the selected order node, and then the menu actions follow the new
  // selection.
  designer_.DeleteOrderNode(orders_, orders_.GetSelected());
  UpdateOrderActions();
}

bool TZEEventEditorView2::EditSelectedOrder() {
  IZETreeNode* node = orders_.GetSelected();
  // Only a node that carries an order model opens the order view.
  auto order = node ? node->GetData().As<IZelvoOrderModel>() : nullptr;
  if (!order) return false;
  TZEOrdersView& ordersView = *OrdersView();
  ordersView.setZMLZelvoAPI(editing_.getZMLZelvoAPI());
  ordersView.EditOrder(order);
  ordersView.exec();
  // The node's text is refreshed from the order whether or not the view ended with OK.
  designer_.DescribeOrderNode(*node);
  return ordersView.Tag() == 1;
}

void TZEEventEditorView2::ConditionEditorClick() {
  auto action = editing_.CurrentAction();
  // Without a condition editor set from outside, the button does nothing.
  if (!action || !conditionEditor_) return;
  // The callback runs to the end before returning, so the condition tree is refilled afterwards
  // with whatever it changed.
  conditionEditor_(action->GetCondition());
  conditions_.Clear();
  designer_.FillConditionNodes(conditions_, nullptr, action->GetCondition());
}

void TZEEventEditorView2::ShowOrderList() {
  TZEOrderLView& orderList = *OrderList();
  // Kept on top so it is not lost behind this window.
  orderList.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  orderList.show();
  orderList.raise();
}

void TZEEventEditorView2::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // A hide, or a show that did not take effect, needs nothing more.
  if (!visible || !isVisible()) return;
  // Only now: a window shown before its modal owner is up counts as blocked by the window that
  // was modal until then (the opener), and Qt never looks at it again.
  OrderList()->setZMLZelvoAPI(editing_.getZMLZelvoAPI());
  // OrderList() above has made orderList_, so it is not null here.
  orderList_->show();
}

void TZEEventEditorView2::done(int result) {
  // Closed any way but OK, the edit is cancelled: shared lists go back as they were.
  if (result == QDialog::Accepted)
    editing_.Release();
  else
    editing_.Cancel();
  // Both trees are emptied on every close, whatever the result.
  orders_.Clear();
  orders_.SetTag(nullptr);
  conditions_.Clear();
  // The floating order list closes together with this window.
  if (orderList_) orderList_->close();
  // The base done ends the exec loop with the result.
  QDialog::done(result);
}

}  // namespace zelvo
