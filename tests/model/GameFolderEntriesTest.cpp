// A game folder as it really is: what stands at a file's name may be a pipe, a folder, a link
// that leads nowhere, a file nobody may read or one far larger than its kind; a map file may be
// gone for a moment. Each reader of the data set says what it found, blocks on nothing, reads
// nothing too large, and a map it could not read keeps its place in the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoCharaModel.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoGameFile.h"
#include "model/ZelvoGrossaryModel.h"
#include "model/ZelvoMapChipSetListControl.h"
#include "model/ZelvoMapChipSetModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoModelIDManager.h"
#include "model/ZelvoOrderModel.h"
#include "platform/core/Errors.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/GameFolderGlobals.h"
#include "support/OddEntries.h"
#include "support/RecordedWarnings.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// A game in "Game\" of two top-level maps (16 and 17), a chip set, a character and the three
// glossary files, with the folder globals pointed at it while the test runs.
class GameFolderEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    FileFaults::reset();
    fs::create_directory(game());
    TZMLZelvoAPI api;
    IZMLFactory& f = *api.GetFactory();
    api.GetCharaList()->Add(f.CreateCharaModel());
    api.GetMapTree()->GetChipSetList()->Add(std::make_shared<TZelvoMapChipSetModel>(api.GetIDManager()->NewID()));
    for (int32_t i = 0; i < 2; ++i) {
      auto node = std::make_shared<TZelvoMapTreeNodeControl>(kMaps[i], &api);
      api.GetMapTree()->GetRootNode()->AddTopLevelNode(node);
      node->SetTree(api.GetMapTree().get());
      node->NewMap();
      node->GetMap()->SetSize(4 + i, 3);
      node->SetModified(true);
    }
    for (int32_t kind : {kGrossaryCapability, kGrossaryBattle, kGrossaryCommand}) api.GetGrossary()->SetText(kind, "word");
    api.Save();
  }
  void TearDown() override { FileFaults::reset(); }
  fs::path game() const { return dir_.path() / "Game"; }
  fs::path mapFile(int32_t id) const { return game() / "Maps" / (std::to_string(id) + ".map"); }
  // The top-level IDs the tree lists, in order.
  static std::vector<int32_t> topLevels(IZMLZelvoAPI& api) {
    std::vector<int32_t> ids;
    auto root = api.GetMapTree()->GetRootNode();
    for (int32_t i = 0; i < root->GetChildCount(); ++i) ids.push_back(root->GetChild(i)->GetID());
    return ids;
  }
  std::vector<int32_t> listedInTreeFile() const {
    const std::vector<uint8_t> bytes = test::readFile(game() / "Maps" / "tree.map");
    std::vector<int32_t> ids;
    for (size_t at = 36; at + 4 <= bytes.size(); at += 4)
      ids.push_back(int32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24));
    return ids;
  }

  static constexpr int32_t kMaps[2] = {16, 17};
  test::TempDir dir_;
  test::GameFolderGlobals globals_{dir_.path()};
  test::RecordedWarnings warnings_;
};

// The files whose trouble refuses the game, and those whose trouble is warned about while the
// rest of the game loads (their map keeps its place, their file is not rewritten).
struct Entry {
  const char* file;
  bool refusesTheGame;
};
const Entry kEntries[] = {
    {"Data/Chara.Dat", true},       {"Data/Capa.txt", true},     {"Data/Battle.txt", true},
    {"Data/Command.txt", true},     {"Data/IDDoc.rid", true},    {"Maps/tree.map", true},
    {"Maps/MapChip.dat", false},    {"Maps/17.map", false},
};

// The message of the load's failure, or its one warning; whichever the file's trouble gives.
std::string troubleOf(TZMLZelvoAPI& api, const std::vector<std::string>& warnings, bool refused) {
  if (refused) {
    try {
      api.Load();
    } catch (const EZelvoError& e) {
      return e.what();
    }
    return "loaded";
  }
  api.Load();
  return warnings.size() == 1 ? warnings[0] : std::to_string(warnings.size()) + " warnings";
}

TEST_F(GameFolderEntries, WhatStandsAtAFileNameIsSaidAndNoReaderBlocks) {
  for (const Entry& entry : kEntries) {
    for (test::OddEntry kind : test::kOddEntries) {
      SCOPED_TRACE(std::string(entry.file) + " is " + test::nameOf(kind));
      const fs::path at = game() / entry.file;
      const fs::path aside = at.string() + ".kept";
      fs::rename(at, aside);
      test::makeOddEntry(at, kind);
      const fs::file_type stood = fs::symlink_status(at).type();
      std::optional<test::FifoWatch> watch;
      if (kind == test::OddEntry::Fifo) watch.emplace(at);
      warnings_.texts().clear();
      {
        TZMLZelvoAPI api;
        const std::string trouble = troubleOf(api, warnings_.texts(), entry.refusesTheGame);
        EXPECT_NE(trouble.find("'" + at.string() + "': " + test::reasonFor(kind)), std::string::npos) << trouble;
        if (!entry.refusesTheGame) {
          EXPECT_EQ(topLevels(api), (std::vector<int32_t>{16, 17}));
          api.Save();
          EXPECT_EQ(listedInTreeFile(), (std::vector<int32_t>{16, 17}));
        }
      }
      if (watch) {
        EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
      }
      EXPECT_EQ(fs::symlink_status(at).type(), stood) << "left as it stood";
      fs::remove_all(at);
      fs::rename(aside, at);
    }
  }
}

// Refused for its size alone, named with the kind that cannot hold it: no reader takes in
// gigabytes of a file its format could never fill. (The files are holes, costing no disk.)
TEST_F(GameFolderEntries, AFileLargerThanItsKindCanHoldIsRefusedBeforeItIsRead) {
  struct Case {
    const char* file;
    TZelvoFileKind kind;
    bool refusesTheGame;
  };
  const Case cases[] = {
      {"Data/Chara.Dat", kDataFileKind, true},
      {"Data/IDDoc.rid", kCounterFileKind, true},
      {"Maps/tree.map", kTreeFileKind, true},
      {"Maps/MapChip.dat", kChipFileKind, false},
      {"Maps/17.map", kMapFileKind, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path at = game() / c.file;
    const std::vector<uint8_t> kept = test::readFile(at);
    fs::resize_file(at, uint64_t(c.kind.maxBytes) + 1);
    warnings_.texts().clear();
    TZMLZelvoAPI api;
    const std::string trouble = troubleOf(api, warnings_.texts(), c.refusesTheGame);
    EXPECT_NE(trouble.find("'" + at.string() + "': is " + std::to_string(c.kind.maxBytes + 1) + " bytes, more than " +
                           c.kind.name + " can hold"),
              std::string::npos)
        << trouble;
    test::writeFile(at, kept);
  }
  // The glossary's texts, likewise.
  const fs::path capa = game() / "Data" / "Capa.txt";
  fs::resize_file(capa, uint64_t(TZelvoGrossaryModel::kMaxFileBytes) + 1);
  TZMLZelvoAPI api;
  EXPECT_NE(troubleOf(api, warnings_.texts(), true).find("more than a glossary file can hold"), std::string::npos);
}

// A map file gone for a moment (a link to a drive not mounted yet, a copy under way) is told
// about, and the save after it keeps the map in "tree.map": when the file is back, so is the map.
TEST_F(GameFolderEntries, AMapFileMissingForAMomentKeepsItsPlaceThroughASave) {
  const std::vector<uint8_t> seventeen = test::readFile(mapFile(17));
  fs::remove(mapFile(17));
  {
    TZMLZelvoAPI api;
    api.Load();
    ASSERT_EQ(warnings_.texts().size(), 1u);
    EXPECT_EQ(warnings_.texts()[0], mapFile(17).string() + kMissingFileSuffix);
    EXPECT_EQ(topLevels(api), (std::vector<int32_t>{16, 17}));
    api.GetMapTree()->GetRootNode()->GetChild(0)->GetMap()->SetSize(9, 9);
    api.GetMapTree()->GetRootNode()->GetChild(0)->SetModified(true);
    api.Save();
  }
  EXPECT_EQ(listedInTreeFile(), (std::vector<int32_t>{16, 17}));
  EXPECT_FALSE(fs::exists(mapFile(17))) << "nothing is made in its place";
  test::writeFile(mapFile(17), seventeen);
  TZMLZelvoAPI api;
  api.Load();
  ASSERT_EQ(topLevels(api), (std::vector<int32_t>{16, 17}));
  EXPECT_EQ(api.GetMapTree()->GetRootNode()->GetChild(1)->GetMap()->GetWidth(), 5);
  EXPECT_EQ(api.GetMapTree()->GetRootNode()->GetChild(0)->GetMap()->GetWidth(), 9);
}

// A map or chip-set file that cannot be opened is handled as one that cannot be parsed: warned
// about, kept, and left as it is by the save; the game opens.
TEST_F(GameFolderEntries, AMapOrChipFileNobodyMayReadIsKeptAsACorruptOneIs) {
  for (const fs::path& file : {mapFile(17), game() / "Maps" / "MapChip.dat"}) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<uint8_t> before = test::readFile(file);
    test::makeUnreadable(file);
    warnings_.texts().clear();
    {
      test::ReadPermissionsHold hold;
      TZMLZelvoAPI api;
      ASSERT_NO_THROW(api.Load());
      ASSERT_EQ(warnings_.texts().size(), 1u);
      EXPECT_NE(warnings_.texts()[0].find("Permission denied"), std::string::npos) << warnings_.texts()[0];
      EXPECT_EQ(topLevels(api), (std::vector<int32_t>{16, 17}));
      api.Save();
      EXPECT_EQ(listedInTreeFile(), (std::vector<int32_t>{16, 17}));
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_BYTES_EQ(test::readFile(file), before);
  }
}

// After the renames of a save, its two folders are synced once each, so a power loss cannot
// bring the old names back.
TEST_F(GameFolderEntries, ASaveSyncsEachOfItsFoldersOnceAfterItsRenames) {
  TZMLZelvoAPI api;
  api.Load();
  FileFaults::reset();
  api.Save();
  const auto& steps = FileFaults::stepsSoFar();
  std::vector<fs::path> synced;
  size_t lastRename = 0, firstSync = steps.size();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].first == FileStep::Rename) lastRename = i;
    if (steps[i].first != FileStep::SyncFolder) continue;
    firstSync = std::min(firstSync, i);
    synced.push_back(steps[i].second);
  }
  EXPECT_EQ(synced, (std::vector<fs::path>{game() / "Data", game() / "Maps"}));
  EXPECT_GT(firstSync, lastRename);
}

// A negative count of shared event packages was taken for none, and the next save wrote 0.
TEST_F(GameFolderEntries, ANegativeCountOfEventPackagesIsRefused) {
  const fs::path events = game() / "Data" / "Events.Dat";
  for (int32_t count : {-1, -5, INT32_MIN}) {
    test::writeFile(events, Bytes().i32(count));
    TZMLZelvoAPI api;
    try {
      api.Load();
      ADD_FAILURE() << count << " was read";
    } catch (const EFormatError& e) {
      EXPECT_NE(e.source().find("Events.Dat"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("negative count"), std::string::npos) << e.what();
    }
    EXPECT_THROW(api.Save(), EZelvoError) << "a game not read whole is never saved";
    EXPECT_BYTES_EQ(test::readFile(events), Bytes().i32(count).vec());
  }
}

// Orders nested deeper than a reader takes them are refused by the save, which then writes
// nothing: never a file that no program can read back.
TEST_F(GameFolderEntries, RecordsNestedDeeperThanAReaderTakesAreNotWritten) {
  TZMLZelvoAPI api;
  api.Load();
  const std::vector<uint8_t> before = test::readFile(game() / "Data" / "EventOrders.Dat");
  IZMLFactory& f = *api.GetFactory();
  std::shared_ptr<IZelvoOrderModel> deepest = api.GetSharedOrders();
  // The shared orders are the first level; 200 levels in all are read back.
  for (int level = 2; level <= 200; ++level) deepest = f.CreateOrderModel(deepest);
  api.Save();
  {
    TZMLZelvoAPI reread;
    ASSERT_NO_THROW(reread.Load());
  }
  f.CreateOrderModel(deepest);
  const std::vector<uint8_t> saved = test::readFile(game() / "Data" / "EventOrders.Dat");
  try {
    api.Save();
    ADD_FAILURE() << "saved";
  } catch (const EZelvoError& e) {
    EXPECT_NE(std::string(e.what()).find("nest deeper than 200"), std::string::npos) << e.what();
  }
  EXPECT_BYTES_EQ(test::readFile(game() / "Data" / "EventOrders.Dat"), saved);
  EXPECT_NE(saved, before);
}

}  // namespace
}  // namespace zelvo
