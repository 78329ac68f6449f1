// The editor program as it starts, and its main window's commands, through the real windows.

#include <gmock/gmock.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>

#include "EditorProgramFixture.h"
#include "input/UserInput.h"
#include "editor/MapChipSetEditorForm.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEPopupTreeView.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoEventPackageList.h"
#include "model/ZelvoEventPackageModel.h"
#include "platform/core/Cp932.h"
#include "support/Bytes.h"

namespace zelvo::test {
namespace {

using ::testing::ElementsAre;

// GamePath.dat holds a 32-bit length, the folder's bytes and one zero byte; for "Default\" that is
// 4 + 8 + 1 = 13 bytes, as the test below checks.
std::vector<uint8_t> gamePathBytes(const std::string& folder) {
  return Bytes().i32(static_cast<int32_t>(folder.size())).text(folder).u8(0).vec();
}

using StartUpTest = EditorProgramTest;

TEST_F(StartUpTest, OpensTheBundledGameAndTellsThePlayer) {
  Start();
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Default");
  EXPECT_EQ(view->NameEdit()->text(), "Default");
  EXPECT_EQ(GameFolder, "Default\\");
  EXPECT_BYTES_EQ(readFile(base / "Editor" / "GamePath.dat"), gamePathBytes("Default\\"));
  EXPECT_EQ(readFile(base / "Editor" / "GamePath.dat").size(), 13u);
  ASSERT_GT(view->GameList()->count(), 0);
  EXPECT_EQ(view->GameList()->currentRow(), 0);
  // Game folders are listed in square brackets, and the open game is row 0 here.
  EXPECT_EQ(view->GameList()->item(0)->text(), "[Default]");
  EXPECT_TRUE(view->Session().IsOpen());
  // On failure, prints the first box's text to show what went wrong at start-up.
  EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown.front().text);
  EXPECT_EQ(QApplication::applicationName().isEmpty(), false);
}

TEST_F(StartUpTest, MakesEveryWindowOnceInTheTableOrderWithItsCaption) {
  Start();
  const std::vector<const char*> captions = {
      "ZelvoEditor - Default", "作業フォルダの編集", "あたり判定", "方向付きアニメーションエディタ",
      "ステータス画面の編集", "スタイルエディタ", "キャラクターエディタ", "素材管理エディタ", "パーティエディタ",
      "マップエディタ", "マップチップセットエディタ", "レイヤー", "移動タイプの設定", "マップのプロパティ",
      "レイヤのプロパティ", "チップセットのプロパティ", "外観の設定", "アニメーションエディタ", nullptr,
      "イベントの向きの設定", "職業エディタ", "能力エディタ", "属性タイプエディタ", "条件エディタ",
      "条件詳細エディタ", "用語エディタ", "簡易マップビュー", "イベントエディタ", "処理の内容を設定してください",
      "イベント編集ウィンドウ", "命令選択ウィンドウ"};
  // The fixture's table of windows: 31 entries, compared row by row with the captions above.
  const std::vector<QWidget*> all = windows->All();
  ASSERT_EQ(all.size(), 31u);
  for (size_t row = 0; row < all.size(); ++row) {
    // Reports the failing row counted from one, matching the captions' order.
    SCOPED_TRACE(row + 1);
    ASSERT_NE(all[row], nullptr);
    // A nullptr caption (row 19) means that window's title is not checked.
    if (captions[row]) {
      EXPECT_EQ(all[row]->windowTitle().toStdString(), captions[row]);
    }
    EXPECT_FALSE(all[row]->objectName().isEmpty());
    EXPECT_EQ(all[row]->isVisible(), false);
  }
  EXPECT_EQ(all[0]->objectName(), "ZEView");
  EXPECT_EQ(windows->chipSetEditor->objectName(), "MapChipSetEditorForm");
  // Index 9 is the tenth row, whose caption above is that of the map editor.
  EXPECT_EQ(all[9]->objectName(), "MapEditorForm");
  EXPECT_EQ(windows->orderLView->objectName(), "ZEOrderLView");
  EXPECT_EQ(windows->eventEditorView2->objectName(), "ZEEventEditorView2");
}

TEST_F(StartUpTest, TheEditorTreeCarriesEveryEditorByItsCode) {
  Start();
  QTreeWidget& tree = *view->EditorTree();
  struct Node {
    const char* caption;
    int32_t code;
  };
  for (const Node& node : {Node{"マップ", 1}, Node{"共有イベント", 2}, Node{"キャラ", 3}, Node{"テストプレー", 20},
                           Node{"用語エディタ", 26}, Node{"マップチップ", 32}}) {
    SCOPED_TRACE(node.caption);
    QTreeWidgetItem* item = findNode(tree, QString::fromUtf8(node.caption));
    ASSERT_NE(item, nullptr);
    // The node's code, read through GetIcon, also picks its icon, which must exist.
    EXPECT_EQ(view->EditorTreeAdapter().NodeOf(item)->GetIcon(), node.code);
    EXPECT_EQ(item->icon(0).isNull(), false);
  }
}

TEST_F(StartUpTest, ADoubleClickOpensTheEditorAndLeavesItsNodeAsItWas) {
  Start();
  ShowActive();
  QTreeWidget& tree = *view->EditorTree();
  QTreeWidgetItem* maps = findNode(tree, "マップ");
  ASSERT_NE(maps, nullptr);
  ASSERT_GT(maps->childCount(), 0);
  maps->setExpanded(true);
  QWidget* shown = nullptr;
  // Closing the modal editor in the callback ends its loop, so doubleClick returns and the node's
  // state can be checked.
  input::whenModalOpens([&](QWidget* modal) {
    shown = modal;
    modal->close();
  });
  input::doubleClick(&tree, maps);
  EXPECT_NE(shown, nullptr);
  EXPECT_TRUE(maps->isExpanded()) << "its children stay in view";
}

// The editor's own folders are left out in whatever case they were made: "Skin" holds the skins.
TEST_F(StartUpTest, ListsGameFoldersSortedWithoutTheEditorsOwn) {
  // Each excluded name appears in several cases, and "Skins" sits beside "skin" to show that only
  // the exact names are left out. The plain file must not be listed either.
  for (const char* folder : {"beta", "Alpha", ".hidden", "Editor", "editor", "EDITOR", "MapEditor", "mapeditor", "skin",
                             "SKIN", "CVS", "cvs", "manual", "Manual", "ZEEventEditor", "zeeventeditor", "gamma",
                             "Skins"})
    std::filesystem::create_directories(base / folder);
  std::ofstream(base / "notafolder") << "x";
  // The listing sorts without regard to case; "Default" comes from the fixture's bundled game.
  EXPECT_THAT(TZEGameSession::ListGames(base), ElementsAre("Alpha", "beta", "Default", "gamma", "Skins"));
  Start();
  QStringList listed;
  for (int row = 0; row < view->GameList()->count(); ++row) listed << view->GameList()->item(row)->text();
  EXPECT_EQ(listed, QStringList({"[Alpha]", "[beta]", "[Default]", "[gamma]", "[Skins]"}));
}

TEST_F(StartUpTest, ANameCp932CannotHoldIsNotListed) {
  std::filesystem::create_directories(base / std::filesystem::path(u8"ok\u00e9"));
  std::filesystem::create_directories(base / std::filesystem::path(u8"\U0001F600"));
  // Both names need characters outside CP932, so neither is listed; only the bundled game remains.
  EXPECT_THAT(TZEGameSession::ListGames(base), ElementsAre("Default"));
}

TEST_F(StartUpTest, AGameFolderNamedGameGetsNothingWritten) {
  std::filesystem::create_directories(base / "Game");
  Start();
  Stop();
  // Stopping writes the place and other files, but nothing goes into a game folder named "Game".
  EXPECT_TRUE(std::filesystem::is_empty(base / "Game"));
}

TEST_F(StartUpTest, ClosingAsksAndNoKeepsTheWindow) {
  Start();
  view->show();
  // The recorder answers the next box with No, so the quit prompt opened by Ctrl+Q must leave the
  // window up.
  boxes.answers = {MessageAnswer::No};
  input::key(view->NameEdit(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Zelvo Editorを終了しても構いませんか？");
  EXPECT_THAT(boxes.shown[0].buttons, ElementsAre(MessageAnswer::Yes, MessageAnswer::No));
  EXPECT_TRUE(view->isVisible());
  boxes.answers = {MessageAnswer::Yes};
  QMenuBar* bar = view->menuBar();
  QAction* file = bar->actions().at(0);
  // Opens the first menu by clicking its title, then picks Quit from it, this time answered Yes.
  input::click(bar, bar->actionGeometry(file).center());
  input::clickMenuItem(file->menu(), view->QuitAction());
  EXPECT_FALSE(view->isVisible());
}

TEST_F(StartUpTest, ClosingWritesThePlaceAndAChangedSummary) {
  Start();
  view->show();
  // The new summary marks the game's Readme.txt as changed, so Stop writes it.
  input::retype(view->SummaryBox(), "一行目\n二行目");
  Stop();
  // Written in CP932, with each line ended by CRLF, the last one included.
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"),
            Bytes().text(Cp932::fromUtf8("一行目\r\n二行目\r\n")).vec());
  std::ifstream ini(base / "Editor" / "Desktop.INI");
  std::string text((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_NE(text.find("[ZEView]"), std::string::npos);
}

TEST_F(StartUpTest, ASummaryThatCannotBeWrittenIsReportedAndThePlaceStillSaved) {
  Start();
  std::filesystem::remove(base / "Default" / "Readme.txt");
  // A folder where Readme.txt belongs makes its write fail whatever the file permissions.
  std::filesystem::create_directories(base / "Default" / "Readme.txt" / "x");
  view->show();
  input::retype(view->SummaryBox(), "changed");
  Stop();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0].text, ::testing::HasSubstr("Readme.txt"));
  // The summary's failure does not stop the window place from being written to Desktop.INI.
  EXPECT_TRUE(std::filesystem::exists(base / "Editor" / "Desktop.INI"));
}

TEST_F(StartUpTest, APlaceThatCannotBeWrittenIsReported) {
  Start();
  std::filesystem::remove_all(base / "Editor");
  // A plain file named Editor stops Desktop.INI from being made inside it.
  std::ofstream(base / "Editor") << "a file";
  Stop();
  EXPECT_THAT(Texts(), ElementsAre("Editor\\Desktop.INIに書き込めませんでした"));
}

TEST_F(StartUpTest, ControlGAloneStartsTestPlayFromAnyControl) {
  Start();
  view->show();
  // Ctrl with Shift or Alt added must not start test play; only plain Ctrl+G does.
  input::key(view->SummaryBox(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  input::key(view->SummaryBox(), Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(boxes.shown.empty());
  input::key(view->SummaryBox(), Qt::Key_G, Qt::ControlModifier);
  // The test folder holds no RunZelvo3, so test play stops at this message.
  EXPECT_THAT(Texts(), ElementsAre("エディタと同じフォルダにRunZelvo3が必要です"));
}

TEST_F(StartUpTest, ControlSSavesTheWholeGameAndSaysSo) {
  Start();
  ShowActive();
  // With Chara.Dat removed, its reappearance after Ctrl+S shows that the whole game is written,
  // not only changed parts.
  std::filesystem::remove(base / "Default" / "Data" / "Chara.Dat");
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_THAT(Texts(), ElementsAre("保存が完了しました！"));
  EXPECT_TRUE(std::filesystem::exists(base / "Default" / "Data" / "Chara.Dat"));
}

TEST_F(StartUpTest, ASaveThatFailsNamesTheFileAndCutsNothingShort) {
  Start();
  const auto before = readFile(base / "Default" / "Data" / "Chara.Dat");
  // A folder where a data file belongs cannot be replaced, whoever runs the test.
  std::filesystem::remove(base / "Default" / "Data" / "Job.Dat");
  // A folder at Job.Dat's place makes that one file fail to write.
  std::filesystem::create_directories(base / "Default" / "Data" / "Job.Dat" / "x");
  ShowActive();
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text, "保存が完了しました！");
  EXPECT_NE(boxes.shown[0].text.find("Job.Dat"), std::string::npos) << boxes.shown[0].text;
  // Chara.Dat keeps the bytes it had before the failed save.
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Data" / "Chara.Dat"), before);
}

// The open game's folder moved away: Ctrl+S says which folder is gone and never that it saved,
// and nothing is made where the game was.
TEST_F(StartUpTest, ASaveOfAGameWhoseFolderWasMovedAwaySaysSoAndMakesNothing) {
  Start();
  ShowActive();
  std::filesystem::rename(base / "Default", base / "Moved");
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text, "保存が完了しました！");
  // The message names the missing folder's full path inside 「」 quotes.
  EXPECT_NE(boxes.shown[0].text.find("「" + (base / "Default").string() + "」"), std::string::npos) << boxes.shown[0].text;
  // symlink_status counts even a bare link made at the old path as something created.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(base / "Default")));
}

TEST_F(StartUpTest, ReloadReadsTheFolderAgainAndKeepsTheGameWhenThatFails) {
  Start();
  ShowActive();
  // A first reload of the unchanged folder succeeds without a message.
  input::key(view->GameList(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(boxes.shown.empty());
  const auto api = view->Session().Api();
  // Truncating the data file makes the next reload fail while reading it.
  truncateToHalf(base / "Default" / "Data" / "Chara.Dat");
  input::key(view->GameList(), Qt::Key_L, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("Chara.Dat"), std::string::npos) << boxes.shown[0].text;
  // The failed reload keeps the same API object, and the designer still shares it.
  EXPECT_EQ(view->Session().Api(), api);
  EXPECT_EQ(view->Designer().getZMLZelvoAPI(), api);
}

// What the shared event editor shows a new package as is its name on disk too.
TEST_F(StartUpTest, ANewEventPackageKeepsTheNameItShowsThroughASaveAndAReload) {
  Start();
  ShowActive();
  TZEEventEditorView& events = *windows->eventEditorView;
  // Registers the callback before the double click opens the shared event editor; act runs inside
  // its modal loop, and closing the window lets doubleClick return.
  const auto openSharedEvents = [&](const std::function<void()>& act) {
    bool opened = false;
    input::whenModalOpens([&](QWidget* modal) {
      opened = modal == &events;
      act();
      input::closeWindow(modal);
    });
    input::doubleClick(view->EditorTree(), findNode(*view->EditorTree(), QString::fromUtf8("共有イベント")));
    EXPECT_TRUE(opened);
  };
  const QString shown = QString::fromUtf8("新規パッケージ");
  openSharedEvents([&] {
    input::choose(events.NewPackageAction());
    QTreeWidget* tree = events.EventTree();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), shown);
  });
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  input::key(view->GameList(), Qt::Key_L, Qt::ControlModifier);
  // Only the save's message appears, so the reload after it succeeded silently.
  EXPECT_THAT(Texts(), ElementsAre("保存が完了しました！"));
  const auto packages = view->Session().Api()->GetEventPackageList();
  ASSERT_GT(packages->GetCount(), 0);
  // The name is stored in CP932 bytes, the same text the tree displayed.
  EXPECT_EQ(packages->GetItem(packages->GetCount() - 1)->GetNameBytes(), Cp932::fromUtf8("新規パッケージ"));
  openSharedEvents([&] {
    QTreeWidget* tree = events.EventTree();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), shown);
  });
}

TEST_F(StartUpTest, TheBuildButtonOnlyExplains) {
  Start();
  view->show();
  input::click(view->BuildButton());
  EXPECT_THAT(Texts(), ElementsAre("現在はまだゲーム構築機能は有りません。ゲームフォルダと実行ファイルをコピーして配布してください。"));
}

TEST_F(StartUpTest, ToolBarButtonsFilterTheTree) {
  Start();
  view->show();
  QTreeWidget& tree = *view->EditorTree();
  const int full = tree.topLevelItemCount();
  // Finds the toolbar that shows the action and clicks its real button, so the click goes through
  // the widget as a user's would.
  auto press = [&](int button) {
    QAction* action = view->ToolButton(button);
    const QList<QObject*> shownIn = action->associatedObjects();
    QToolBar* bar = nullptr;
    for (QObject* o : shownIn) if (!bar) bar = qobject_cast<QToolBar*>(o);
    ASSERT_NE(bar, nullptr);
    input::click(bar->widgetForAction(action));
  };
  // Button 1 leaves only the map node; button 4 also leaves a single node; button 3 shows one node
  // per character; button 0 restores the full tree and stays checked.
  press(1);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "マップ");
  press(4);
  EXPECT_EQ(tree.topLevelItemCount(), 1);
  press(3);
  const auto charas = view->Session().Api()->GetCharaList();
  ASSERT_NE(charas, nullptr);
  EXPECT_EQ(tree.topLevelItemCount(), charas->GetCount());
  press(0);
  EXPECT_EQ(tree.topLevelItemCount(), full);
  EXPECT_TRUE(view->ToolButton(0)->isChecked());
}

// The skin dialog opens from the menu, takes a click on a skin and its OK, and gives the main
// window back its input when it closes.
TEST_F(StartUpTest, TheSkinIsChosenFromTheMenuByMouse) {
  // Adds a complete Blue skin beside the bundled one, so the dialog lists it.
  tools::writeDefaultSkin(base / "Skin" / "Blue");
  Start();
  ShowActive();
  bool chosen = false;
  input::whenModalOpens([&](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr) << modal->windowTitle().toStdString();
    EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("外観の設定"));
    const auto blue = list->findItems("Blue", Qt::MatchExactly);
    ASSERT_EQ(blue.size(), 1);
    input::click(list, blue[0]);
    // The OK button is found by its caption, as the dialog is reached only as a plain QWidget.
    for (QPushButton* button : modal->findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8("OK(&O)")) input::click(button);
    // True only if the OK click accepted and hid the dialog.
    chosen = !modal->isVisible();
  });
  input::clickMenuBarItem(view->menuBar(), view->SkinAction());
  EXPECT_TRUE(chosen);
  EXPECT_EQ(SkinFolder, "Skin\\Blue\\");
  // Typing reaching the name box shows the modal dialog no longer holds the input.
  input::retype(view->NameEdit(), "typed");
  EXPECT_EQ(view->NameEdit()->text(), "typed") << "the main window takes keys again";
}

// Opened by a double click on its node, the animation editor takes clicks on its menu and tree,
// and the picture picker it opens over itself takes them too: a picture is added by mouse alone.
TEST_F(StartUpTest, TheAnimationEditorAndItsPickerTakeClicksWhenOpenedFromTheTree) {
  Start();
  ShowActive();
  QTreeWidgetItem* node = findNode(*view->EditorTree(), "アニメ");
  ASSERT_NE(node, nullptr);
  // -1 stays if the callback never reaches the count, so a missed step fails the check below.
  int pictures = -1;
  bool closed = false;
  input::whenModalOpens([&](QWidget* modal) {
    auto* anime = dynamic_cast<TZEAnimeEditorView*>(modal);
    ASSERT_NE(anime, nullptr) << modal->windowTitle().toStdString();
    input::clickMenuBarItem(anime->MainMenu, anime->NewAnimeAction);
    ASSERT_GT(anime->AnimeTree->topLevelItemCount(), 0);
    input::click(anime->AnimeTree, anime->AnimeTree->topLevelItem(0));
    EXPECT_EQ(anime->BaseSpeedEdit->text(), "60");
    // Registered before the click on AddImageButton, since that click blocks in the picker's own
    // modal loop.
    input::whenModalOpens([&](QWidget* opened) {
      auto* picker = dynamic_cast<TZEPopupTreeView*>(opened);
      ASSERT_NE(picker, nullptr) << opened->windowTitle().toStdString();
      QTreeWidgetItem* folder = picker->TreeWidget()->topLevelItem(0);
      ASSERT_TRUE(folder && folder->childCount() > 0);
      input::click(picker->TreeWidget(), folder);
      input::key(picker->TreeWidget(), Qt::Key_Right);  // opens the folder
      input::click(picker->TreeWidget(), folder->child(0));
      input::click(picker->OkButton());
    });
    input::click(anime->AddImageButton);
    pictures = anime->ImageList->count();
    // Escape closes the animation editor, ending the outer modal loop.
    input::key(anime->AnimeTree, Qt::Key_Escape);
    closed = !modal->isVisible();
  });
  input::doubleClick(view->EditorTree(), node);
  EXPECT_EQ(pictures, 1);
  EXPECT_TRUE(closed);
}

// The counter's arithmetic, with the application's events sent straight to it: Qt reports a state
// once, so a second deactivation in a row cannot be made through the window system.
TEST_F(StartUpTest, TheActivationCounterFollowsTheApplication) {
  Start();
  QEvent activate(QEvent::ApplicationActivate), deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &activate);
  // From its state after Start, one activation gives 1; two deactivations in a row then give -1,
  // and one activation brings it back to 1.
  EXPECT_EQ(view->ActivationCounter(), 1);
  QCoreApplication::sendEvent(qApp, &deactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  EXPECT_EQ(view->ActivationCounter(), -1);
  QCoreApplication::sendEvent(qApp, &activate);
  EXPECT_EQ(view->ActivationCounter(), 1);
}

// Coming to the front and leaving it reach the counter as the window system reports them.
TEST_F(StartUpTest, TheActivationCounterHearsTheWindowSystem) {
  Start();
  input::applicationState(Qt::ApplicationInactive);
  EXPECT_EQ(qApp->applicationState(), Qt::ApplicationInactive);
  // Read after the first reported deactivation; it must be at most 0.
  const int away = view->ActivationCounter();
  input::applicationState(Qt::ApplicationActive);
  // Each reported change is counted once: active gives 1, then inactive gives 0.
  EXPECT_EQ(view->ActivationCounter(), 1);
  input::applicationState(Qt::ApplicationInactive);
  EXPECT_EQ(view->ActivationCounter(), 0);
  EXPECT_LE(away, 0);
}

}  // namespace
}  // namespace zelvo::test
