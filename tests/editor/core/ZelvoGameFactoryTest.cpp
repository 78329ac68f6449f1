/*
 * Checks that TZelvoGameFactory::CreateGame builds a new game folder beside the Default template:
 * a full copy of its data, or a bare game when there is no template, with nothing made when the
 * name is refused or a step fails. SetUp points the base directory at a fresh temporary folder and
 * TearDown puts back the three globals it saved; both clear GamePath's cache so no path resolved
 * against the other base is reused. Most tests write the template, snapshot the tree as relative
 * path to bytes, create a game and compare snapshots. FileFaults records folder syncs and makes a
 * chosen one fail, for the durability tests.
 */
#include "editor/core/ZelvoGameFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "editor/core/ZEGameFolderLayout.h"
#include "editor/core/ZEGameSession.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/Cp932.h"
#include "platform/core/GamePath.h"
#include "platform/core/SaveSideNames.h"
#include "support/CutSaves.h"
#include "support/FileFaults.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"

namespace fs = std::filesystem;

namespace zelvo {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Every file and folder below root, with the files' bytes.
Snapshot snapshot(const fs::path& root) {
  Snapshot out;
  // A missing root gives an empty snapshot instead of letting the directory iterator throw, so a
  // game that was never made compares as empty.
  if (!fs::exists(root)) return out;
  // Keys are generic relative paths and folders get a trailing slash with no bytes, so empty
  // folders show up too: root/Maps/tree.map gives "Maps/tree.map" and root/Maps gives "Maps/".
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (entry.is_directory()) {
      out[rel + "/"] = "";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      out[rel] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return out;
}

// Keeps the entries whose key starts with prefix; rfind(prefix, 0) == 0 is a starts-with test.
// With "Data/" the folder entry "Data/" and everything below it are kept, but "DataX/a" is not.
Snapshot under(const Snapshot& all, const std::string& prefix) {
  Snapshot out;
  for (const auto& [path, bytes] : all)
    if (path.rfind(prefix, 0) == 0) out[path] = bytes;
  return out;
}

class GameFactoryTest : public ::testing::Test {
 protected:
  // GameFolder is set to a known value so the tests can check that creating a game leaves the open
  // game's folder as it was.
  void SetUp() override {
    savedBase_ = GameBaseDirNative();
    savedBaseText_ = GameBaseDir;
    savedFolder_ = GameFolder;
    SetGameBaseDirNative(base.path());
    GameFolder = "Game\\";
    GamePath::clearCache();
  }
  void TearDown() override {
    SetGameBaseDirNative(savedBase_);
    GameBaseDir = savedBaseText_;
    GameFolder = savedFolder_;
    GamePath::clearCache();
  }
  void writeTemplate() {
    // The cache is cleared again because the template folder exists only from here on.
    tools::writeDefaultGame(base / "Default");
    GamePath::clearCache();
  }

  test::TempDir base;
  TZelvoGameFactory factory;

 private:
  fs::path savedBase_;
  std::string savedBaseText_, savedFolder_;
};

TEST_F(GameFactoryTest, NewGameIsACompleteCopyOfTheTemplatesData) {
  writeTemplate();
  const Snapshot before = snapshot(base.path());
  ASSERT_TRUE(factory.CreateGame("Quest"));
  // Making a game must not switch the open game.
  EXPECT_EQ(GameFolder, "Game\\");

  const Snapshot made = snapshot(base / "Quest");
  for (const std::string& sub : TZEGameFolderLayout::SubFolders()) EXPECT_TRUE(made.count(sub + "/")) << sub;
  const Snapshot source = snapshot(base / "Default");
  EXPECT_EQ(under(made, "Data/"), under(source, "Data/"));
  EXPECT_EQ(under(made, "Maps/"), under(source, "Maps/"));  // the per-map files too
  // The folder entry "Maps/" plus more than two files keeps a near-empty copy of a near-empty
  // template from passing.
  EXPECT_GT(under(made, "Maps/").size(), 3u);
  EXPECT_EQ(under(made, "Graphics/"), under(source, "Graphics/"));  // every material keeps its picture
  EXPECT_GT(under(made, "Graphics/").size(), 3u);
  EXPECT_FALSE(made.count("Readme.txt"));

  // The template is untouched and nothing else appeared beside the new game.
  Snapshot after = snapshot(base.path());
  EXPECT_EQ(under(after, "Default/"), under(before, "Default/"));
  // Any hidden working folder or stray file left in the base would fail here.
  for (const auto& [path, bytes] : after) EXPECT_TRUE(path.rfind("Default/", 0) == 0 || path.rfind("Quest/", 0) == 0) << path;
}

TEST_F(GameFactoryTest, TakenNamesAreRefusedAndLeftAlone) {
  writeTemplate();
  fs::create_directory(base / "Old");
  std::ofstream(base / "Old" / "keep.txt") << "mine";
  std::ofstream(base / "plain") << "file";
  const Snapshot before = snapshot(base.path());
  // "old" and "DEFAULT" differ from existing folders only in case and are still taken; "plain" is
  // taken by a file, not a folder.
  for (const char* name : {"Old", "old", "DEFAULT", "Default", "plain"}) EXPECT_FALSE(factory.CreateGame(name)) << name;
  EXPECT_EQ(snapshot(base.path()), before);
}

TEST_F(GameFactoryTest, NamesNoFolderCanHoldAreRefused) {
  writeTemplate();
  const Snapshot before = snapshot(base.path());
  // Refused: empty and dot names, separators, characters a folder name cannot hold, a control
  // byte, a leading or trailing space, a trailing dot and the editor's own folder names.
  for (const std::string name : {"", ".", "..", "a\\b", "a/b", "a:b", "a?", "a*", "a<b", "bad\x01", "\x81", "x\\", " lead",
                                 "trail ", "dot.", "MapEditor", "skin", "CVS", "manual", "editor", "Editor",
                                 "ZEEventEditor"})
    EXPECT_FALSE(factory.CreateGame(name)) << name;
  EXPECT_EQ(snapshot(base.path()), before);
  // IsValidGameName works on CP932 bytes, so the UTF-8 literal is converted first.
  EXPECT_TRUE(TZelvoGameFactory::IsValidGameName(Cp932::fromUtf8("表示テスト")));  // trail byte 0x5C inside
  // "Skins" passes while "skin" is refused, so reserved names are matched whole, not as prefixes.
  for (const char* name : {"a.b", "in side", "Skins"}) EXPECT_TRUE(TZelvoGameFactory::IsValidGameName(name)) << name;
}

// One rule decides both: every game made is in the list, and a name the list would leave out (the
// editor's own folders in any case, dot-folders) is refused with nothing made.
TEST_F(GameFactoryTest, EveryGameMadeIsListedAndANameTheListLeavesOutIsRefused) {
  writeTemplate();
  // CreateGame gets CP932 bytes, while WhyNotListed and ListGames work with the UTF-8 name that
  // ends up on disk.
  for (const char* name : {"Quest", "a.b", "in side", "Skins", "Manuals", "表示テスト"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(factory.CreateGame(Cp932::fromUtf8(name)));
    EXPECT_FALSE(TZEGameFolderLayout::WhyNotListed(name));
    const std::vector<std::string> listed = TZEGameSession::ListGames(base.path());
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
  }
  const Snapshot before = snapshot(base.path());
  // Case variants of the reserved names and dot-folders; each one is refused by the factory,
  // explained by WhyNotListed and, when made by hand, left out of ListGames.
  for (const char* name : {"Manual", "Cvs", "SKIN", "Skin", "EDITOR", "mapEditor", "ZEEVENTEDITOR", ".mine", ".git"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TZelvoGameFactory::IsValidGameName(name));
    EXPECT_FALSE(factory.CreateGame(name));
    const std::optional<std::string> why = TZEGameFolderLayout::WhyNotListed(name);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(name), std::string::npos) << *why;
    fs::create_directory(base / name);
    const std::vector<std::string> listed = TZEGameSession::ListGames(base.path());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), name), listed.end()) << "the list leaves it out too";
    // The hand-made folder is removed so the snapshot compared below matches.
    fs::remove(base / name);
  }
  EXPECT_EQ(snapshot(base.path()), before);
}

TEST_F(GameFactoryTest, PicturesAreCopiedAsPlainFilesNeverThroughLinks) {
  writeTemplate();
  const fs::path graphics = base / "Default" / "Graphics";
  fs::create_directory(graphics / "Sub");
  std::ofstream(graphics / "Sub" / "inner.bmp") << "inner";
  std::ofstream(base / "secret.txt") << "outside";
  // A link to a file outside the template, and a folder link back to the base that a copy
  // following links would descend into again and again.
  fs::create_symlink(base / "secret.txt", graphics / "link.bmp");
  fs::create_directory_symlink(base.path(), graphics / "up");
  ASSERT_TRUE(factory.CreateGame("Linked"));
  const fs::path made = base / "Linked" / "Graphics";
  // symlink_status looks at the entry itself, so a copied link counts as present even when it
  // dangles.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made / "Sub" / "inner.bmp")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(made / "link.bmp")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(made / "up")));
}

// What a save cut off in the template left beside its pictures is no picture of the new game, and
// the template keeps it: game creation only reads the template.
TEST_F(GameFactoryTest, WhatACutOffSaveLeftInTheTemplateIsNotCopied) {
  writeTemplate();
  const fs::path graphics = base / "Default" / "Graphics";
  const pid_t ended = test::endedProcess();
  fs::create_directory(graphics / "Sub");
  const std::vector<std::string> left{SaveSideName("Hero.bmp", SideKind::Temporary, ended, 0),
                                      "Sub/" + SaveSideName("Hero.bmp", SideKind::KeptOld, ended, 1)};
  for (const std::string& name : left) std::ofstream(graphics / name) << "left";
  std::ofstream(graphics / "Sub" / "inner.bmp") << "inner";
  ASSERT_TRUE(factory.CreateGame("Quest"));
  const Snapshot made = under(snapshot(base / "Quest"), "Graphics/");
  Snapshot expected = under(snapshot(base / "Default"), "Graphics/");
  for (const std::string& name : left) {
    // erase returns how many keys it removed, so 1 proves the template still holds each leftover
    // file.
    EXPECT_EQ(expected.erase("Graphics/" + name), 1u) << "the template keeps " << name;
  }
  EXPECT_EQ(made, expected);
}

TEST_F(GameFactoryTest, AFailedPictureCopyLeavesNoHalfMadeGame) {
  writeTemplate();
  const fs::path locked = base / "Default" / "Graphics" / "locked.bmp";
  std::ofstream(locked) << "no";
  test::makeUnreadable(locked);
  {
    test::ReadPermissionsHold hold;
    // The test means something only if the read really fails, which some users with wider file
    // rights would not see.
    ASSERT_FALSE(std::ifstream(locked).good()) << "the picture can still be read";
    EXPECT_FALSE(factory.CreateGame("Half"));
  }
  // Permissions are given back so the template can be read and removed again after the test.
  fs::permissions(locked, fs::perms::owner_all);
  // Only the template may be left: no "Half" folder and no hidden working folder.
  for (const auto& entry : fs::directory_iterator(base.path()))
    EXPECT_EQ(entry.path().filename(), "Default") << "nothing is left beside the template";
}

TEST_F(GameFactoryTest, JapaneseNamesBecomeUtf8Folders) {
  writeTemplate();
  // The CP932 name is stored on disk as a UTF-8 folder name.
  ASSERT_TRUE(factory.CreateGame(Cp932::fromUtf8("ソード物語")));
  EXPECT_TRUE(fs::is_directory(base / "ソード物語" / "Data"));
  EXPECT_TRUE(fs::exists(base / "ソード物語" / "Maps" / "tree.map"));
}

TEST_F(GameFactoryTest, UnreadableTemplateLeavesNoHalfMadeGame) {
  writeTemplate();
  {
    std::ofstream chara(base / "Default" / "Data" / "Chara.Dat", std::ios::binary | std::ios::trunc);
    // The template's Chara.Dat is overwritten with bytes that cannot be loaded; creation reads the
    // template's data and not just its bytes, so it fails.
    chara << "\x05\x00\x00\x00junk";
  }
  const Snapshot before = snapshot(base.path());
  EXPECT_FALSE(factory.CreateGame("Broken"));
  EXPECT_EQ(snapshot(base.path()), before);
  // A failed creation also leaves the open game alone.
  EXPECT_EQ(GameFolder, "Game\\");
}

TEST_F(GameFactoryTest, MissingTemplateGivesAnEmptyGameWithEveryFolder) {
  ASSERT_TRUE(factory.CreateGame("Empty"));
  const Snapshot made = snapshot(base / "Empty");
  for (const std::string& sub : TZEGameFolderLayout::SubFolders()) EXPECT_TRUE(made.count(sub + "/")) << sub;
  // Even with no template, the new game gets its tree.map.
  EXPECT_TRUE(made.count("Maps/tree.map"));
  // The missing template is not created along the way.
  EXPECT_FALSE(fs::exists(base / "Default"));
}

TEST_F(GameFactoryTest, TheOpenGameStaysTheOneThatIsSaved) {
  writeTemplate();
  GameFolder = "Default\\";
  ASSERT_TRUE(factory.CreateGame("Second"));
  EXPECT_EQ(GameFolder, "Default\\");
  ASSERT_TRUE(factory.CreateGame("Third"));
  // Two games made one after the other are identical, so the first creation leaves nothing behind
  // that shapes the second.
  EXPECT_EQ(snapshot(base / "Second"), snapshot(base / "Third"));
}

TEST(GameFolderLayoutTest, FolderViewRows) {
  // The first row shows the game folder itself and cannot be edited; the other five name its
  // subfolders. Labels are CP932 and are compared as UTF-8.
  const std::vector<TZEFolderRow> rows = TZEGameFolderLayout::ViewRows("Quest\\");
  const std::vector<std::tuple<std::string, std::string, bool>> expected{
      {"ゲームフォルダ", "Quest\\", false}, {"マップフォルダ", "Maps\\", true},
      {"画像フォルダ", "Graphics\\", true}, {"音楽フォルダ", "Sounds\\", true},
      {"データフォルダ", "Data\\", true},   {"プラグインフォルダ", "Plugins\\", true}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Cp932::toUtf8(rows[i].label), std::get<0>(expected[i]));
    EXPECT_EQ(rows[i].field, std::get<1>(expected[i]));
    EXPECT_EQ(rows[i].editable, std::get<2>(expected[i]));
  }
}

// A folder of the new game named as the creation made it: the hidden folder it was put together
// in stands for the game.
fs::path asMade(const fs::path& base, const fs::path& synced, const std::string& name) {
  // Maps a synced path to the one it has after the hidden build folder is renamed: when the first
  // component starts with ".~Quest.new", it becomes "Quest", so base/.~Quest.newX/Graphics gives
  // base/Quest/Graphics.
  const fs::path rel = synced.lexically_relative(base);
  // The base itself gives "." and comes back unchanged, which keeps the final sync of the base
  // comparable.
  if (rel.empty() || rel == ".") return synced;
  fs::path out = base;
  for (auto it = rel.begin(); it != rel.end(); ++it)
    out /= it == rel.begin() && it->string().rfind(".~" + name + ".new", 0) == 0 ? fs::path(name) : *it;
  return out;
}

// Every folder of a new game lasts: the folder above each is synced, the start folder last,
// once the game stands under its name.
TEST_F(GameFactoryTest, EveryFolderOfANewGameLasts) {
  writeTemplate();
  // A deeper nesting, so syncs are checked below the first level too.
  fs::create_directories(base / "Default" / "Graphics" / "Sub" / "Deep");
  std::ofstream(base / "Default" / "Graphics" / "Sub" / "Deep" / "x.bmp") << "BM";
  FileFaults::reset();
  ASSERT_TRUE(factory.CreateGame("Quest"));
  std::vector<fs::path> synced;
  for (const fs::path& folder : FileFaults::syncedFolders()) synced.push_back(asMade(base.path(), folder, "Quest"));
  ASSERT_FALSE(synced.empty());
  EXPECT_EQ(synced.back(), base.path()) << "the start folder, after the game took its name";
  std::vector<fs::path> folders{base / "Quest"};
  for (const auto& entry : fs::recursive_directory_iterator(base / "Quest"))
    if (entry.is_directory()) folders.push_back(entry.path());
  // More than eight folders, so the nested ones are part of the check.
  EXPECT_GT(folders.size(), 8u);
  for (const fs::path& folder : folders)
    EXPECT_NE(std::find(synced.begin(), synced.end(), folder.parent_path()), synced.end()) << folder;
  FileFaults::reset();
}

// Any folder sync of the creation that fails, the last one too, fails it, and nothing of the new
// game is left.
TEST_F(GameFactoryTest, AFolderSyncThatFailsLeavesNoGame) {
  writeTemplate();
  const Snapshot before = snapshot(base.path());
  int failing = 1;
  // Fails sync number 1, then 2 and so on, until creation succeeds, which means the number is past
  // the last sync; each failed run must leave the base exactly as it was.
  for (;; ++failing) {
    FileFaults::failSyncNumber(failing);
    if (factory.CreateGame("Quest")) break;
    ASSERT_EQ(snapshot(base.path()), before) << failing;
  }
  // Clears the injected failure so later syncs and tests run normally.
  FileFaults::reset();
  // Success on the fifth try or later shows at least four syncs were made to fail and each one
  // stopped the creation.
  EXPECT_GT(failing, 4) << "the folders made and the files' folders were all tried";
  const Snapshot made = snapshot(base / "Quest");
  for (const std::string& sub : TZEGameFolderLayout::SubFolders()) EXPECT_TRUE(made.count(sub + "/")) << sub;
  EXPECT_EQ(under(made, "Graphics/"), under(snapshot(base / "Default"), "Graphics/"));
}

}  // namespace
}  // namespace zelvo
