// The files a load or a save reaches are those on disk now, under the names they have now: a
// folder moved and another put in its place, or a file renamed in another case by some other
// program, whether or not the system tells of such changes; and without its telling, each folder
// is read once per load or save, however many names the game asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/LittleEndian.h"
#include "support/Bytes.h"
#include "support/FolderListingSeams.h"
#include "support/GameFolderGlobals.h"
#include "support/RecordedWarnings.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// A game in "Game\" of two top-level maps, 16 (4 wide) and 17 (5 wide), with the folder globals
// pointed at it while the test runs.
class GameFolderLookUps : public ::testing::Test {
 protected:
  void SetUp() override {
    // A save makes "Data\" and "Maps\" only inside a game folder that is there.
    fs::create_directories(game());
    TZMLZelvoAPI api;
    for (int32_t i = 0; i < 2; ++i) {
      auto node = std::make_shared<TZelvoMapTreeNodeControl>(16 + i, &api);
      api.GetMapTree()->GetRootNode()->AddTopLevelNode(node);
      node->SetTree(api.GetMapTree().get());
      node->NewMap();
      node->GetMap()->SetSize(4 + i, 3);
      node->SetModified(true);
    }
    api.Save();
    GamePath::clearCache();
  }
  fs::path game() const { return dir_.path() / "Game"; }
  // The names in folder that stand for name without regard to case.
  std::vector<std::string> spellingsOf(const fs::path& folder, const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (GamePath::folded(entry.path().filename().string()) == GamePath::folded(name))
        found.push_back(entry.path().filename().string());
    return found;
  }
  static std::vector<int32_t> widthsOfTopLevels(IZMLZelvoAPI& api) {
    std::vector<int32_t> widths;
    auto root = api.GetMapTree()->GetRootNode();
    for (int32_t i = 0; i < root->GetChildCount(); ++i) widths.push_back(root->GetChild(i)->GetMap()->GetWidth());
    return widths;
  }

  test::TempDir dir_;
  test::GameFolderGlobals globals_{dir_.path()};
  test::RecordedWarnings warnings_;
};

TEST_F(GameFolderLookUps, WithoutNoticesAReloadFindsAMapFileRenamedSinceTheLastLoad) {
  test::NoFolderNotices none;
  {
    TZMLZelvoAPI api;
    api.Load();
    EXPECT_EQ(widthsOfTopLevels(api), (std::vector<int32_t>{4, 5}));
  }
  fs::rename(game() / "Maps/17.map", game() / "Maps/17.MAP");
  TZMLZelvoAPI api;
  api.Load();
  EXPECT_EQ(warnings_.texts(), std::vector<std::string>{});
  EXPECT_EQ(widthsOfTopLevels(api), (std::vector<int32_t>{4, 5}));
}

// The game's files renamed in another case while it is open, or the whole game folder replaced
// by a copy that spells them so: the save writes each file under the name it has on disk.
TEST_F(GameFolderLookUps, ASaveWritesEachFileUnderItsNameOnDisk) {
  const struct {
    const char* what;
    bool notices;
    bool copied;
  } cases[] = {
      {"renamed without notices", false, false},
      {"renamed with notices", true, false},
      {"the game folder replaced by a copy, with notices", true, true},
      {"the game folder replaced by a copy, without notices", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<test::NoFolderNotices> none;
    if (!c.notices) none.emplace();
    TZMLZelvoAPI api;
    api.Load();
    if (c.copied) {
      fs::rename(game(), dir_.path() / "Moved");
      fs::copy(dir_.path() / "Moved", game(), fs::copy_options::recursive);
    }
    fs::rename(game() / "Data/Chara.Dat", game() / "Data/chara.dat");
    fs::rename(game() / "Maps/tree.map", game() / "Maps/TREE.MAP");
    api.Save();
    EXPECT_EQ(spellingsOf(game() / "Data", "Chara.Dat"), std::vector<std::string>{"chara.dat"});
    EXPECT_EQ(spellingsOf(game() / "Maps", "tree.map"), std::vector<std::string>{"TREE.MAP"});
    fs::remove_all(dir_.path() / "Moved");
    fs::rename(game() / "Data/chara.dat", game() / "Data/Chara.Dat");
    fs::rename(game() / "Maps/TREE.MAP", game() / "Maps/tree.map");
  }
}

// Without notices every folder is read once in a load and once in a save, however many map files
// the tree lists that are not there.
TEST_F(GameFolderLookUps, WithoutNoticesAFolderIsReadOncePerLoadOrSave) {
  const fs::path tree = game() / "Maps/tree.map";
  std::vector<uint8_t> bytes = test::readFile(tree);
  const int32_t listed = LittleEndian::loadI32(bytes.data() + 32);
  constexpr int32_t kMissing = 300;
  for (int32_t id = 1000; id < 1000 + kMissing; ++id) {
    uint8_t b[4];
    LittleEndian::storeI32(b, id);
    bytes.insert(bytes.end(), b, b + 4);
  }
  LittleEndian::storeI32(bytes.data() + 32, listed + kMissing);
  test::writeFile(tree, bytes);

  test::NoFolderNotices none;
  TZMLZelvoAPI api;
  const std::string maps = GamePathPrefix() + "Maps\\";
  // The player's view reads the map tree again on its own, outside the data set's load.
  const struct {
    const char* what;
    std::function<void()> run;
  } operations[] = {
      {"the data set's load", [&] { api.Load(); }},
      {"its save", [&] { api.Save(); }},
      {"the map tree's own load", [&] { api.GetMapTree()->LoadFromFolder(maps); }},
      {"its own save", [&] { api.GetMapTree()->SaveToFolder(maps); }},
  };
  for (const auto& operation : operations) {
    test::FolderReads reads;
    operation.run();
    EXPECT_EQ(reads.of(game() / "Maps"), 1) << operation.what;
    EXPECT_LE(reads.most().second, 1) << operation.what << ": " << reads.most().first;
    EXPECT_EQ(api.GetMapTree()->GetRootNode()->GetChildCount(), listed + kMissing) << operation.what;
  }
}

// A load (the editor's open and reload, the player's start) reads every folder anew: listings
// kept on notices alone are not trusted across it, for a file system may change without them.
TEST_F(GameFolderLookUps, ALoadReadsEveryFolderAnew) {
  TZMLZelvoAPI api;
  api.Load();
  test::FolderReads reads;
  api.Load();
  for (const fs::path& folder : {dir_.path(), game(), game() / "Data", game() / "Maps"})
    EXPECT_EQ(reads.of(folder), 1) << folder;
}

}  // namespace
}  // namespace zelvo
