// Folders a save makes: each one's parent synced, nothing made above the folder the save was
// meant to write into.

#include "platform/core/DurableFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

class DurableFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileFaults::reset();
    fs::create_directory(root());
  }
  void TearDown() override { FileFaults::reset(); }
  fs::path root() const { return dir_ / "Game"; }
  test::TempDir dir_;
};

TEST_F(DurableFoldersTest, EveryFolderMadeHasItsParentSyncedOnce) {
  fs::create_directory(root() / "Etc");
  DurableFolders folders(root());
  folders.Make(root() / "Etc" / "a" / "b");
  folders.Make(root() / "Graphics" / "sub" / "deep");
  folders.Make(root() / "Graphics" / "sub" / "other/");
  EXPECT_EQ(FileFaults::syncedFolders(), Paths{}) << "nothing is synced before it is asked for";
  folders.Sync();
  EXPECT_EQ(FileFaults::syncedFolders(),
            (Paths{root() / "Etc", root() / "Etc" / "a", root(), root() / "Graphics", root() / "Graphics" / "sub"}));
  const Paths made{root() / "Etc" / "a",      root() / "Etc" / "a" / "b",
                   root() / "Graphics",       root() / "Graphics" / "sub",
                   root() / "Graphics" / "sub" / "deep", root() / "Graphics" / "sub" / "other"};
  EXPECT_EQ(folders.Made(), made);
  for (const fs::path& folder : made) EXPECT_TRUE(fs::is_directory(folder)) << folder;
  folders.Sync();
  EXPECT_EQ(FileFaults::syncedFolders().size(), 5u) << "a folder once synced is not synced again";
}

TEST_F(DurableFoldersTest, FoldersAlreadyThereAreKeptAndAskForNoSync) {
  fs::create_directories(root() / "Etc" / "deep");
  test::writeFile(root() / "Etc" / "deep" / "kept.txt", test::Bytes().text("kept"));
  fs::create_directory(dir_ / "Elsewhere");
  fs::create_directory_symlink(dir_ / "Elsewhere", root() / "Linked");
  DurableFolders folders(root());
  for (const fs::path& folder : {root(), root() / "Etc" / "deep", root() / "Linked", root() / "Linked" / "."}) folders.Make(folder);
  folders.Sync();
  EXPECT_EQ(folders.Made(), Paths{});
  EXPECT_EQ(FileFaults::syncedFolders(), Paths{});
  EXPECT_TRUE(fs::is_symlink(root() / "Linked"));
  EXPECT_EQ(test::readFile(root() / "Etc" / "deep" / "kept.txt").size(), 4u);
}

// The folder a save was meant to write into, moved away or deleted, is not made anew: the
// error names it, and nothing stands at its path afterwards.
TEST_F(DurableFoldersTest, ARootThatIsNotThereIsNeverMadeAnew) {
  struct Case {
    const char* what;
    void (*gone)(const fs::path& root);
  };
  const Case cases[] = {
      {"moved", [](const fs::path& r) { fs::rename(r, r.parent_path() / "Moved"); }},
      {"deleted", [](const fs::path& r) { fs::remove_all(r); }},
      {"a file in its place", [](const fs::path& r) {
         fs::remove_all(r);
         test::writeFile(r, test::Bytes().text("file"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root());
    fs::remove_all(dir_ / "Moved");
    fs::create_directory(root());
    DurableFolders folders(root());
    c.gone(root());
    const fs::file_type stood = fs::symlink_status(root()).type();
    try {
      folders.Make(root() / "Data");
      ADD_FAILURE() << "made";
    } catch (const EFolderMissing& e) {
      EXPECT_EQ(e.path(), root().string());
      EXPECT_NE(std::string(e.what()).find("'" + root().string() + "'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::symlink_status(root()).type(), stood);
    EXPECT_EQ(folders.Made(), Paths{});
    folders.Sync();
    EXPECT_EQ(FileFaults::syncedFolders(), Paths{});
  }
}

// A root that goes away after its first folder was made is not made anew either.
TEST_F(DurableFoldersTest, ARootThatGoesAwayBetweenTwoFoldersIsNotMadeAnew) {
  DurableFolders folders(root());
  folders.Make(root() / "Data");
  fs::rename(root(), dir_ / "Moved");
  EXPECT_THROW(folders.Make(root() / "Maps"), EFolderMissing);
  EXPECT_FALSE(fs::exists(fs::symlink_status(root())));
}

TEST_F(DurableFoldersTest, SomethingElseWhereAFolderBelongsFailsTheMake) {
  test::writeFile(root() / "Data", test::Bytes().text("file"));
  fs::create_symlink(root() / "nowhere", root() / "Maps");
  for (const char* name : {"Data", "Maps"}) {
    SCOPED_TRACE(name);
    DurableFolders folders(root());
    try {
      folders.Make(root() / name / "inner");
      ADD_FAILURE() << "made";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.path(), (root() / name).string());
    }
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root() / "Data")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root() / "Maps")));
  EXPECT_FALSE(fs::exists(root() / "nowhere"));
}

TEST_F(DurableFoldersTest, AFolderOutsideTheRootIsRefused) {
  DurableFolders folders(root());
  for (const fs::path& outside : {dir_ / "Other", root() / ".." / "Other", fs::path("Relative")}) {
    SCOPED_TRACE(outside.string());
    EXPECT_THROW(folders.Make(outside), EFileError);
  }
  EXPECT_FALSE(fs::exists(dir_ / "Other"));
  EXPECT_EQ(folders.Made(), Paths{});
}

// As a commit's folder sync does: the folder that cannot be synced is named, and the error says
// what is at stake.
TEST_F(DurableFoldersTest, AFolderThatCannotBeSyncedFailsLoudly) {
  DurableFolders folders(root());
  folders.Make(root() / "a" / "b");
  FileFaults::failSyncNumber(2);
  try {
    folders.Sync();
    ADD_FAILURE() << "synced";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.path(), (root() / "a").string());
    EXPECT_NE(std::string(e.what()).find("power loss"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FileFaults::syncedFolders(), (Paths{root(), root() / "a"}));
}

// Past the number a commit syncs one by one, every folder still gets its turn at the hook, each
// once, however many folders were made in it.
TEST_F(DurableFoldersTest, ManyFoldersHaveEachParentSyncedOnce) {
  DurableFolders folders(root());
  Paths expected{root(), root() / "Many"};
  for (int i = 0; i < 70; ++i) {
    const fs::path folder = root() / "Many" / ("f" + std::to_string(i));
    folders.Make(folder / "x");
    folders.Make(folder / "y");
    expected.push_back(folder);
  }
  folders.Sync();
  EXPECT_EQ(FileFaults::syncedFolders(), expected);
  EXPECT_EQ(folders.Made().size(), 211u);
}

// A link or a folder renamed into place is a new entry of its folder too.
TEST_F(DurableFoldersTest, OtherNewEntriesAreSyncedWithTheFolders) {
  DurableFolders folders(root());
  folders.MadeEntryIn(root());
  folders.Make(root() / "Etc");
  folders.MadeEntryIn(root() / "Etc/");
  folders.MadeEntryIn(root() / "Etc");
  folders.Sync();
  EXPECT_EQ(FileFaults::syncedFolders(), (Paths{root(), root() / "Etc"}));
}

TEST_F(DurableFoldersTest, OneFolderMadeAndSyncedAtOnce) {
  MakeFolderDurably(root(), root() / "Editor");
  EXPECT_TRUE(fs::is_directory(root() / "Editor"));
  EXPECT_EQ(FileFaults::syncedFolders(), Paths{root()});
  fs::remove_all(root());
  EXPECT_THROW(MakeFolderDurably(root(), root() / "Editor"), EFolderMissing);
  EXPECT_FALSE(fs::exists(root()));
}

}  // namespace
}  // namespace zelvo
