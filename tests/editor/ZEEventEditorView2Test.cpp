/*
 * Tests the event editing window. The fixture fills the game with one picture, one figure
 * animation and one collision. It then builds a two-action event, where each action has that
 * picture, an order root with one SwitchOn child, and a condition, and binds a fresh window to the
 * game. Most tests go through run: it hands the event to EditEvent, registers a step that runs
 * once the window is modal, and execs it. Each step must end with OK or Cancel so that exec
 * returns. Afterwards Tag is 1 after OK and 0 after Cancel, and saved bytes show whether the event
 * changed.
 */
#include "editor/ZEEventEditorView2.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "ZEEventWindowsFixture.h"
#include "input/UserInput.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersView.h"
#include "editor/ZEPopupTreeView.h"
#include "editor/ZETreeWidgetAdapter.h"
#include "input/UserInput.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoCollisionModel.h"
#include "model/ZelvoConditionModel.h"
#include "model/ZelvoDAnimationModel.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoMaterialModel.h"
#include "model/ZelvoStyleModel.h"
#include "model/ZelvoPrivateTypes.h"
#include "support/Bytes.h"
#include "support/ModelTesting.h"

namespace zelvo {
namespace {

namespace input = test::input;

// Returns null for a node that is not a TZETreeWidgetItem.
QTreeWidgetItem* itemOf(IZETreeNode* node) { return dynamic_cast<TZETreeWidgetItem*>(node); }

// Right-clicks the item and chooses the action from the tree's pop-up menu.
void fromPopup(QTreeWidget* tree, QTreeWidgetItem* item, QAction* action) {
  input::click(tree, item, Qt::RightButton);
  QMenu* menu = input::openPopup();
  // A fatal assertion here returns only from this helper, so the calling test keeps running with a
  // failure recorded.
  ASSERT_NE(menu, nullptr) << "a right click opens the tree's pop-up";
  input::clickMenuItem(menu, action);
}

class EventEditorView2Test : public test::EventWindowsTest {
 protected:
  void SetUp() override {
    // The base setup runs before anything is added to the game's lists.
    EventWindowsTest::SetUp();
    images = api->AddImageMaterials();
    picture = factory.CreateStyleModel(MaterialKind::Picture);
    picture->SetName("pic");
    images->Add(picture);
    auto anim = factory.CreateDAnimationModel();
    anim->SetName("walk");
    api->dAnimations->Add(anim);
    api->collisions->Add(factory.CreateCollisionModel());
    event = factory.CreateEventModel();
    // Names are stored as CP932 bytes; the window shows them back in Unicode, as 村人.
    event->SetName(test::sj("村人").c_str());
    // The second action is named Object, but its tab reads アクション2, as the first test checks.
    for (const char* name : {"話す", "Object"}) {
      auto a = factory.CreateActionModel();
      a->SetName(test::sj(name).c_str());
      a->SetMaterial(picture);
      auto root = factory.CreateOrderModel(nullptr);
      // Each action's root holds one SwitchOn child, so the order tree opens with one top-level
      // row.
      factory.CreateOrderModel(root)->SetType(OrderType::SwitchOn);
      a->SetOrder(root);
      a->SetCondition(factory.CreateConditionModel());
      event->Add(a);
    }
    view = std::make_unique<TZEEventEditorView2>();
    view->setZMLZelvoAPI(api);
  }
  // Runs the window on the event with step inside it.
  void run(std::function<void()> step) {
    view->EditEvent(event);
    // The step is moved into the handler, which must own it because it runs later, inside exec.
    input::whenModalOpens([step = std::move(step)](QWidget*) { step(); });
    view->exec();
  }
  // Maps a top-level row of the window's order model to its tree widget item.
  QTreeWidgetItem* order(int32_t index) { return itemOf(view->Orders().GetTopLevel(index)); }
  void clickOrder(int32_t index) { input::click(view->OrderTree(), order(index)); }
  std::vector<QString> tabs() const {
    std::vector<QString> out;
    for (int i = 0; i < view->Tabs()->count(); ++i) out.push_back(view->Tabs()->tabText(i));
    return out;
  }

  std::shared_ptr<TZelvoStylePackage> images;
  std::shared_ptr<IZelvoMaterialModel> picture;
  std::shared_ptr<IZelvoEventModel> event;
  std::unique_ptr<TZEEventEditorView2> view;
};

TEST_F(EventEditorView2Test, ShowsTheEventWithItsTabsAndFirstAction) {
  run([&] {
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("イベントの編集ウィンドウ"));
    EXPECT_EQ(view->NameField()->text(), QString::fromUtf8("村人"));
    EXPECT_EQ(tabs(), (std::vector<QString>{QString::fromUtf8("話す"), QString::fromUtf8("アクション2")}));
    EXPECT_EQ(view->ActionNameField()->text(), QString::fromUtf8("話す"));
    // Two entries with only one animation in the game; index 0 is selected at the start.
    EXPECT_EQ(view->DAnimationCombo()->count(), 2);
    EXPECT_EQ(view->DAnimationCombo()->currentIndex(), 0);
    EXPECT_EQ(view->OrderTree()->topLevelItemCount(), 1);
    EXPECT_EQ(view->SharingLabel()->text(), QString::fromUtf8("この命令リストは共有されていません"));
    EXPECT_TRUE(view->OrderList()->isVisible());
    // Lost from view, the order list comes back with Ctrl+W.
    view->OrderList()->hide();
    input::key(view->OrderTree(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(view->OrderList()->isVisible());
    input::click(view->CancelButton());
  });
  // Tag 0 marks Cancel, and the floating order list is hidden along with the window.
  EXPECT_EQ(view->Tag(), 0);
  EXPECT_FALSE(view->OrderList()->isVisible());
}

// The window has one size whatever it edits: an event with no action opens at the size its first
// action needs, and a shared list at an event's, so the window never grows over the order list
// floating beside it.
TEST_F(EventEditorView2Test, TheWindowKeepsOneSizeWhateverItEdits) {
  QSize opened;
  // The size is taken from a shared list first and then compared for an event with no action,
  // before and after its first action is added.
  view->EditSharedOrders(factory.CreateOrderModel(nullptr));
  input::whenModalOpens([&] { view->exec(); }, [&](QWidget*) {
    opened = view->size();
    input::click(view->CancelButton());
  });
  view->EditEvent(factory.CreateEventModel());
  const QWidget* shown = input::whenModalOpens([&] { view->exec(); },
                                               [&](QWidget*) {
                                                 ASSERT_EQ(view->Tabs()->count(), 0);
                                                 EXPECT_EQ(view->size(), opened) << "an event as a shared list";
                                                 input::click(view->NewActionButton());
                                                 ASSERT_EQ(view->Tabs()->count(), 1);
                                                 // The layout asks for the room the action needs.
                                                 QCoreApplication::sendPostedEvents();
                                                 EXPECT_EQ(view->size(), opened) << "its first action added";
                                                 input::click(view->CancelButton());
                                               });
  EXPECT_EQ(shown, view.get());
}

// An event with no action shows its name at the top of the window, not in the middle of it.
TEST_F(EventEditorView2Test, AnEventWithNoActionShowsItsNameAtTheTop) {
  auto bare = factory.CreateEventModel();
  // A size set before editing, so the position check below does not depend on the default size.
  view->resize(794, 533);
  view->EditEvent(bare);
  const QWidget* shown = input::whenModalOpens([&] { view->exec(); },
                                               [&](QWidget*) {
                                                 ASSERT_FALSE(view->Tabs()->isVisible());
                                                 const QPoint at = view->NameField()->mapTo(view.get(), QPoint(0, 0));
                                                 // The name field must sit within two field heights
                                                 // of the window's top edge.
                                                 EXPECT_LT(at.y(), 2 * view->NameField()->height())
                                                     << "the name field at " << at.y();
                                               });
  EXPECT_EQ(shown, view.get());
}

// The order list opens wide enough for every template to show whole, with its pictures too.
TEST_F(EventEditorView2Test, TheOrderListShowsEveryTemplateWhole) {
  TZEOrderLView list;
  list.SetIconSource([](int32_t) {
    QPixmap icon(24, 24);
    icon.fill(Qt::red);
    return QIcon(icon);
  });
  list.show();
  QTreeWidget* tree = list.TemplateTree();
  const QFontMetrics metrics(tree->font());
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    QTreeWidgetItem* item = *it;
    const QRect row = tree->visualItemRect(item);
    // Each row must fit its indent, a 24-pixel icon and its whole text inside the viewport.
    EXPECT_LE(row.left() + 24 + metrics.horizontalAdvance(item->text(0)), tree->viewport()->width())
        << item->text(0).toStdString();
  }
}

// The preview's messages fit its 128 pixels, in a smaller font where the window's is too large.
TEST_F(EventEditorView2Test, ThePreviewsMessagesShowWhole) {
  QFont large = view->font();
  // At 16 pixels both messages are wider than 128, so FontFitting has to shrink them, but not
  // below 8 pixels; a short text at 9 pixels keeps 9.
  large.setPixelSize(16);
  for (const char* message : {"使用する絵が決まってません", "アニメ設定がありません"}) {
    const QString text = QString::fromUtf8(message);
    ASSERT_GT(QFontMetrics(large).horizontalAdvance(text), 128) << "the window's font would cut it";
    const QFont fitted = TZEEventEditorView2::FontFitting(large, text, 128);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), 128) << message;
    EXPECT_GE(QFontInfo(fitted).pixelSize(), 8) << message;
  }
  QFont small = view->font();
  small.setPixelSize(9);
  EXPECT_EQ(QFontInfo(TZEEventEditorView2::FontFitting(small, "OK", 128)).pixelSize(), 9) << "a text that fits keeps its size";
}

TEST_F(EventEditorView2Test, ThePopUpsShowTheirFirstEntryAsTheDefault) {
  run([&] {
    TZEOrderLView* list = view->OrderList();
    // The third child of the first group is the template for showing text.
    QTreeWidgetItem* text = itemOf(list->Templates().GetTopLevel(0)->GetChild(2));  // "文章の表示"
    input::click(list->TemplateTree(), text);
    // An order row is selected so that the order tree's pop-up has an order to act on.
    clickOrder(0);
    struct Case {
      const char* name;
      QTreeWidget* tree;
      QTreeWidgetItem* item;
      QMenu* popup;
      QAction* byDefault;
    };
    const Case cases[] = {
        {"order tree", view->OrderTree(), order(0), view->OrderPopup(), view->EditOrderAction()},
        {"order templates", list->TemplateTree(), text, list->TemplatePopup(), list->AddAction()},
    };
    for (const Case& c : cases) {
      input::click(c.tree, c.item, Qt::RightButton);
      QMenu* menu = input::openPopup();
      ASSERT_NE(menu, nullptr) << c.name;
      EXPECT_EQ(menu, c.popup) << c.name;
      EXPECT_EQ(menu->defaultAction(), c.byDefault) << c.name;
      input::key(menu, Qt::Key_Escape);
      // Escape closes the menu and leaves no pop-up open for the next case.
      EXPECT_EQ(input::openPopup(), nullptr) << c.name;
    }
    input::click(view->CancelButton());
  });
}

TEST_F(EventEditorView2Test, TheProgramsOrderWindowsAreUsedAndLeftToTheirOwner) {
  auto list = std::make_unique<TZEOrderLView>();
  auto orders = std::make_unique<TZEOrdersView>();
  auto popup = std::make_unique<TZEPopupTreeView>();
  // The test owns the three companion windows through unique_ptr, and the window only uses them.
  view->SetCompanions(list.get(), orders.get(), popup.get());
  QWidget* ordersShown = nullptr;
  QWidget* popupShown = nullptr;
  run([&] {
    EXPECT_EQ(view->OrderList(), list.get());
    EXPECT_TRUE(list->isVisible()) << "the order list floats beside the window";
    QTreeWidgetItem* text = itemOf(list->Templates().GetTopLevel(0)->GetChild(2));
    input::click(list->TemplateTree(), text);
    EXPECT_TRUE(text->isSelected()) << "the order list takes clicks while the window is modal";
    // Registered before the double click, because the order view opens modally inside that click
    // and the click returns only after Cancel.
    input::whenModalOpens([&](QWidget* shown) {
      ordersShown = shown;
      input::click(orders->CancelButton());
    });
    input::doubleClick(view->OrderTree(), order(0));
    // Registered before the picture button is clicked, for the same reason.
    input::whenModalOpens([&](QWidget* shown) {
      popupShown = shown;
      input::click(popup->CancelButton());
    });
    input::click(view->PictureButton());
    input::click(view->CancelButton());
  });
  EXPECT_EQ(ordersShown, orders.get()) << "an order is edited in the given order view";
  EXPECT_EQ(popupShown, popup.get()) << "絵の変更 opens the given pop-up";
  QPointer<TZEOrderLView> kept(list.get());
  // After the window is destroyed, the order list it used must still exist, since its owner is the
  // test.
  view.reset();
  EXPECT_FALSE(kept.isNull()) << "the order list outlives the window that used it";
}

TEST_F(EventEditorView2Test, CancelLeavesTheEventByteIdentical) {
  // Serialized before the window opens, so after Cancel any changed byte shows that an edit leaked
  // into the event.
  const auto before = test::saved(*event);
  run([&] {
    input::retype(view->NameField(), "abc");
    input::key(view->ActionNameField(), Qt::Key_End);
    input::type(view->ActionNameField(), "x");
    EXPECT_EQ(view->Tabs()->tabText(0), QString::fromUtf8("話すx"));
    input::key(view->DAnimationCombo(), Qt::Key_Down);
    // Down moves the combo from entry 0 to entry 1, which is the game's first animation.
    EXPECT_EQ(view->Editing().CurrentAction()->GetDAnimation(), api->dAnimations->GetItem(0));
    fromPopup(view->OrderTree(), order(0), view->DeleteOrderAction());
    EXPECT_EQ(view->OrderTree()->topLevelItemCount(), 0);
    input::click(view->NewActionButton());
    input::click(view->CancelButton());
  });
  EXPECT_EQ(view->Tag(), 0);
  EXPECT_BYTES_EQ(test::saved(*event), before);
}

TEST_F(EventEditorView2Test, OkWritesTheEditsBack) {
  run([&] {
    input::retype(view->NameField(), "abc");
    input::key(view->DAnimationCombo(), Qt::Key_Down);
    // The new action goes in after the current one: the count becomes 3 and tab 1 is selected. Tab
    // 2, the old Object action, is then deleted, which leaves 話す and the new action.
    input::click(view->NewActionButton());
    EXPECT_EQ(view->Tabs()->count(), 3);
    EXPECT_EQ(view->Tabs()->currentIndex(), 1);
    input::clickTab(view->Tabs(), 2);
    input::click(view->DeleteActionButton());
    input::click(view->OkButton());
  });
  EXPECT_EQ(view->Tag(), 1);
  EXPECT_STREQ(event->GetName(), "abc");
  ASSERT_EQ(event->GetCount(), 2);
  EXPECT_EQ(event->GetItem(0)->GetDAnimation(), api->dAnimations->GetItem(0));
  // The new action takes the game's first animation, and 話す got it from the Down key, so both
  // entries match.
  EXPECT_EQ(event->GetItem(1)->GetDAnimation(), api->dAnimations->GetItem(0)) << "the new action's figure";
}

TEST_F(EventEditorView2Test, SharingAsksAndPutsTheListIntoTheGame) {
  // The first share click is answered Cancel and shares nothing; the second is answered Ok.
  messages.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
  run([&] {
    input::click(view->ShareButton());
    EXPECT_EQ(api->sharedOrders->GetChildCount(), 0);
    input::click(view->ShareButton());
    EXPECT_EQ(view->SharingLabel()->text(), QString::fromUtf8("命令リスト「話す@村人の処理」を共有中"));
    EXPECT_EQ(view->ShareButton()->text(), QString::fromUtf8("共有解除(&S)"));
    // Sharing goes into the game's shared list at once, while the window is still open, so Cancel
    // has to remove it again.
    EXPECT_EQ(api->sharedOrders->GetChildCount(), 1);  // the game's at once, while the window is open
    input::click(view->CancelButton());
  });
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "このアクションの処理内容を\n\r他のアクションと共有できるようにしますか？");
  EXPECT_EQ(api->sharedOrders->GetChildCount(), 0) << "Cancel takes the sharing back";
}

TEST_F(EventEditorView2Test, SharingIsKeptByOk) {
  messages.answers = {MessageAnswer::Ok};
  run([&] {
    input::click(view->ShareButton());
    input::click(view->OkButton());
  });
  ASSERT_EQ(api->sharedOrders->GetChildCount(), 1);
  // The shared entry is the action's own order root, matched by ID.
  EXPECT_EQ(api->sharedOrders->GetChild(0)->GetID(), event->GetItem(0)->GetOrder()->GetID());
}

TEST_F(EventEditorView2Test, LinkingAsksThenTakesTheChosenList) {
  // A shared list named common with no children, which is why the order tree becomes empty after
  // linking.
  auto list = factory.CreateOrderModel(api->sharedOrders);
  list->SetName("common");
  messages.answers = {MessageAnswer::Ok};
  run([&] {
    // The picker opens modally inside the Link click, so this handler must be registered first.
    input::whenModalOpens([&](QWidget*) {
      TZEPopupTreeView* popup = view->PopupTree();
      ASSERT_EQ(popup->Tree().GetTopLevelCount(), 1);
      input::click(popup->TreeWidget(), itemOf(popup->Tree().GetTopLevel(0)));
      input::click(popup->OkButton());
    });
    input::click(view->LinkButton());
    EXPECT_EQ(view->SharingLabel()->text(), QString::fromUtf8("命令リスト「common」を共有中"));
    EXPECT_EQ(view->OrderTree()->topLevelItemCount(), 0);
    input::click(view->OkButton());
  });
  EXPECT_EQ(messages.shown.size(), 1u);
  // The action now holds the shared list itself, the same object. The only message shown was the
  // Link question.
  EXPECT_EQ(event->GetItem(0)->GetOrder(), list);
}

TEST_F(EventEditorView2Test, CancellingThePicturePickerRemovesThePicture) {
  run([&] {
    input::whenModalOpens([&](QWidget*) {
      // The picker lists the game's one picture. Cancelling it clears the current action's
      // picture.
      EXPECT_EQ(view->PopupTree()->windowTitle(), QString::fromUtf8("使用する画像を選んでください"));
      EXPECT_EQ(view->PopupTree()->Tree().GetTopLevelCount(), 1);
      input::click(view->PopupTree()->CancelButton());
    });
    input::click(view->PictureButton());
    EXPECT_EQ(view->Editing().CurrentAction()->GetMaterial(), nullptr);
    // The preview still shows a pixmap when there is no picture.
    EXPECT_FALSE(view->Preview()->pixmap().isNull());
    input::click(view->OkButton());
  });
  EXPECT_EQ(event->GetItem(0)->GetMaterial(), nullptr);
  // Only the current action lost its picture; the second action keeps it.
  EXPECT_EQ(event->GetItem(1)->GetMaterial(), picture);
}

// A 32-bit BMP, alpha included, as the game's pictures may be: rows above split one colour, the
// rest another.
std::vector<uint8_t> bmp32(int32_t width, int32_t height, int32_t split, uint32_t top, uint32_t bottom) {
  // Writes a 14-byte file header and a 40-byte info header, 54 bytes in all, followed by the
  // pixels. For 32 by 64 the pixel data is 32*64*4 = 8192 bytes, so the file size field holds
  // 8246.
  std::vector<uint8_t> out;
  // Writes the low bytes of v first, giving the little-endian order BMP fields use.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  const uint32_t pixels = uint32_t(width * height * 4);
  out.push_back('B'), out.push_back('M');
  put(54 + pixels, 4), put(0, 4), put(54, 4);
  // Info header: its size, width, a positive height (so rows run bottom-up), 1 plane, 32 bits per
  // pixel, compression 0, and the pixel data size.
  put(40, 4), put(uint32_t(width), 4), put(uint32_t(height), 4), put(1, 2), put(32, 2), put(0, 4), put(pixels, 4);
  // Resolution and palette counts are left at zero.
  put(0, 4), put(0, 4), put(0, 4), put(0, 4);
  for (int32_t y = height - 1; y >= 0; --y)  // bottom row first
    for (int32_t x = 0; x < width; ++x) put(y < split ? top : bottom, 4);
  return out;
}

TEST_F(EventEditorView2Test, ThePreviewDrawsWithTheGamesReaderAndTheColourChanges) {
  auto material = factory.CreateStyleModel(MaterialKind::Picture);
  material->SetName("half.bmp");
  material->SetPath("half.bmp");
  images->Add(material);
  while (material->GetColorChangeCount() > 0) material->DeleteColorChange(0);  // not the usual key
  auto change = material->AddColorChange();
  change->SetUseTopLeftColor(false);
  change->SetIgnoreSourceAlpha(false);
  // The casts keep the 32-bit colour patterns, alpha in the top byte, even though the values come
  // out negative as int32_t.
  change->SetSourceColor(int32_t(0xFF0000FFu));  // opaque blue becomes green
  change->SetTargetColor(int32_t(0xFF00FF00u));
  const auto file = RequireNativePath(GamePathPrefix() + "Graphics\\" + material->GetPath());
  std::filesystem::create_directories(file.parent_path());
  // The facing-down cell is rows 32..47: its upper half opaque blue, its lower half red, wholly
  // transparent.
  test::writeFile(file, bmp32(32, 64, 40, 0xFF0000FFu, 0x00FF0000u));
  auto anim = api->dAnimations->GetItem(0);
  anim->SetWidth(32);
  // 64 rows divided into 16-row cells gives four cells stacked down the picture, one per
  // direction.
  anim->SetHeight(16);
  anim->SetFourDirections();
  // Every action gets this picture and animation, so whichever action the window shows first
  // previews them.
  for (int32_t i = 0; i < event->GetCount(); ++i) {
    event->GetItem(i)->SetMaterial(material);
    event->GetItem(i)->SetDAnimation(anim);
  }
  QImage shown;
  run([&] {
    shown = view->Preview()->pixmap().toImage();
    input::click(view->CancelButton());
  });
  ASSERT_FALSE(shown.isNull());
  // Rows 32 to 39 of the cell were opaque blue and must now appear green. The transparent red rows
  // below must show neither red nor anything other than the background the preview shows
  // elsewhere.
  EXPECT_EQ(shown.pixel(64, 58) & 0xFFFFFFu, 0x00FF00u) << "the colour change is applied";
  EXPECT_NE(shown.pixel(64, 68) & 0xFFFFFFu, 0xFF0000u) << "a transparent part shows the background";
  EXPECT_EQ(shown.pixel(64, 68), shown.pixel(64, 100)) << "a transparent part shows the background";
}

TEST_F(EventEditorView2Test, AnOrderAddedFromTheListIsKeptOnlyWhenConfirmed) {
  run([&] {
    TZEOrderLView* list = view->OrderList();
    IZETree& templates = list->Templates();
    QTreeWidget* tree = list->TemplateTree();
    // Adding stays disabled while nothing, or only a group, is selected; selecting a template
    // enables both adding actions.
    EXPECT_FALSE(list->AddAction()->isEnabled());
    input::click(tree, itemOf(templates.GetTopLevel(0)));
    EXPECT_FALSE(list->AddAction()->isEnabled()) << "a group is no template";
    QTreeWidgetItem* text = itemOf(templates.GetTopLevel(0)->GetChild(2));  // "文章の表示"
    input::click(tree, text);
    EXPECT_TRUE(list->AddAction()->isEnabled());
    EXPECT_TRUE(list->AddChildAction()->isEnabled());

    clickOrder(0);
    // Registered before the menu choice, because the order view opens modally during it. Cancel
    // there must leave the order count at 1.
    input::whenModalOpens([&](QWidget*) { input::click(view->OrdersView()->CancelButton()); });
    fromPopup(tree, text, list->AddAction());
    EXPECT_EQ(view->Orders().GetTopLevelCount(), 1);

    clickOrder(0);
    input::whenModalOpens([&](QWidget*) {
      input::type(view->OrdersView()->TextInput(), "hello");
      input::click(view->OrdersView()->OkButton());
    });
    // Here the order view is confirmed with hello typed in, so adding as a child puts one text
    // order under the selected order.
    fromPopup(tree, text, list->AddChildAction());
    ASSERT_EQ(view->Orders().GetTopLevel(0)->GetChildCount(), 1);
    input::click(view->OkButton());
  });
  auto root = event->GetItem(0)->GetOrder();
  ASSERT_EQ(root->GetChildCount(), 1);
  ASSERT_EQ(root->GetChild(0)->GetChildCount(), 1);
  EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetType(), OrderType::ShowText);
  EXPECT_STREQ(root->GetChild(0)->GetChild(0)->GetText(), "hello");
}

TEST_F(EventEditorView2Test, EditingAnOrderDescribesItAgain) {
  run([&] {
    EXPECT_FALSE(view->EditOrderAction()->isEnabled());
    clickOrder(0);
    EXPECT_TRUE(view->EditOrderAction()->isEnabled());
    EXPECT_TRUE(view->DeleteOrderAction()->isEnabled());
    const QString before = order(0)->text(0);
    // The name is changed directly in the model, so only describing the row again can change its
    // text.
    view->Orders().GetTopLevel(0)->GetData().As<IZelvoOrderModel>()->SetName("renamed");
    input::whenModalOpens([&](QWidget*) { input::click(view->OrdersView()->OkButton()); });
    fromPopup(view->OrderTree(), order(0), view->EditOrderAction());
    EXPECT_NE(order(0)->text(0), before) << "described again from the order";
    input::whenModalOpens([&](QWidget*) { input::click(view->OrdersView()->CancelButton()); });
    input::doubleClick(view->OrderTree(), order(0));
    // Once the order view opened by the double click is cancelled, the edit window is the active
    // modal window again.
    EXPECT_EQ(QApplication::activeModalWidget(), view.get()) << "a double click edits the order";
    input::key(view->OrderTree(), Qt::Key_Delete);
    EXPECT_EQ(view->Orders().GetTopLevelCount(), 0);
    // Delete removes the selected row, and editing is disabled again because nothing is selected.
    EXPECT_FALSE(view->EditOrderAction()->isEnabled());
    input::click(view->OkButton());
  });
  EXPECT_EQ(event->GetItem(0)->GetOrder()->GetChildCount(), 0);
}

TEST_F(EventEditorView2Test, ASharedListIsEditedOnItsOwn) {
  auto list = factory.CreateOrderModel(api->sharedOrders);
  list->SetName("common");
  factory.CreateOrderModel(list);
  // Saved before the first session, so after Cancel the deleted child must still be there byte for
  // byte.
  const auto before = test::saved(*list);
  view->EditSharedOrders(list);
  input::whenModalOpens([&](QWidget*) {
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("共有処理の編集ウィンドウ"));
    EXPECT_EQ(tabs(), std::vector<QString>{QString::fromUtf8("処理の編集")});
    // A shared list has no character settings and cannot be shared again, so those controls are
    // hidden and the sharing label is empty.
    EXPECT_FALSE(view->CharaGroup()->isVisible());
    EXPECT_FALSE(view->ShareButton()->isVisible());
    EXPECT_TRUE(view->SharingLabel()->text().isEmpty());
    EXPECT_EQ(view->OrderTree()->topLevelItemCount(), 1);
    fromPopup(view->OrderTree(), order(0), view->DeleteOrderAction());
    EXPECT_EQ(view->OrderTree()->topLevelItemCount(), 0);
    input::click(view->CancelButton());
  });
  view->exec();
  EXPECT_BYTES_EQ(test::saved(*list), before);

  view->EditSharedOrders(list);
  input::whenModalOpens([&](QWidget*) {
    input::retype(view->NameField(), "renamed");
    input::click(view->OkButton());
  });
  view->exec();
  EXPECT_STREQ(list->GetName(), "renamed");
  EXPECT_EQ(list->GetChildCount(), 1);
}

TEST_F(EventEditorView2Test, TheConditionButtonsOpenTheEditorOrSayItIsNotThere) {
  std::vector<std::shared_ptr<IZelvoConditionModel>> opened;
  // The editor callback receives the current action's condition and adds an item to it, which the
  // condition tree must show right away.
  view->SetConditionEditor([&](const std::shared_ptr<IZelvoConditionModel>& condition) {
    opened.push_back(condition);
    condition->Add(factory.CreateConditionModelItem());
  });
  run([&] {
    EXPECT_EQ(view->ConditionTree()->topLevelItemCount(), 0);
    input::click(view->ConditionEditorButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], view->Editing().CurrentAction()->GetCondition());
    EXPECT_EQ(view->ConditionTree()->topLevelItemCount(), 1);
    // The list button is answered only with a message saying it is not implemented, which is the
    // one message counted below.
    input::click(view->ConditionListButton());
    input::click(view->CancelButton());
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "申し訳ありません。\n\rまだ未実装です。");
  EXPECT_EQ(event->GetItem(0)->GetCondition()->GetCount(), 0) << "the condition edited was the copy's";
}

TEST_F(EventEditorView2Test, AnEventOfOneActionShowsItsTab) {
  event->Delete(1);
  run([&] {
    ASSERT_EQ(view->Tabs()->count(), 1);
    EXPECT_TRUE(view->Tabs()->isVisible());
    const QRect tab = view->Tabs()->tabRect(0);
    EXPECT_GT(tab.width(), 0);
    // The single tab must be laid out inside the bar and not clipped to nothing.
    EXPECT_TRUE(view->Tabs()->rect().contains(tab.center())) << "tab bar " << view->Tabs()->width() << "x"
                                                              << view->Tabs()->height();
    input::click(view->CancelButton());
  });
}

TEST_F(EventEditorView2Test, AnEventWithoutActionsGetsItsFirstFromTheLists) {
  // With no actions the tab bar is hidden. Deleting the only added action disables Delete again.
  event->Clear();
  run([&] {
    EXPECT_FALSE(view->Tabs()->isVisible());
    input::click(view->NewActionButton());
    EXPECT_EQ(view->Tabs()->count(), 1);
    EXPECT_EQ(view->Tabs()->tabText(0), QString::fromUtf8("アクション1"));
    input::click(view->DeleteActionButton());
    EXPECT_EQ(view->Tabs()->count(), 0);
    EXPECT_FALSE(view->DeleteActionButton()->isEnabled());
    input::click(view->NewActionButton());
    input::click(view->OkButton());
  });
  ASSERT_EQ(event->GetCount(), 1);
  EXPECT_EQ(event->GetItem(0)->GetDAnimation(), api->dAnimations->GetItem(0));
  // An action added to an empty event takes the game's first animation and first collision.
  EXPECT_EQ(event->GetItem(0)->GetCollision(), api->collisions->GetItem(0));
}

// A name CP932 cannot hold is refused whole where the window takes its fields (OK, another
// action), with the warning the property dialogs give; it stays in its field as typed, the keys
// after it still arrive, and nothing of it reaches the event.
TEST_F(EventEditorView2Test, ANameTheFilesCannotHoldIsRefusedWhole) {
  const auto before = test::saved(*event);
  run([&] {
    // The € character is refused: OK shows the warning and keeps the window open, and switching
    // tabs with such an action name leaves tab 0 shown and gives a second warning. OK then gives a
    // third, and Cancel leaves the event unchanged.
    test::input::retype(view->NameField(), QString::fromUtf8("村€"));
    test::input::type(view->NameField(), "A");
    EXPECT_EQ(view->NameField()->text(), QString::fromUtf8("村€A"));
    test::input::click(view->OkButton());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "この名前には使えない文字が含まれています");
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->NameField()->text(), QString::fromUtf8("村€A"));

    test::input::retype(view->NameField(), QString::fromUtf8("村A"));
    test::input::retype(view->ActionNameField(), QString::fromUtf8("話€"));
    test::input::clickTab(view->Tabs(), 1);
    EXPECT_EQ(messages.shown.size(), 2u);
    // Lets any queued tab switch run, so the check sees the tab the window finally shows.
    QApplication::processEvents();
    EXPECT_EQ(view->Tabs()->currentIndex(), 0) << "the action being named stays shown";
    EXPECT_EQ(view->ActionNameField()->text(), QString::fromUtf8("話€"));
    test::input::click(view->OkButton());
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_TRUE(view->isVisible());
    test::input::click(view->CancelButton());
  });
  EXPECT_BYTES_EQ(test::saved(*event), before);

  messages.shown.clear();
  run([&] {
    test::input::retype(view->NameField(), QString::fromUtf8("村€"));
    // Backspace removes the €, so the fields hold 村A and 話, and OK takes them without any warning.
    test::input::key(view->NameField(), Qt::Key_Backspace);
    test::input::type(view->NameField(), "A");
    test::input::retype(view->ActionNameField(), QString::fromUtf8("話€"));
    test::input::key(view->ActionNameField(), Qt::Key_Backspace);
    test::input::click(view->OkButton());
  });
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(view->Tag(), 1);
  EXPECT_EQ(test::u8(event->GetName()), "村A");
  EXPECT_EQ(test::u8(event->GetItem(0)->GetName()), "話");
}

}  // namespace
}  // namespace zelvo
