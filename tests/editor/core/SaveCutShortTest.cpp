// The editor's save of a game with maps added, cut off for real in a child process at each of its
// steps, and once killed from outside at a moment of its own; then opened as each program opens a
// game: the editor (opening it, reloading it, making a new game from it), the player and the
// resave. Each finds the game wholly as it was before the save or wholly as saved, never half of
// it, says so when it finished the save, and nothing the save left behind becomes game data.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/core/ZEGameSession.h"
#include "editor/core/ZelvoGameFactory.h"
#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoAttributeModel.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoCollisionModelList.h"
#include "model/ZelvoGrossaryModel.h"
#include "model/ZelvoJobModel.h"
#include "model/ZelvoMapChipSetListControl.h"
#include "model/ZelvoMapChipSetModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoModelIDManager.h"
#include "platform/core/GamePath.h"
#include "platform/core/SaveSideNames.h"
#include "platform/core/UnfinishedSave.h"
#include "player/HeadlessPlayer.h"
#include "player/ZCZelvoAPIImpl.h"
#include "support/Bytes.h"
#include "support/CutSaves.h"
#include "support/GameFolderGlobals.h"
#include "support/OddEntries.h"
#include "support/RecordedWarnings.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"
#include "tools/Resave.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;

constexpr int kMapsAdded = 3;
constexpr const char* kFinishedNote = "it was finished now";

// A game folder as the programs see it: its files with their bytes, and apart from them the names
// of the files saves leave beside their targets (the record among them).
struct GameState {
  Files files;
  std::vector<std::string> saveFiles;
};

GameState stateOf(const fs::path& root) {
  GameState state;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), root).generic_string();
    if (IsSaveSideName(e.path().filename().string()))
      state.saveFiles.push_back(name);
    else
      state.files[name] = test::readFile(e.path());
  }
  return state;
}

Files filesUnder(const Files& all, const std::string& prefix) {
  Files out;
  for (const auto& [name, bytes] : all)
    if (name.rfind(prefix, 0) == 0) out[name] = bytes;
  return out;
}

void copyGame(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to.parent_path());
  fs::copy(from, to, fs::copy_options::recursive);
  GamePath::clearCache();
}

int32_t topLevelMaps(IZMLZelvoAPI& api) { return api.GetMapTree()->GetRootNode()->GetChildCount(); }

// Changes that make the save write every kind of file anew: data files, the glossary, a chip set
// in "MapChip.dat", and maps that "tree.map" lists and whose own files are new.
void addMapsAndData(IZMLZelvoAPI& api) {
  IZMLFactory& f = *api.GetFactory();
  api.GetCollisionList()->Add(f.CreateCollisionModel());
  api.GetCharaList()->Add(f.CreateCharaModel());
  api.GetAttributeList()->Add(f.CreateAttributeModel());
  api.GetJobList()->Add(f.CreateJobModel());
  api.GetGrossary()->SetText(kGrossaryCapability, "cut short");
  api.GetMapTree()->GetChipSetList()->Add(std::make_shared<TZelvoMapChipSetModel>(api.GetIDManager()->NewID()));
  for (int i = 0; i < kMapsAdded; ++i) {
    std::shared_ptr<IZelvoMapTreeNodeControl> node = f.CreateMapTreeNode();
    api.GetMapTree()->GetRootNode()->AddTopLevelNode(node);
    node->SetTree(api.GetMapTree().get());
    node->NewMap();
    node->SetModified(true);
  }
}

// Work folders below one temporary folder: "Pristine\Game" as written, "Work\Game" where the
// children save, and a start folder of its own for each program that opens what they left.
class SaveCutShort : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::writeDefaultGame(pristine());
    old_ = stateOf(pristine()).files;
    restore();
    {
      TZEGameSession probe;
      ASSERT_TRUE(probe.Open("Game\\").opened);
      oldMaps_ = topLevelMaps(*probe.Api());
    }
    const TZEGameSession::OpenResult opened = session_.Open("Game\\");
    ASSERT_TRUE(opened.opened) << opened.error;
    addMapsAndData(*session_.Api());
    steps_ = test::stepsOf(save());
    const GameState saved = stateOf(work());
    ASSERT_TRUE(saved.saveFiles.empty());
    new_ = saved.files;
    ASSERT_NE(new_, old_);
    for (const char* changed : {"Data/Chara.Dat", "Data/Collision.Dat", "Data/Capa.txt", "Data/IDDoc.rid",
                                "Maps/tree.map", "Maps/MapChip.dat"})
      ASSERT_NE(new_[changed], old_[changed]) << changed;
    ASSERT_EQ(filesUnder(new_, "Maps/").size(), filesUnder(old_, "Maps/").size() + kMapsAdded);
    ASSERT_EQ(std::count(steps_.begin(), steps_.end(), FileStep::WriteRecord), 1);
    record_ = size_t(std::find(steps_.begin(), steps_.end(), FileStep::WriteRecord) - steps_.begin());
    restore();
  }
  void TearDown() override { SetUnfinishedSaveWait(std::chrono::seconds(10)); }

  fs::path pristine() const { return dir_ / "Pristine" / "Game"; }
  fs::path work() const { return dir_ / "Work" / "Game"; }
  void restore() { copyGame(pristine(), work()); }
  std::function<void()> save() {
    return [this] {
      if (std::optional<std::string> failure = session_.Save()) throw std::runtime_error(*failure);
    };
  }
  // Where the child's save, cut off, left the game: whole and as it was, or holding a record
  // whose finishing makes it whole and as saved.
  const Files& expectedAfterOpening() {
    const GameState cut = stateOf(work());
    recordLeft_ = std::count(cut.saveFiles.begin(), cut.saveFiles.end(), std::string(kSaveRecordName)) > 0;
    if (recordLeft_) return new_;
    EXPECT_TRUE(cut.files == old_ || cut.files == new_) << "without a record the game is half saved on the disk";
    return cut.files == old_ ? old_ : new_;
  }
  bool noted() {
    const bool found = std::any_of(warnings_.texts().begin(), warnings_.texts().end(),
                                   [](const std::string& t) { return t.find(kFinishedNote) != std::string::npos; });
    warnings_.texts().clear();
    return found;
  }
  int32_t mapsIn(const Files& expected) const {
    return oldMaps_ + (expected == new_ ? kMapsAdded : 0);
  }

  // Opens a copy of what the cut left with each program in turn; with the editor's other ways
  // to read a game (a reload, a new game made from it) too when `everyWay`.
  void openWithEveryProgram(const Files& expected, bool everyWay = true) {
    warnings_.texts().clear();
    openInTheEditor(expected);
    playIt(expected);
    resaveIt(expected);
    if (!everyWay) return;
    reloadInTheEditor(expected);
    makeAGameFromIt(expected);
  }
  void openInTheEditor(const Files& expected) {
    SCOPED_TRACE("the editor opens it");
    const fs::path start = dir_ / "Editor";
    copyGame(work(), start / "Game");
    test::GameFolderGlobals globals(start);
    TZEGameSession editor;
    const TZEGameSession::OpenResult opened = editor.Open("Game\\");
    ASSERT_TRUE(opened.opened) << opened.error;
    const GameState after = stateOf(start / "Game");
    EXPECT_TRUE(after.files == expected) << "the editor's game is half saved";
    EXPECT_EQ(after.saveFiles, std::vector<std::string>{}) << "the editor opens a game to write it: nothing is left";
    EXPECT_EQ(topLevelMaps(*editor.Api()), mapsIn(expected));
    EXPECT_EQ(noted(), recordLeft_);
  }
  void reloadInTheEditor(const Files& expected) {
    SCOPED_TRACE("the editor reloads it");
    const fs::path start = dir_ / "Reload";
    copyGame(pristine(), start / "Game");
    test::GameFolderGlobals globals(start);
    TZEGameSession editor;
    ASSERT_TRUE(editor.Open("Game\\").opened);
    copyGame(work(), start / "Game");
    ASSERT_EQ(editor.Reload(), std::nullopt);
    EXPECT_TRUE(stateOf(start / "Game").files == expected) << "the reloaded game is half saved";
    EXPECT_EQ(topLevelMaps(*editor.Api()), mapsIn(expected));
    EXPECT_EQ(noted(), recordLeft_);
  }
  void makeAGameFromIt(const Files& expected) {
    SCOPED_TRACE("a new game is made from it as the template");
    const fs::path start = dir_ / "Factory";
    fs::remove_all(start);
    copyGame(work(), start / "Default");
    test::GameFolderGlobals globals(start);
    ASSERT_TRUE(TZelvoGameFactory().CreateGame("Made"));
    EXPECT_TRUE(stateOf(start / "Default").files == expected) << "the template is half saved";
    const GameState made = stateOf(start / "Made");
    EXPECT_EQ(made.saveFiles, std::vector<std::string>{});
    for (const char* file : {"Maps/tree.map", "Maps/MapChip.dat", "Data/Chara.Dat", "Data/Capa.txt"})
      EXPECT_BYTES_EQ(made.files.at(file), expected.at(file));
    EXPECT_EQ(noted(), recordLeft_);
  }
  void playIt(const Files& expected) {
    SCOPED_TRACE("the player plays it");
    const fs::path start = dir_ / "Player";
    fs::remove_all(start);
    copyGame(work(), start / "Game");
    test::GameFolderGlobals globals(start);
    THeadlessPlayer player;
    ASSERT_TRUE(player.Start(start)) << player.Form().Failure();
    EXPECT_TRUE(stateOf(start / "Game").files == expected) << "the player's game is half saved";
    EXPECT_EQ(topLevelMaps(*player.Form().ControlAPI()), mapsIn(expected));
    EXPECT_EQ(noted(), recordLeft_);
  }
  void resaveIt(const Files& expected) {
    SCOPED_TRACE("the resave copies it");
    const fs::path start = dir_ / "Resave";
    fs::remove_all(start);
    copyGame(work(), start / "Game");
    tools::resaveGame(start / "Game", start / "Out");
    EXPECT_TRUE(stateOf(start / "Game").files == expected) << "the resave's source is half saved";
    const GameState out = stateOf(start / "Out");
    EXPECT_TRUE(out.files == expected) << "the resave's copy is half saved";
    EXPECT_EQ(out.saveFiles, std::vector<std::string>{}) << "what a save left is copied";
    EXPECT_EQ(noted(), recordLeft_);
  }

  test::TempDir dir_;
  test::GameFolderGlobals globals_{dir_ / "Work"};
  test::RecordedWarnings warnings_;
  TZEGameSession session_;
  Files old_, new_;
  int32_t oldMaps_ = 0;
  std::vector<FileStep> steps_;
  size_t record_ = 0;
  bool recordLeft_ = false;
};

const char* nameOf(FileStep step) {
  switch (step) {
    case FileStep::Write: return "a temporary file's write";
    case FileStep::Rename: return "a rename";
    case FileStep::SyncFolder: return "a folder's sync";
    case FileStep::WriteRecord: return "the record's write";
    case FileStep::RemoveRecord: return "the record's removal";
  }
  return "?";
}

// Killed before the record is written, the save has replaced nothing; killed at any later step,
// its record has every opener finish it.
TEST_F(SaveCutShort, AtEachStepLeavesAGameEveryProgramOpensWhollyOldOrWhollyNew) {
  std::vector<size_t> cuts{0, record_ - 1};
  for (size_t i = record_; i < steps_.size(); ++i) cuts.push_back(i);
  ASSERT_GE(std::count(steps_.begin(), steps_.end(), FileStep::Rename), 20) << "the save renames every file it writes";
  for (size_t cut : cuts) {
    SCOPED_TRACE("killed at step " + std::to_string(cut) + ", " + nameOf(steps_[cut]));
    restore();
    ASSERT_EQ(test::runKilledAtStep(save(), cut), test::ChildEnd::Killed);
    const Files& expected = expectedAfterOpening();
    EXPECT_EQ(&expected, cut <= record_ ? &old_ : &new_);
    EXPECT_EQ(recordLeft_, cut > record_);
    openWithEveryProgram(expected, cut == record_ || cut == record_ + 1 || cut + 1 == steps_.size());
  }
}

// Killed from outside, the child going on meanwhile: wherever the kill lands, the game is whole.
TEST_F(SaveCutShort, KilledFromOutsideAtAMomentOfItsOwnLeavesAWholeGame) {
  const size_t renames = size_t(std::find(steps_.begin(), steps_.end(), FileStep::Rename) - steps_.begin());
  for (size_t after : {record_ - 1, renames + 5, steps_.size() - 2}) {
    SCOPED_TRACE("killed soon after step " + std::to_string(after));
    restore();
    test::ChildEnd end = test::ChildEnd::Failed;
    EXPECT_GT(test::runKilledSoonAfterStep(save(), after, end), after);
    ASSERT_NE(end, test::ChildEnd::Failed);
    openWithEveryProgram(expectedAfterOpening());
  }
}

// A save that is still running holds its record: no program finishes it under the save, or reads
// the game meanwhile; once the save is done, the game opens as saved, with nothing to finish.
TEST_F(SaveCutShort, ASaveStillRunningIsNotFinishedUnderIt) {
  SetUnfinishedSaveWait(std::chrono::milliseconds(50));
  const size_t firstRename = size_t(std::find(steps_.begin(), steps_.end(), FileStep::Rename) - steps_.begin());
  test::PausedChild saving(save(), firstRename);
  ASSERT_TRUE(saving.Reached());
  const GameState during = stateOf(work());
  {
    TZEGameSession editor;
    const TZEGameSession::OpenResult opened = editor.Open("Game\\");
    EXPECT_FALSE(opened.opened);
    EXPECT_NE(opened.error.find("another program is saving this game"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(work().string()), std::string::npos) << opened.error;
  }
  {
    test::GameFolderGlobals globals(dir_ / "Work");
    THeadlessPlayer player;
    EXPECT_FALSE(player.Start(dir_ / "Work"));
    EXPECT_NE(player.Form().Failure().find("another program is saving this game"), std::string::npos)
        << player.Form().Failure();
  }
  EXPECT_THROW(tools::resaveGame(work(), dir_ / "Out"), EFileError);
  const GameState still = stateOf(work());
  EXPECT_TRUE(still.files == old_);
  EXPECT_EQ(still.saveFiles, during.saveFiles) << "the running save's files were touched";
  ASSERT_EQ(saving.Resume(), test::ChildEnd::Finished);
  TZEGameSession editor;
  ASSERT_TRUE(editor.Open("Game\\").opened);
  const GameState after = stateOf(work());
  EXPECT_TRUE(after.files == new_);
  EXPECT_EQ(after.saveFiles, std::vector<std::string>{});
  EXPECT_FALSE(noted());
}

// The player may not be able to write the game: it then refuses it, naming the folder, rather than
// play half of it; once it can write, it finishes the save and plays the game as saved.
TEST_F(SaveCutShort, APlayerThatCannotFinishTheSaveRefusesTheGame) {
  const size_t midRename = record_ + 10;
  ASSERT_EQ(steps_[midRename], FileStep::Rename);
  ASSERT_EQ(test::runKilledAtStep(save(), midRename), test::ChildEnd::Killed);
  const fs::path start = dir_ / "Work";
  const GameState cut = stateOf(work());
  for (const char* folder : {"Data", "Maps"})
    fs::permissions(work() / folder, fs::perms::owner_read | fs::perms::owner_exec);
  {
    test::ReadPermissionsHold hold;
    THeadlessPlayer player;
    EXPECT_FALSE(player.Start(start));
    EXPECT_NE(player.Form().Failure().find(work().string()), std::string::npos) << player.Form().Failure();
    EXPECT_NE(player.Form().Failure().find("cut off"), std::string::npos) << player.Form().Failure();
  }
  for (const char* folder : {"Data", "Maps"}) fs::permissions(work() / folder, fs::perms::owner_all);
  const GameState refused = stateOf(work());
  EXPECT_TRUE(refused.files == cut.files);
  EXPECT_EQ(refused.saveFiles, cut.saveFiles);
  THeadlessPlayer player;
  ASSERT_TRUE(player.Start(start)) << player.Form().Failure();
  EXPECT_TRUE(stateOf(work()).files == new_);
  EXPECT_TRUE(noted());
}

}  // namespace
}  // namespace zelvo
