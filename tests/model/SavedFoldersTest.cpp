// The folders a save of the data set or of the map tree makes: each one lasts (its parent synced
// before the save reports success), and only inside a game folder that is there. A game folder
// moved or deleted since the game was read is never made anew by a save.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/DurableFolders.h"
#include "platform/core/Errors.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/GameFolderGlobals.h"
#include "support/GoneFolders.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

// Every entry below root: files with their size, folders with a "/" after their name.
std::map<std::string, uintmax_t> entriesOf(const fs::path& root) {
  std::map<std::string, uintmax_t> entries;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    if (e.is_directory())
      entries[name + "/"] = 0;
    else
      entries[name] = e.file_size();
  }
  return entries;
}

// A data set with a character and one top-level map, saving into "Game\" of a start folder.
class SavedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    FileFaults::reset();
    api_.GetCharaList()->Add(api_.GetFactory()->CreateCharaModel());
    auto node = std::make_shared<TZelvoMapTreeNodeControl>(16, &api_);
    api_.GetMapTree()->GetRootNode()->AddTopLevelNode(node);
    node->SetTree(api_.GetMapTree().get());
    node->NewMap();
    node->SetModified(true);
  }
  void TearDown() override { FileFaults::reset(); }
  fs::path game() const { return dir_ / "Game"; }
  // Where the step list first holds the step, or its size.
  static size_t firstOf(FileStep step, const fs::path& path = {}) {
    const auto& steps = FileFaults::stepsSoFar();
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].first == step && (path.empty() || steps[i].second == path)) return i;
    return steps.size();
  }

  test::TempDir dir_;
  test::GameFolderGlobals globals_{dir_.path()};
  TZMLZelvoAPI api_;
};

// "Data" and "Maps" made by the save are entries of the game folder, which is synced once,
// before anything is replaced.
TEST_F(SavedFolders, TheFoldersASaveMakesLastBeforeAnyFileIsReplaced) {
  fs::create_directory(game());
  api_.Save();
  EXPECT_TRUE(fs::is_regular_file(game() / "Data" / "Chara.Dat"));
  EXPECT_TRUE(fs::is_regular_file(game() / "Maps" / "16.map"));
  const Paths synced = FileFaults::syncedFolders();
  EXPECT_EQ(std::count(synced.begin(), synced.end(), game()), 1) << "the game folder, once for both";
  EXPECT_LT(firstOf(FileStep::SyncFolder, game()), firstOf(FileStep::Rename));

  FileFaults::reset();
  api_.Save();
  EXPECT_EQ(FileFaults::syncedFolders(), (Paths{game() / "Data", game() / "Maps"})) << "nothing new: nothing more";
}

// A folder that cannot be synced fails the save before any file of the game is written.
TEST_F(SavedFolders, AFolderSyncThatFailsFailsTheSave) {
  fs::create_directory(game());
  FileFaults::failSyncNumber(1);
  try {
    api_.Save();
    ADD_FAILURE() << "saved";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.path(), game().string());
    EXPECT_NE(std::string(e.what()).find("power loss"), std::string::npos) << e.what();
  }
  for (const char* folder : {"Data", "Maps"}) {
    if (fs::exists(game() / folder)) {
      EXPECT_TRUE(fs::is_empty(game() / folder)) << folder;
    }
  }
  FileFaults::reset();
  api_.Save();
  EXPECT_TRUE(fs::is_regular_file(game() / "Data" / "IDDoc.rid"));
}

TEST_F(SavedFolders, TheMapTreeMakesItsFolderLastToo) {
  fs::create_directory(game());
  const std::string maps = (game() / "Maps").string() + "\\";
  api_.GetMapTree()->SaveToFolder(maps);
  EXPECT_TRUE(fs::is_regular_file(game() / "Maps" / "tree.map"));
  EXPECT_LT(firstOf(FileStep::SyncFolder, game()), firstOf(FileStep::Rename));

  fs::remove_all(game());
  FileFaults::reset();
  EXPECT_THROW(api_.GetMapTree()->SaveToFolder(maps), EFolderMissing);
  EXPECT_FALSE(fs::exists(game()));
  EXPECT_EQ(FileFaults::writesSoFar(), 0);
}

// The game was read, then its folder moved away or deleted: the save refuses, names the folder
// and makes nothing where it was; a moved game stays as it was.
TEST_F(SavedFolders, ASaveIntoAGameFolderThatIsGoneIsRefused) {
  for (const test::FolderGoing& c : test::kFolderGoings) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "Moved");
    fs::create_directory(game());
    api_.Save();
    TZMLZelvoAPI read;
    read.Load();
    const auto before = entriesOf(game());
    c.gone(game());
    FileFaults::reset();
    try {
      read.Save();
      ADD_FAILURE() << "saved";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.path(), game().string());
      EXPECT_NE(std::string(e.what()).find("'" + game().string() + "'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(game()))) << "nothing is made at the old path";
    EXPECT_EQ(FileFaults::writesSoFar(), 0);
    if (fs::exists(dir_ / "Moved")) {
      EXPECT_EQ(entriesOf(dir_ / "Moved"), before);
    }
  }
}

// Another game folder that is there takes the save, as game creation needs; one that is not is
// not made.
TEST_F(SavedFolders, ASaveIntoAnotherFolderNeedsThatFolderToBeThere) {
  fs::create_directory(game());
  api_.Save();
  GameFolder = "Copy\\";
  EXPECT_THROW(api_.Save(), EFolderMissing);
  EXPECT_FALSE(fs::exists(dir_ / "Copy"));
  fs::create_directory(dir_ / "Copy");
  api_.Save();
  EXPECT_EQ(entriesOf(dir_ / "Copy"), entriesOf(game()));
}

}  // namespace
}  // namespace zelvo
