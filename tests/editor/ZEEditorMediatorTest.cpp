// Every editor code through the mediator, the condition detail, and test play in a stand-in player.

#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QRadioButton>
#include <QThread>
#include <fstream>
#include <map>

#include "EditorProgramFixture.h"
#include "editor/MapChipSetEditorForm.h"
#include "editor/MapEditorForm.h"
#include "editor/MoveTypeView.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEAttributeView.h"
#include "editor/ZECharaView.h"
#include "editor/ZECollisionView.h"
#include "editor/ZEConditionDetailView.h"
#include "editor/ZEConditionView.h"
#include "editor/ZEDAnimeView.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/MapEditorLayersForm.h"
#include "model/ZMLFactory.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoEventModel.h"
#include "editor/ZEFView.h"
#include "editor/ZEGrossaryEditor.h"
#include "editor/ZEJobView.h"
#include "editor/ZEMaterialView.h"
#include "editor/ZEPartyView.h"
#include "editor/ZEStatusView.h"
#include "editor/core/ZEMoveTypeEditor.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoConditionModel.h"
#include "model/ZelvoConditionModelList.h"
#include "support/Bytes.h"

namespace zelvo::test {
namespace {

using ::testing::ElementsAre;
using MediatorTest = EditorProgramTest;
namespace input = test::input;

// Tries every code from 0 to 40 except test play, which starts a program rather than a window.
// Each code must open exactly the window the table maps it to, or nothing when the table lacks it
// (codes 4 and 40 open nothing, for example). Any window that opens must be modal, and it must be
// hidden again once its modal loop returns. No message box may appear along the way.
TEST_F(MediatorTest, EachCodeOpensItsWindowModallyOrNothing) {
  Start();
  ASSERT_NE(windows->mapEditor, nullptr) << "the program builds the map editor window in";
  const std::map<uint32_t, QWidget*> expected = {
      {1, windows->mapEditor.get()},       {2, windows->eventEditorView.get()}, {3, windows->charaView.get()},      {6, windows->animeEditorView.get()},
      {8, windows->dAnimeView.get()},      {9, windows->collisionView.get()},  {11, windows->statusView.get()},
      {12, windows->folderView.get()},     {18, windows->materialView.get()},  {19, windows->partyView.get()},
      {21, windows->jobView.get()},        {22, windows->moveTypeView.get()},  {24, windows->attributeView.get()},
      {25, windows->conditionView.get()},  {26, windows->grossaryEditor.get()}, {32, windows->chipSetEditor.get()}};
  // The range goes past the highest mapped code, 32, so unmapped codes on both sides of the table
  // are covered.
  for (uint32_t code = 0; code <= 40; ++code) {
    if (code == TZEEditorMediator::kTestPlay) continue;
    SCOPED_TRACE(code);
    bool modal = false;
    QWidget* shown = input::whenModalOpens([&] { view->Mediator().OpenEditor(code); },
                                           [&](QWidget* window) {
                                             // A window counts as modal if either flag says so:
                                             // isModal covers exec and setModal, and
                                             // windowModality covers windows made modal by their
                                             // modality alone.
                                             modal = window->isModal() || window->windowModality() != Qt::NonModal;
                                           });
    auto it = expected.find(code);
    EXPECT_EQ(shown, it == expected.end() ? nullptr : it->second);
    if (shown) {
      EXPECT_TRUE(modal);
      // Hidden by now, because OpenEditor returns only after the window's modal loop has ended.
      EXPECT_FALSE(shown->isVisible());
    }
  }
  // The text is read only when a box was shown, because calling front() on an empty list is
  // undefined.
  EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown.front().text);
}

TEST_F(MediatorTest, TheWindowsGetTheOpenGame) {
  Start();
  std::shared_ptr<IZelvoMoveTypeList> shownList;
  // The list is read inside the handler, while the move type window is still open, and compared
  // with the open game's list afterwards.
  input::whenModalOpens([&] { view->Mediator().OpenEditor(22); },
               [&](QWidget*) { shownList = TZEMoveTypeEditor::Global().GetList(); });
  EXPECT_EQ(shownList, view->Session().Api()->GetMoveTypeList());
}

TEST_F(MediatorTest, AWindowShowingAlreadyIsNotShownAgain) {
  Start();
  int nested = 0;
  // Code 12 is sent again from inside the folder window's own modal loop; a window that is already
  // showing must not open a second time, so nested has to stay 0.
  QWidget* shown = input::whenModalOpens([&] { view->Mediator().OpenEditor(12); }, [&](QWidget*) {
    QWidget* again = input::whenModalOpens([&] { view->Mediator().OpenEditor(12); });
    if (again) ++nested;
  });
  EXPECT_EQ(shown, windows->folderView.get());
  EXPECT_EQ(nested, 0);
}

TEST_F(MediatorTest, TheCharaEditorOpensFurtherEditorsThroughTheSameMediator) {
  Start();
  QWidget* nested = nullptr;
  // The collision window opens from inside the open chara window, so it is a modal loop nested in
  // a modal loop, both reached through the one mediator.
  QWidget* shown = input::whenModalOpens([&] { view->Mediator().OpenEditor(3); }, [&](QWidget*) {
    TZECharaView& charas = *windows->charaView;
    input::click(charas.partsChoice(1));  // "あたり判定"
    QTreeWidget& parts = *charas.partTree();
    ASSERT_GT(parts.topLevelItemCount(), 0);
    // Part choice 1 fills the tree with collision parts; double-clicking the first one opens the
    // collision window.
    nested = input::whenModalOpens([&] { doubleClickNode(parts, parts.topLevelItem(0)); });
  });
  EXPECT_EQ(shown, windows->charaView.get());
  EXPECT_EQ(nested, windows->collisionView.get());
}

TEST_F(MediatorTest, TheTreeOpensAnEditorByItsNode) {
  Start();
  view->show();
  QTreeWidgetItem* node = findNode(*view->EditorTree(), QString::fromUtf8("用語エディタ"));
  ASSERT_NE(node, nullptr);
  QWidget* shown = input::whenModalOpens([&] { doubleClickNode(*view->EditorTree(), node); });
  EXPECT_EQ(shown, windows->grossaryEditor.get());
}

TEST_F(MediatorTest, TheConditionDetailOpensForOneCondition) {
  Start();
  // A null condition opens nothing. A condition added to the game's list opens the detail window.
  EXPECT_EQ(input::whenModalOpens([&] { view->Mediator().OpenConditionDetail(nullptr); }), nullptr);
  auto condition = std::make_shared<TZelvoConditionModel>();
  view->Session().Api()->GetConditionList()->Add(condition);
  EXPECT_EQ(input::whenModalOpens([&] { view->Mediator().OpenConditionDetail(condition); }),
            windows->conditionDetailView.get());
}

// Every window is given the windows it opens as the window set makes it: the map editor's own
// layer and property windows, over its one edit engine, are the table's, and the event editing
// window's condition button opens the program's condition editor.
TEST_F(MediatorTest, TheWindowsOpenTheCompanionsTheWindowSetGaveThem) {
  Start();
  EXPECT_EQ(windows->layers, windows->mapEditor->LayersForm());
  EXPECT_EQ(windows->mapPropertyView, windows->mapEditor->PropertyView());
  EXPECT_EQ(windows->layerProperty, windows->layers->PropertyForm());

  // The event gets one action with an order root and a condition, so the edit window has an
  // action, and therefore a condition button, to show.
  IZMLFactory& factory = *view->Session().Api()->GetFactory();
  auto event = factory.CreateEventModel();
  auto action = factory.CreateActionModel();
  action->SetOrder(factory.CreateOrderModel(nullptr));
  action->SetCondition(factory.CreateConditionModel());
  event->Add(action);
  TZEEventEditorView2& editor = *windows->eventEditorView2;
  editor.setZMLZelvoAPI(view->Session().Api());
  editor.EditEvent(event);
  QWidget* opened = nullptr;
  // Registered before exec, which blocks: once the edit window is modal, the condition button's
  // nested window is recorded, and Cancel then lets exec return.
  input::whenModalOpens([&](QWidget*) {
    opened = input::whenModalOpens([&] { input::click(editor.ConditionEditorButton()); });
    input::click(editor.CancelButton());
  });
  editor.exec();
  EXPECT_EQ(opened, windows->conditionDetailView.get());
}

TEST_F(MediatorTest, WithNoGameOpenTheEditorsAndTestPlaySaySo) {
  std::filesystem::remove_all(base / "Default");
  Start();
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor");
  // Drops whatever Start showed, so only the three messages from the steps below are counted.
  boxes.shown.clear();
  EXPECT_EQ(input::whenModalOpens([&] { view->Mediator().OpenEditor(26); }), nullptr);
  view->Mediator().OpenEditor(TZEEditorMediator::kTestPlay);
  showForInput(*view);
  input::key(view->EditorTree(), Qt::Key_S, Qt::ControlModifier);  // "保存", as the menu shows it
  EXPECT_THAT(Texts(), ElementsAre("開いているゲームがありません", "開いているゲームがありません",
                                   "開いているゲームがありません"));
}

// A stand-in player that writes where it was started and how many arguments it got.
void writeStandIn(const std::filesystem::path& file, bool executable = true) {
  // The script writes its working folder and then its argument count to started.txt in the folder
  // it runs in.
  std::ofstream(file) << "#!/bin/sh\npwd > started.txt\necho \"$#\" >> started.txt\n";
  // Without execute permission the owner may only read and write, so starting the file fails.
  std::filesystem::permissions(file,
                               executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read |
                                                                                    std::filesystem::perms::owner_write);
}

std::string waitForFile(const std::filesystem::path& file) {
  // Polls for at most 20 seconds and returns an empty string when time runs out.
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Accepts only two complete lines. "/base\n0\n" passes; "/base\n" fails because its only
    // newline is the last character, which happens when the count is not written yet.
    if (text.find('\n') != std::string::npos && text.find('\n') + 1 < text.size() && text.back() == '\n') return text;
    // Lets the editor's event loop run while waiting, so the process start it handles can go
    // ahead.
    QCoreApplication::processEvents();
    QThread::yieldCurrentThread();
  }
  return {};
}

TEST_F(MediatorTest, TestPlayStartsThePlayerBesideTheEditorWithoutArguments) {
  writeStandIn(base / "RunZelvo3");
  Start();
  const auto before = readFile(base / "Default" / "Data" / "Chara.Dat");
  view->Mediator().OpenEditor(TZEEditorMediator::kTestPlay);
  EXPECT_TRUE(boxes.shown.empty());
  const std::string record = waitForFile(base / "started.txt");
  // The player must have started in the editor's folder with no arguments, so the file reads the
  // folder and then 0.
  EXPECT_EQ(record, std::filesystem::canonical(base).string() + "\n0\n");
  // Nothing was saved first, and the editor goes on at once.
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Data" / "Chara.Dat"), before);
  // The editor still opens windows after starting the player, so it did not wait for the player.
  EXPECT_EQ(input::whenModalOpens([&] { view->Mediator().OpenEditor(12); }), windows->folderView.get());
}

TEST_F(MediatorTest, TestPlayWarnsWhenThePlayerIsMissingOrCannotStart) {
  Start();
  // First with no RunZelvo3 file at all, then with one that cannot be executed; each attempt gives
  // its own warning, in that order.
  view->Mediator().OpenEditor(TZEEditorMediator::kTestPlay);
  writeStandIn(base / "RunZelvo3", false);
  view->Mediator().OpenEditor(TZEEditorMediator::kTestPlay);
  EXPECT_THAT(Texts(), ElementsAre("エディタと同じフォルダにRunZelvo3が必要です", "RunZelvo3を起動できませんでした"));
  // Neither attempt ran the script, so started.txt was never written.
  EXPECT_FALSE(std::filesystem::exists(base / "started.txt"));
}

}  // namespace
}  // namespace zelvo::test
