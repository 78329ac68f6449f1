// The editor's open game as a real folder holds it: a summary that is no file, a save the disk
// refuses, picture folders deeper than the materials can be stored.

#include "editor/core/ZEGameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SaveSideNames.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/CutSaves.h"
#include "support/GameFolderGlobals.h"
#include "support/GoneFolders.h"
#include "support/OddEntries.h"
#include "support/RecordedWarnings.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Every file below root with its bytes.
std::map<std::string, std::vector<uint8_t>> filesOf(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = test::readFile(e.path());
  return files;
}

// The bundled game as "Quest\" of a start folder the globals point at while the test runs.
class GameSession : public ::testing::Test {
 protected:
  void SetUp() override { tools::writeDefaultGame(game()); }
  fs::path game() const { return base_.path() / "Quest"; }

  test::TempDir base_;
  test::GameFolderGlobals globals_{base_.path()};
  test::RecordedWarnings warnings_;
};

// Whatever stands at "Readme.txt" instead of a file is said when the game opens, is never
// blocked on, and is left as it stands: the summary is not written over it.
TEST_F(GameSession, ASummaryThatIsNoFileIsSaidAndLeftAsItStands) {
  const fs::path readme = game() / "Readme.txt";
  for (test::OddEntry kind : test::kOddEntries) {
    SCOPED_TRACE(test::nameOf(kind));
    test::makeOddEntry(readme, kind);
    const fs::file_type stood = fs::symlink_status(readme).type();
    std::optional<test::FifoWatch> watch;
    if (kind == test::OddEntry::Fifo) watch.emplace(readme);
    TZEGameSession session;
    const TZEGameSession::OpenResult opened = session.Open("Quest\\");
    ASSERT_TRUE(opened.opened) << opened.error;
    EXPECT_NE(opened.error.find("'" + readme.string() + "': " + test::reasonFor(kind)), std::string::npos)
        << opened.error;
    EXPECT_EQ(session.Summary(), "");
    session.WriteSummary("edited");
    EXPECT_EQ(fs::symlink_status(readme).type(), stood);
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
  }
}

// The message of a failed save names the game's own file, never the temporary one beside it.
TEST_F(GameSession, AFailedSaveNamesTheFileTheUserKnows) {
  TZEGameSession session;
  ASSERT_TRUE(session.Open("Quest\\").opened);
  fs::permissions(game() / "Data", fs::perms::owner_read | fs::perms::owner_exec);
  std::optional<std::string> failure;
  {
    test::ReadPermissionsHold hold;
    failure = session.Save();
  }
  fs::permissions(game() / "Data", fs::perms::owner_all);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->rfind("ファイル「" + (game() / "Data" / "Collision.Dat").string() + "」を保存できませんでした。\n", 0), 0u)
      << *failure;
  EXPECT_EQ(failure->find(".zelvo-"), std::string::npos) << *failure;
}

// Picture folders nested deeper than "Material.Dat" can hold are left out of the scan and told;
// the save that follows writes a game that opens again.
TEST_F(GameSession, PictureFoldersTooDeepForTheMaterialsAreLeftOutAndTheSaveReadsBack) {
  fs::path deep = game() / "Graphics";
  for (int level = 2; level <= 205; ++level) deep /= "n";
  fs::create_directories(deep);
  test::writeFile(deep / "x.bmp", {'B', 'M'});
  TZEGameSession session;
  const TZEGameSession::OpenResult opened = session.Open("Quest\\");
  ASSERT_TRUE(opened.opened) << opened.error;
  EXPECT_TRUE(opened.materialsChanged);
  EXPECT_EQ(opened.addedMaterials, 199);
  ASSERT_EQ(warnings_.texts().size(), 1u);
  EXPECT_NE(warnings_.texts()[0].find(": lies 201 folders deep"), std::string::npos) << warnings_.texts()[0];
  EXPECT_EQ(session.Save(), std::nullopt);
  EXPECT_EQ(session.Reload(), std::nullopt);
  TZEGameSession again;
  EXPECT_TRUE(again.Open("Quest\\").opened);
}

// The editor's own folder, made when the game opens, lasts: the start folder that holds it is
// synced before "GamePath.dat" is written into it. A sync that fails is told, and the file is not
// put into a folder that may not last.
TEST_F(GameSession, TheEditorFolderMadeAtOpeningLastsBeforeGamePathIsWritten) {
  const fs::path editor = base_.path() / "Editor";
  FileFaults::reset();
  {
    TZEGameSession session;
    const TZEGameSession::OpenResult opened = session.Open("Quest\\");
    ASSERT_TRUE(opened.opened) << opened.error;
    EXPECT_EQ(opened.error, "");
  }
  ASSERT_TRUE(fs::is_regular_file(editor / "GamePath.dat"));
  const auto& steps = FileFaults::stepsSoFar();
  const auto synced = std::find(steps.begin(), steps.end(), std::make_pair(FileStep::SyncFolder, base_.path()));
  const auto written = std::find(steps.begin(), steps.end(), std::make_pair(FileStep::Write, editor / "GamePath.dat"));
  EXPECT_LT(synced, written) << "the start folder is synced, before the file is written";

  fs::remove_all(editor);
  FileFaults::reset();
  FileFaults::failSyncNumber(1);
  TZEGameSession session;
  const TZEGameSession::OpenResult opened = session.Open("Quest\\");
  FileFaults::reset();
  EXPECT_TRUE(opened.opened);
  EXPECT_NE(opened.error.find("'" + base_.path().string() + "'"), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find("power loss"), std::string::npos) << opened.error;
  EXPECT_FALSE(fs::exists(editor / "GamePath.dat"));
}

// The open game's folder moved away or deleted: the save says so, naming the folder, and makes
// nothing where the game was; the moved game is left as it was.
TEST_F(GameSession, ASaveOfAGameWhoseFolderIsGoneIsRefusedNamingIt) {
  for (const test::FolderGoing& c : test::kFolderGoings) {
    SCOPED_TRACE(c.what);
    fs::remove_all(base_.path() / "Moved");
    if (!fs::exists(game())) tools::writeDefaultGame(game());
    TZEGameSession session;
    ASSERT_TRUE(session.Open("Quest\\").opened);
    const std::map<std::string, std::vector<uint8_t>> before = filesOf(game());
    c.gone(game());
    const std::optional<std::string> failure = session.Save();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rfind("フォルダ「" + game().string() + "」", 0), 0u) << *failure;
    EXPECT_EQ(failure->find("保存が完了しました"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::symlink_status(game()))) << "nothing is made at the old path";
    if (fs::exists(base_.path() / "Moved")) {
      EXPECT_EQ(filesOf(base_.path() / "Moved"), before);
    }
  }
}

// What saves cut off left in the game goes when the editor opens it and when it saves it, and no
// picture is found in it; a user's files named much alike, a folder or a link under such a name,
// and the files of a save still running in another program stay.
TEST_F(GameSession, OpeningAndSavingClearWhatCutOffSavesLeftAndNothingElse) {
  const pid_t ended = test::endedProcess(), running = ::getppid();
  const std::string folder = "Graphics/" + SaveSideName("Folder", SideKind::Temporary, ended, 0);
  const std::vector<std::string> left{"Data/" + SaveSideName("Chara.Dat", SideKind::Temporary, ended, 0),
                                      "Maps/" + SaveSideName("tree.map", SideKind::KeptOld, ended, 1),
                                      "Graphics/" + SaveSideName("Hero.bmp", SideKind::Temporary, ended, 0),
                                      SaveSideName(std::string(kSaveRecordName), SideKind::Temporary, ended, 0)};
  const std::vector<std::string> mine{"Data/notes.tmp", "Graphics/backup.old", folder + "/Inside.bmp",
                                      "Data/" + SaveSideName("Party.Dat", SideKind::Temporary, running, 0)};
  for (const std::string& name : mine) {
    fs::create_directories((game() / name).parent_path());
    test::writeFile(game() / name, {'B', 'M'});
  }
  const fs::path link = game() / "Data" / SaveSideName("Link.Dat", SideKind::Temporary, ended, 0);
  fs::create_symlink("notes.tmp", link);
  auto expectOnlyLeftoversGone = [&] {
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(game() / name)) << name;
    for (const std::string& name : mine) EXPECT_TRUE(fs::is_regular_file(game() / name)) << name;
    EXPECT_TRUE(fs::is_symlink(link));
  };
  for (const std::string& name : left) test::writeFile(game() / name, {'B', 'M'});
  TZEGameSession session;
  const TZEGameSession::OpenResult opened = session.Open("Quest\\");
  ASSERT_TRUE(opened.opened) << opened.error;
  EXPECT_EQ(opened.addedMaterials, 3) << "the user's folder, the picture in it and the user's file";
  expectOnlyLeftoversGone();

  for (const std::string& name : left) test::writeFile(game() / name, {'B', 'M'});
  ASSERT_EQ(session.Save(), std::nullopt);
  expectOnlyLeftoversGone();
  const std::vector<uint8_t> materials = test::readFile(game() / "Data" / "Material.Dat");
  const std::string hero = fs::path(left[2]).filename().string();
  EXPECT_EQ(std::search(materials.begin(), materials.end(), hero.begin(), hero.end()), materials.end());
}

}  // namespace
}  // namespace zelvo
