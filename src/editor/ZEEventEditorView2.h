#pragma once
// "イベント編集ウィンドウ": one event's name and actions, or one shared order list, edited on a
// working copy that "OK(&O)" writes back. While it is shown the order list window floats
// beside it.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>

#include "editor/ZETreeWidgetAdapter.h"
#include "editor/core/ZEEventEditing.h"
#include "editor/core/ZETreeDesigner.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;

namespace zelvo {

class IZelvoConditionModel;
class TZEOrderLView;
class TZEOrdersView;
class TZEPopupTreeView;

class TZEEventEditorView2 final : public QDialog {
 public:
  // Opens the condition editor on a condition (the editor mediator's job); the window set gives
  // it, and without one the button does nothing.
  using ConditionEditor = std::function<void(const std::shared_ptr<IZelvoConditionModel>&)>;

  explicit TZEEventEditorView2(QWidget* parent = nullptr);
  ~TZEEventEditorView2() override;

  void setZMLZelvoAPI(std::shared_ptr<IZMLZelvoAPI> api);
  void EditEvent(std::shared_ptr<IZelvoEventModel> event);
  void EditSharedOrders(std::shared_ptr<IZelvoOrderModel> order);
  // 1 after "OK(&O)", 0 otherwise.
  int Tag() const { return tag_; }

  void SetConditionEditor(ConditionEditor editor) { conditionEditor_ = std::move(editor); }
  // The pictures of order icons and of the main tree's icons; windows it makes for itself take
  // them too.
  void SetIconSources(std::function<QIcon(int32_t)> orderIcons, std::function<QIcon(int32_t)> mainIcons);
  // The program's one order list, order view and tree pop-up, which every editing uses, whoever
  // opened it; given before the window is first used. The order list floats as this window's
  // own while it lives; none is owned. A window left without them makes its own when it first
  // needs one.
  void SetCompanions(TZEOrderLView* orderList, TZEOrdersView* ordersView, TZEPopupTreeView* popup);

  const TZEEventEditing& Editing() const { return editing_; }
  QLineEdit* NameField() const { return name_; }
  QTabBar* Tabs() const { return tabs_; }
  QLineEdit* ActionNameField() const { return actionName_; }
  QLabel* Preview() const { return preview_; }
  // The font, made smaller where need be, in which the text fits the width: the preview's
  // messages show whole.
  static QFont FontFitting(QFont font, const QString& text, int width);
  QPushButton* PictureButton() const { return picture_; }
  QComboBox* DAnimationCombo() const { return animation_; }
  QComboBox* CollisionCombo() const { return collision_; }
  QGroupBox* CharaGroup() const { return charaGroup_; }
  QGroupBox* ConditionGroup() const { return conditionGroup_; }
  QTreeWidget* ConditionTree() const { return conditionWidget_; }
  QPushButton* ConditionEditorButton() const { return conditionEdit_; }
  QPushButton* ConditionListButton() const { return conditionList_; }
  QLabel* SharingLabel() const { return sharing_; }
  QPushButton* ShareButton() const { return share_; }
  QPushButton* LinkButton() const { return link_; }
  QTreeWidget* OrderTree() const { return orderWidget_; }
  IZETree& Orders() { return orders_; }
  QMenu* OrderPopup() const { return orderPopup_; }
  QAction* EditOrderAction() const { return editOrder_; }
  QAction* DeleteOrderAction() const { return deleteOrder_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* NewActionButton() const { return newAction_; }
  QPushButton* DeleteActionButton() const { return deleteAction_; }
  QPushButton* ShowWindowButton() const { return showWindow_; }
  TZEOrderLView* OrderList();
  TZEOrdersView* OrdersView();
  TZEPopupTreeView* PopupTree();

  // The order view edits the selected order; true when it was confirmed.
  bool EditSelectedOrder();

  void done(int result) override;
  // Showing the window shows the order list window beside it.
  void setVisible(bool visible) override;

 private:
  void FillDAnimationCombo();
  void FillCollisionCombo();
  void UpdateTabCaption(int32_t index);
  void RebuildTabs();
  void ShowAction(int32_t index);
  void ShowSharedOrderTree();
  void ShowSharing();
  void DrawPreview();
  void UpdateOrderActions();
  // The event (or list) name and the action name from their fields into the working copy; false,
  // after the warning, when CP932 cannot hold one of them.
  bool TakeNames();
  void ShareClick();
  void LinkClick();
  void PictureClick();
  void NewActionClick();
  void DeleteActionClick();
  void DeleteOrderClick();
  void ConditionEditorClick();
  void ShowOrderList();
  void AttachOrderList(TZEOrderLView* orderList);

  TZEEventEditing editing_;
  TZETreeDesigner designer_;
  ConditionEditor conditionEditor_;
  std::function<QIcon(int32_t)> orderIcons_;
  std::function<QIcon(int32_t)> mainIcons_;
  int tag_ = 0;

  QLineEdit* name_;
  QTabBar* tabs_;
  QWidget* page_;
  QLineEdit* actionName_;
  QLabel* actionNameLabel_;
  QGroupBox* charaGroup_;
  QLabel* preview_;
  QPushButton* picture_;
  QComboBox* animation_;
  QComboBox* collision_;
  QGroupBox* conditionGroup_;
  QTreeWidget* conditionWidget_;
  TZETreeWidgetAdapter conditions_;
  QPushButton* conditionEdit_;
  QPushButton* conditionList_;
  QLabel* sharing_;
  QPushButton* share_;
  QPushButton* link_;
  QTreeWidget* orderWidget_;
  TZETreeWidgetAdapter orders_;
  QMenu* orderPopup_ = nullptr;
  QAction* editOrder_;
  QAction* deleteOrder_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* newAction_;
  QPushButton* deleteAction_;
  QPushButton* showWindow_;
  // Borrowed from the window set, or made here for a window without one.
  QPointer<TZEOrderLView> orderList_;
  bool ownsOrderList_ = false;
  QPointer<TZEOrdersView> ordersView_;
  QPointer<TZEPopupTreeView> popup_;
};

}  // namespace zelvo
