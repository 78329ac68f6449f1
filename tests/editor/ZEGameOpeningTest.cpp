// Making, opening and switching games in the main window, their summaries, and start-up on bad
// folders and files.

#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <fstream>
#include <map>

#include "EditorProgramFixture.h"
#include "input/UserInput.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/ZEDesktopWidget.h"
#include "editor/ZESkinView.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoCharaModelList.h"
#include "platform/core/Cp932.h"
#include "support/Bytes.h"

namespace zelvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds the bytes GamePath.dat is expected to hold for a game folder: the folder's length as a
// 32-bit integer, then its characters, then one zero byte. "Other\\" gives 6, six characters and
// 0, eleven bytes in all.
std::vector<uint8_t> gamePath(const std::string& folder) {
  return Bytes().i32(static_cast<int32_t>(folder.size())).text(folder).u8(0).vec();
}

// Tests here start the editor on the fixture's base folder and expect its "Default" game to be
// open once it starts; boxes.shown collects the message boxes, and GameFolder gives the open game.
class GameOpeningTest : public EditorProgramTest {
 protected:
  // A second game "Other" made from the bundled one, listed after "Default".
  void AddOtherGame() { tools::writeDefaultGame(base / "Other"); }
  // Matches rows by their list text, which wraps the folder name in square brackets, so "Other" is
  // found as "[Other]"; gives -1 when no row matches.
  int RowOf(const char* name) {
    for (int row = 0; row < view->GameList()->count(); ++row)
      if (view->GameList()->item(row)->text() == QString("[%1]").arg(name)) return row;
    return -1;
  }
  // Opens a game the way a user does, by double-clicking its row. A missing name fails the
  // assertion, which leaves only this helper, so no click is made.
  void OpenByList(const char* name) {
    const int row = RowOf(name);
    ASSERT_GE(row, 0) << name;
    input::doubleClick(view->GameList(), view->GameList()->item(row));
  }
  // The main window is brought up active so that typed keys and clicks reach it.
  void StartShown() {
    Start();
    ShowActive();
  }
  // Every file below a folder with its bytes, by its path there.
  static std::map<std::string, std::vector<uint8_t>> FilesIn(const std::filesystem::path& folder) {
    // Keys are paths relative to the folder, so two snapshots of one folder compare file by file;
    // subfolders are walked, but only regular files are kept.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), folder).string()] = readFile(entry.path());
    return files;
  }
};

// The name field and the button make folder Test1 with its data files, report success and list it,
// while Default stays the open game.
TEST_F(GameOpeningTest, ANewGameComesFromTheNameFieldAndTheButton) {
  StartShown();
  input::retype(view->NameEdit(), "Test1");
  input::click(view->CreateButton());
  EXPECT_THAT(Texts(), ElementsAre("ゲームの作成に成功しました。"));
  EXPECT_GE(RowOf("Test1"), 0);
  EXPECT_TRUE(std::filesystem::exists(base / "Test1" / "Data" / "Chara.Dat"));
  // Made, not opened.
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Default");
  EXPECT_EQ(GameFolder, "Default\\");
}

// Once Test1 exists, each name here is refused through Ctrl+N in the name field. Two differ from
// Test1 only by case; the others are empty, hold a separator, a colon or "..", or the byte-escaped
// character. No row is added, and neither separator makes a folder "a".
TEST_F(GameOpeningTest, AGameNameMustBeOneNewPlainFolderName) {
  StartShown();
  input::retype(view->NameEdit(), "Test1");
  input::click(view->CreateButton());
  boxes.shown.clear();
  const int listed = view->GameList()->count();
  for (const char* name : {"test1", "TEST1", "", "a\\b", "a/b", "..", "x:y", "\xF0\x9F\x98\x80"}) {
    SCOPED_TRACE(name);
    input::retype(view->NameEdit(), QString::fromUtf8(name));
    input::key(view->NameEdit(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(boxes.shown.back().text, "ゲームの作成に失敗しました。");
  }
  EXPECT_EQ(view->GameList()->count(), listed);
  EXPECT_FALSE(std::filesystem::exists(base / "a"));
}

// A name the game list leaves out would make a game nobody could open again after a restart: it is
// refused, saying why, and a name like it that the list shows is made and stays listed.
TEST_F(GameOpeningTest, ANameTheListWouldLeaveOutIsRefusedSayingWhy) {
  // Each reserved name must give exactly one box. The box starts with the failure text and a line
  // break and quotes the name in 「」, and no folder is left behind.
  StartShown();
  const int listed = view->GameList()->count();
  for (const char* name : {"Manual", "Cvs", ".mine", "SKIN"}) {
    SCOPED_TRACE(name);
    boxes.shown.clear();
    input::retype(view->NameEdit(), QString::fromUtf8(name));
    input::click(view->CreateButton());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, ::testing::StartsWith("ゲームの作成に失敗しました。\n"));
    EXPECT_THAT(boxes.shown[0].text, HasSubstr(std::string("「") + name + "」"));
    EXPECT_FALSE(std::filesystem::exists(base / name));
  }
  EXPECT_EQ(view->GameList()->count(), listed);
  // "Manuals" starts like the refused "Manual" but is made, so refusal matches whole names. The
  // restart rebuilds the list from the folders on disk.
  input::retype(view->NameEdit(), "Manuals");
  input::click(view->CreateButton());
  EXPECT_EQ(boxes.shown.back().text, "ゲームの作成に成功しました。");
  Stop();
  Start();
  EXPECT_GE(RowOf("Manuals"), 0) << "listed after a restart";
}

TEST_F(GameOpeningTest, ADoubleClickOpensTheGameAndTellsThePlayer) {
  AddOtherGame();
  // The summary file is written in CP932 with CRLF line ends; the box shows its lines joined by
  // "\n", without the final line end.
  std::ofstream(base / "Other" / "Readme.txt", std::ios::binary) << Cp932::fromUtf8("別のゲーム\r\n二行目\r\n");
  StartShown();
  OpenByList("Other");
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Other");
  EXPECT_EQ(view->NameEdit()->text(), "Other");
  EXPECT_EQ(GameFolder, "Other\\");
  // Opening a game records its folder in GamePath.dat.
  EXPECT_BYTES_EQ(readFile(base / "Editor" / "GamePath.dat"), gamePath("Other\\"));
  EXPECT_EQ(view->SummaryBox()->toPlainText(), "別のゲーム\n二行目");
  // The designer is switched to the new game's API instead of keeping the previous one.
  EXPECT_EQ(view->Designer().getZMLZelvoAPI(), view->Session().Api());
}

TEST_F(GameOpeningTest, NewAndLostPicturesAreCountedAsTheGameOpens) {
  AddOtherGame();
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // One picture added to Graphics and Splash.bmp taken away must be counted as one new and one
  // lost, in a single information box.
  ASSERT_TRUE(picture.save(QString::fromStdString((base / "Other" / "Graphics" / "Added.bmp").string()), "BMP"));
  std::filesystem::remove(base / "Other" / "Graphics" / "Splash.bmp");
  StartShown();
  boxes.shown.clear();
  OpenByList("Other");
  EXPECT_THAT(Texts(), ElementsAre("新規素材1個、迷子素材1個が見つかりました"));
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);
}

TEST_F(GameOpeningTest, TheMainWindowComesBackWhereItWas) {
  // With State=2, the stored bounds give the main window's exact rectangle, checked before it is
  // shown.
  std::filesystem::create_directories(base / "Editor");
  std::ofstream(base / "Editor" / "Desktop.INI", std::ios::binary)
      << "[ZEView]\r\nLeft=20\r\nTop=30\r\nWidth=600\r\nHeight=400\r\nState=2\r\n";
  Start();
  EXPECT_EQ(view->geometry(), QRect(20, 30, 600, 400));
}

// Bounds without a state are applied, but leave each window's own placement as it is: the main
// window, which opens centred, is centred at the stored size; the others stand where they were.
TEST_F(GameOpeningTest, PlacesWithoutAStateKeepTheMainWindowCentred) {
  const char* sections[] = {"ZEView", "ZEEventEditorView2", "ZEOrderLView", "MapEditorForm", "MapChipSetEditorForm",
                            "MapEditorLayersForm"};
  std::filesystem::create_directories(base / "Editor");
  {
    std::ofstream ini(base / "Editor" / "Desktop.INI", std::ios::binary);
    for (const char* section : sections)
      ini << "[" << section << "]\r\nLeft=20\r\nTop=30\r\nWidth=600\r\nHeight=420\r\n";
  }
  Start();
  view->show();
  EXPECT_EQ(view->size(), QSize(600, 420));
  // The platform's frame may shift the shown window by a pixel or two.
  const QPoint off = view->geometry().center() - view->screen()->availableGeometry().center();
  EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
  // Only windows named after a written section are checked. Each one keeps the stored left and
  // top, and its stored size grows only where the window's minimum size or size hint is larger.
  for (QWidget* window : windows->All()) {
    const QString name = window->objectName();
    if (window == view || std::find(std::begin(sections), std::end(sections), name.toStdString()) == std::end(sections))
      continue;
    EXPECT_EQ(window->pos(), QPoint(20, 30)) << name.toStdString();
    EXPECT_EQ(window->size(), QSize(600, 420).expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize()))
        << name.toStdString();
  }
}

TEST_F(GameOpeningTest, TheSummaryIsWrittenBackOnlyWhenItChanged) {
  AddOtherGame();
  // Line ends this editor would not write: the file stays as it is unless the text changes.
  std::ofstream(base / "Default" / "Readme.txt", std::ios::binary) << "one\ntwo";
  StartShown();
  EXPECT_EQ(view->SummaryBox()->toPlainText(), "one\ntwo");
  // Switching away with the text untouched leaves the LF-only file byte for byte.
  OpenByList("Other");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), Bytes().text("one\ntwo").vec());
  OpenByList("Default");
  // After an edit, the file is written in CP932 with a CRLF after every line, the last one
  // included, so "変えた" becomes "変えた\r\n".
  input::retype(view->SummaryBox(), QString::fromUtf8("変えた"));
  OpenByList("Other");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), Bytes().text(Cp932::fromUtf8("変えた\r\n")).vec());
}

// Blank lines at the end are lines of the summary too: switching games or leaving keeps them,
// and an edit writes them back with the rest.
TEST_F(GameOpeningTest, TrailingBlankLinesOfTheSummaryStay) {
  AddOtherGame();
  // One line followed by one blank line, both ended by CRLF.
  const std::vector<uint8_t> read = Bytes().text("one\r\n\r\n").vec();
  writeFile(base / "Default" / "Readme.txt", read);
  StartShown();
  OpenByList("Other");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), read) << "switching away";
  OpenByList("Default");
  // Leaving the editor is the second point where the summary could be written back.
  Stop();
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), read) << "leaving";
  StartShown();
  // "z" typed at the very start makes "zone", and the blank line after it is written back as well.
  input::key(view->SummaryBox(), Qt::Key_Home, Qt::ControlModifier);
  input::type(view->SummaryBox(), "z");
  OpenByList("Other");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), Bytes().text("zone\r\n\r\n").vec()) << "edited";
}

// The skins' folder is no game in any case of its name; an empty or new folder opens as an empty
// game, which a save turns into a game that opens again as it was left.
TEST_F(GameOpeningTest, AnEmptyFolderOpensAsAnEmptyGame) {
  // A folder with nothing in it is listed like any game.
  std::filesystem::create_directories(base / "Neu");
  StartShown();
  EXPECT_EQ(RowOf("Skin"), -1);
  boxes.shown.clear();
  OpenByList("Neu");
  // Opening it shows no box: an empty folder is not treated as an error.
  EXPECT_THAT(Texts(), ElementsAre());
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Neu");
  EXPECT_EQ(view->NameEdit()->text(), "Neu");
  EXPECT_EQ(GameFolder, "Neu\\");
  EXPECT_BYTES_EQ(readFile(base / "Editor" / "GamePath.dat"), gamePath("Neu\\"));
  EXPECT_EQ(view->Designer().getZMLZelvoAPI(), view->Session().Api());
  EXPECT_EQ(view->Session().Api()->GetCharaList()->GetCount(), 0);
  // Its editors open on it as on any game.
  for (const char* caption : {"マップ", "共有イベント", "キャラ", "マップチップ"}) {
    SCOPED_TRACE(caption);
    QWidget* shown = nullptr;
    // Each editor opens modally, so the handler records it and closes it to let the double-click
    // return.
    input::whenModalOpens([&](QWidget* modal) {
      shown = modal;
      input::closeWindow(modal);
    });
    input::doubleClick(view->EditorTree(), findNode(*view->EditorTree(), QString::fromUtf8(caption)));
    EXPECT_NE(shown, nullptr);
  }
  EXPECT_THAT(Texts(), ElementsAre());
  // Ctrl+S on the game list saves the open game.
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_THAT(Texts(), ElementsAre("保存が完了しました！"));
  for (const char* file : {"Data/Chara.Dat", "Data/Events.Dat", "Data/Material.Dat", "Data/IDDoc.rid", "Maps/tree.map"})
    EXPECT_TRUE(std::filesystem::is_regular_file(base / "Neu" / file)) << file;
  // Written once, it reads back whole: saved again, every file keeps its bytes but the picture
  // folder's, which takes its fixed name only from reading a stored folder.
  auto saved = FilesIn(base / "Neu");
  saved.erase("Data/Material.Dat");
  // Going to Default and back makes Neu be read from what was just saved.
  OpenByList("Default");
  OpenByList("Neu");
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Neu");
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_THAT(Texts(), ElementsAre("保存が完了しました！", "保存が完了しました！"));
  auto again = FilesIn(base / "Neu");
  again.erase("Data/Material.Dat");
  // Every other file, by path, must hold the same bytes as after the first save.
  EXPECT_EQ(again, saved);
}

// The byte-escaped character is refused with a message and the earlier text stays; kanji that
// CP932 holds are accepted.
TEST_F(GameOpeningTest, TheSummaryBoxRefusesWhatItsFileCannotHold) {
  StartShown();
  input::retype(view->SummaryBox(), "abc");
  input::type(view->SummaryBox(), QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(view->SummaryBox()->toPlainText(), "abc");
  EXPECT_THAT(Texts(), ElementsAre("この文章には使えない文字が含まれています")) << "not in silence";
  input::type(view->SummaryBox(), QString::fromUtf8("漢字"));
  EXPECT_EQ(view->SummaryBox()->toPlainText(), QString::fromUtf8("abc漢字"));
}

TEST_F(GameOpeningTest, ASummaryThatDoesNotReadBackIsNeverOverwritten) {
  AddOtherGame();
  // Bytes whose text would not be written back as the same bytes.
  const std::vector<uint8_t> odd = {'a', 0x81, 0x0D, 0x0A, 0xFF, 'b'};
  writeFile(base / "Default" / "Readme.txt", odd);
  StartShown();
  // Even after an attempted edit, switching games leaves the file exactly as it was.
  input::retype(view->SummaryBox(), "new");
  OpenByList("Other");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), odd);
}

// What is typed into a summary that is never written would be lost without a word: the box takes
// no edit and says why, and the next game's summary is editable again.
TEST_F(GameOpeningTest, ASummaryThatDoesNotReadBackIsShownReadOnlySayingWhy) {
  // Same file as the previous test; here the box itself must refuse edits and show a note naming
  // Readme.txt.
  AddOtherGame();
  const std::vector<uint8_t> odd = {'a', 0x81, 0x0D, 0x0A, 0xFF, 'b'};
  writeFile(base / "Default" / "Readme.txt", odd);
  StartShown();
  const QString shown = view->SummaryBox()->toPlainText();
  EXPECT_TRUE(view->SummaryBox()->isReadOnly());
  EXPECT_TRUE(view->SummaryNote()->isVisible());
  EXPECT_THAT(view->SummaryNote()->text().toStdString(), HasSubstr("Readme.txt"));
  input::key(view->SummaryBox(), Qt::Key_End, Qt::ControlModifier);
  input::type(view->SummaryBox(), "new");
  EXPECT_EQ(view->SummaryBox()->toPlainText(), shown) << "nothing typed is taken in";
  EXPECT_THAT(Texts(), ElementsAre()) << "and nothing blames the user's text";
  OpenByList("Other");
  // Other's summary reads back, so the box becomes editable and the note is hidden again; editing
  // Other's summary still leaves Default's file untouched.
  EXPECT_FALSE(view->SummaryBox()->isReadOnly());
  EXPECT_FALSE(view->SummaryNote()->isVisible());
  input::retype(view->SummaryBox(), "x");
  EXPECT_EQ(view->SummaryBox()->toPlainText(), "x");
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Readme.txt"), odd);
}

TEST_F(GameOpeningTest, ACorruptGameLeavesTheOpenOneOpenAndSavingAsBefore) {
  AddOtherGame();
  // Half of Other's Chara.Dat is cut off, so reading it fails.
  truncateToHalf(base / "Other" / "Data" / "Chara.Dat");
  StartShown();
  // Kept to show that the open game's API is not replaced by the failed open.
  const auto api = view->Session().Api();
  OpenByList("Other");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0].text, HasSubstr("Chara.Dat"));
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Default");
  EXPECT_EQ(GameFolder, "Default\\");
  EXPECT_EQ(view->Session().Api(), api);
  EXPECT_BYTES_EQ(readFile(base / "Editor" / "GamePath.dat"), gamePath("Default\\"));
  const auto corrupt = readFile(base / "Other" / "Data" / "Chara.Dat");
  const auto good = readFile(base / "Default" / "Data" / "Chara.Dat");
  // Saving writes only Default: the damaged file keeps its bytes, and Default's Chara.Dat matches
  // what it held before the save.
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(boxes.shown.back().text, "保存が完了しました！");
  EXPECT_BYTES_EQ(readFile(base / "Other" / "Data" / "Chara.Dat"), corrupt);
  EXPECT_BYTES_EQ(readFile(base / "Default" / "Data" / "Chara.Dat"), good);
}

// A game folder of Japanese name: what the editor could not read or write is named in its
// messages with the folder as the user sees it.
TEST_F(GameOpeningTest, AGameInAJapaneseFolderIsNamedIntactWhenItsFilesFail) {
  // The game folder's name is Japanese.
  const std::filesystem::path game = base / "テスト";
  tools::writeDefaultGame(game);
  truncateToHalf(game / "Data" / "Chara.Dat");
  StartShown();
  OpenByList("テスト");
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The message holds the full path of the failing file, with the Japanese folder name unchanged.
  EXPECT_THAT(boxes.shown[0].text, HasSubstr((game / "Data" / "Chara.Dat").string()));
}

TEST_F(GameOpeningTest, ASummaryThatCannotBeWrittenIsNamedIntact) {
  const std::filesystem::path game = base / "テスト";
  tools::writeDefaultGame(game);
  std::ofstream(game / "Readme.txt", std::ios::binary) << "one";
  StartShown();
  OpenByList("テスト");
  ASSERT_EQ(view->windowTitle(), QString::fromUtf8("ZelvoEditor - テスト"));
  // A folder in the summary's place: the new text cannot replace it.
  std::filesystem::remove(game / "Readme.txt");
  // A non-empty folder now sits where Readme.txt was, so no file can be written there.
  std::filesystem::create_directories(game / "Readme.txt" / "x");
  input::retype(view->SummaryBox(), QString::fromUtf8("変えた"));
  boxes.shown.clear();
  // The summary is written on switching away, so the box appears then and names the summary's full
  // path.
  OpenByList("Default");
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_THAT(boxes.shown[0].text, HasSubstr((game / "Readme.txt").string()));
}

TEST_F(GameOpeningTest, WithoutAGoodDefaultNoGameIsOpen) {
  // Each case spoils Default in its own way and gives the text the first box must contain.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"missing", [](const std::filesystem::path& b) { std::filesystem::remove_all(b / "Default"); }, "Default"},
      {"corrupt", [](const std::filesystem::path& b) { truncateToHalf(b / "Default" / "Data" / "Chara.Dat"); },
       "Chara.Dat"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(base);
    boxes.shown.clear();
    Start();
    ShowActive();
    // The title carries no game name, no session is open, and nothing is recorded in GamePath.dat.
    EXPECT_EQ(view->windowTitle(), "ZelvoEditor");
    EXPECT_FALSE(view->Session().IsOpen());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_THAT(boxes.shown[0].text, HasSubstr(c.named));
    EXPECT_FALSE(std::filesystem::exists(base / "Editor" / "GamePath.dat"));
    // Saving with no game open reports that instead of writing anything.
    input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.shown.back().text, "開いているゲームがありません");
    // Default is rebuilt after each case, so the corrupt case runs on the Default that was
    // restored after the missing case.
    Stop();
    tools::writeDefaultGame(base / "Default");
  }
}

TEST_F(GameOpeningTest, AFileNamedEditorIsReportedAndTheEditorGoesOn) {
  // A plain file stands where the Editor folder would be.
  std::ofstream(base / "Editor") << "not a folder";
  StartShown();
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Default");
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Exactly one box at start names Editor, yet Default still opens and saves.
  EXPECT_THAT(boxes.shown[0].text, HasSubstr("Editor"));
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(boxes.shown.back().text, "保存が完了しました！");
  // On leaving, the window places cannot be written to Editor\Desktop.INI and the last box says
  // so; the file is not replaced by a folder.
  Stop();
  EXPECT_EQ(boxes.shown.back().text, "Editor\\Desktop.INIに書き込めませんでした");
  EXPECT_TRUE(std::filesystem::is_regular_file(base / "Editor"));
}

TEST_F(GameOpeningTest, HostilePlaceAndSkinFilesAreSurvived) {
  std::filesystem::create_directories(base / "Editor");
  // Out-of-range bounds, a state outside the known ones, raw bytes and an unclosed section header.
  std::ofstream(base / "Editor" / "Desktop.INI", std::ios::binary)
      << "[ZEView]\r\nLeft=-2147483648\r\nTop=99999999999999\r\nWidth=2147483647\r\nHeight=-5\r\nState=77\r\n"
      << std::string("\0\xFF\x81[", 4) << "\r\n[ZEView\r\n=\r\n";
  // Skin.ini names a folder above the skins' folder and ends in stray bytes.
  std::ofstream(base / "Skin" / "Skin.ini", std::ios::binary) << "[Main]\r\nFolder=..\\..\\etc\\\r\n\xFF\xFE";
  Start();
  view->show();
  // The named folder is not used, and the skin stays at Skin\Default\.
  EXPECT_EQ(SkinFolder, "Skin\\Default\\");
  // The main window is kept on the desktop area and no larger than it.
  EXPECT_TRUE(DesktopArea().intersects(view->geometry()));
  EXPECT_LE(view->width(), DesktopArea().width());
  EXPECT_LE(view->height(), DesktopArea().height());
  EXPECT_EQ(view->windowTitle(), "ZelvoEditor - Default");
}

}  // namespace
}  // namespace zelvo::test

namespace zelvo::test {
namespace {

using SkinChoiceTest = EditorProgramTest;

TEST_F(SkinChoiceTest, AnotherSkinReachesTheSkinDrawingWindowsAtOnce) {
  // A second skin whose LayerIcon.bmp is plain green, so that its icons can be recognised.
  tools::writeDefaultSkin(base / "Skin" / "Other");
  QImage green(96, 16, QImage::Format_RGB32);
  green.fill(QColor(0, 255, 0));
  ASSERT_TRUE(green.save(QString::fromStdString((base / "Skin" / "Other" / "LayerIcon.bmp").string()), "BMP"));
  Start();
  ShowActive();
  // Before the choice, the layers window draws the default skin's icons, which are not green at
  // the sampled pixel.
  ASSERT_FALSE(windows->layers->Icons().empty());
  EXPECT_NE(windows->layers->Icons()[0].pixel(8, 8), QColor(0, 255, 0).rgb());
  QWidget* shown = nullptr;
  // The skin view opens modally; the handler selects "Other" in its list and confirms with OK.
  input::whenModalOpens([&](QWidget* modal) {
    shown = modal;
    QListWidget& list = *windows->skinView->SkinList();
    for (int row = 0; row < list.count(); ++row)
      if (list.item(row)->text() == "Other") input::click(&list, list.item(row));
    input::click(windows->skinView->OkButton());
  });
  // "編集" > "環境設定(&O)" > "外観（スキン）(&S)", as a person opens it.
  QMenuBar* bar = view->menuBar();
  // The second menu on the bar; the first item of its menu holds the submenu with the skin action.
  QAction* edit = bar->actions().at(1);
  input::click(bar, bar->actionGeometry(edit).center());
  QMenu* settings = edit->menu()->actions().at(0)->menu();
  ASSERT_NE(settings, nullptr);
  input::clickMenuItem(edit->menu(), settings->menuAction());
  input::clickMenuItem(settings, view->SkinAction());
  EXPECT_EQ(shown, windows->skinView.get());
  // As soon as the dialog closes, with no restart, the skin folder is Other and the layers
  // window's first icon is green.
  EXPECT_EQ(SkinFolder, "Skin\\Other\\");
  ASSERT_FALSE(windows->layers->Icons().empty());
  EXPECT_EQ(windows->layers->Icons()[0].pixel(8, 8), QColor(0, 255, 0).rgb());
}

}  // namespace
}  // namespace zelvo::test
