// Synchronising a material folder with a real directory.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "model/ZelvoMaterialModel.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/core/SaveSideNames.h"
#include "support/Bytes.h"
#include "support/OddEntries.h"
#include "support/RecordedWarnings.h"
#include "support/TempDir.h"
#include "support/TestGameData.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary tree with an empty "Game/Graphics" folder and syncs the image
// materials package against it; stored material paths are relative to the game root, as in
// "Graphics\\a.bmp".
class MaterialSync : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "Game" / "Graphics");
    // Built as the editor builds them: the game folder with "\" separators; the root is given in
    // other letter cases than the disk to show that its removal ignores case.
    root = Cp932::fromUtf8(dir.path().string()) + "\\Game\\";
    // graphics is the folder that is listed, and the root is the prefix that is cut from every
    // disk path to make a material path.
    graphics = root + "Graphics\\";
    rootOtherCase = Cp932::fromUtf8(dir.path().string()) + "\\GAME\\";
  }
  fs::path disk(const std::string& relative) const { return dir.path() / "Game" / "Graphics" / relative; }
  void file(const std::string& relative) const { test::writeFile(disk(relative), {'B', 'M'}); }

  // Passes rootOtherCase rather than root, so every sync here also checks that the root is matched
  // without regard to case. Added and missing are totals, so callers reset them before each run.
  bool sync(int32_t& added, int32_t& missing, int32_t kind = MaterialKind::Picture) {
    return images->SyncWithFolder(graphics, rootOtherCase, &api, kind, added, missing);
  }
  std::shared_ptr<IZelvoMaterialModel> child(const std::string& path) const {
    return childOf(*images, path);
  }
  // Searches only the direct children of p, by exact path, and returns nullptr when none matches;
  // callers go through a nested package to reach deeper items.
  static std::shared_ptr<IZelvoMaterialModel> childOf(const IZelvoMaterialPackage& p, const std::string& path) {
    for (int32_t i = 0; i < p.GetCount(); ++i)
      if (p.GetItem(i)->GetPath() == path) return p.GetItem(i);
    return nullptr;
  }

  test::TempDir dir;
  std::string root, graphics, rootOtherCase;
  test::TestGameData api;
  // This line relies on member order: api is declared before images, so it is constructed first
  // and can make the package here.
  std::shared_ptr<IZelvoMaterialPackage> images = api.AddImageMaterials();
};

TEST_F(MaterialSync, NewFilesAndFoldersAreAddedAndCVSIsIgnored) {
  file("a.bmp");
  fs::create_directory(disk("CVS"));
  file("CVS/Entries");
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  // Only a.bmp counts: the CVS folder and its Entries file are neither added nor counted.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(missing, 0);
  ASSERT_EQ(images->GetCount(), 1);
  auto a = images->GetItem(0);
  EXPECT_STREQ(a->GetName(), "a");
  EXPECT_STREQ(a->GetPath(), "Graphics\\a.bmp");
  EXPECT_EQ(a->GetKind(), MaterialKind::Picture);
  EXPECT_TRUE(a->GetNewFlag());
  EXPECT_FALSE(a->GetMissingFlag());
  EXPECT_GT(a->GetID(), 0);  // drawn from the game's counter by the factory

  fs::create_directory(disk("Chara"));
  file("Chara/hero.bmp");
  file("Chara/hero.tmp.bmp");
  added = missing = 0;
  EXPECT_TRUE(sync(added, missing, MaterialKind::Movie));
  // Three new items: the Chara folder, hero.bmp and hero.tmp.bmp. a.bmp is already known, so it is
  // not counted again. The Movie kind goes to the new items.
  EXPECT_EQ(added, 3);
  auto chara = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child("Graphics\\Chara"));
  ASSERT_NE(chara, nullptr);
  EXPECT_STREQ(chara->GetName(), "Chara");
  EXPECT_TRUE(chara->GetNewFlag());
  ASSERT_EQ(chara->GetCount(), 2);
  auto hero = childOf(*chara, "Graphics\\Chara\\hero.bmp");
  ASSERT_NE(hero, nullptr);
  EXPECT_STREQ(hero->GetName(), "hero");
  EXPECT_EQ(hero->GetKind(), MaterialKind::Movie);
  // Only the last extension is cut from the name, so "hero.tmp.bmp" becomes "hero.tmp".
  EXPECT_STREQ(childOf(*chara, "Graphics\\Chara\\hero.tmp.bmp")->GetName(), "hero.tmp");
}

TEST_F(MaterialSync, ASecondRunFindsNothingNew) {
  file("a.bmp");
  fs::create_directory(disk("Sub"));
  file("Sub/b.bmp");
  int32_t added = 0, missing = 0;
  sync(added, missing);
  // a.bmp, Sub and Sub\b.bmp make 3, yet only 2 items sit at the top level.
  EXPECT_EQ(added, 3);
  added = missing = 0;
  // False means that no counter became nonzero: nothing was added and nothing went missing.
  EXPECT_FALSE(sync(added, missing));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(images->GetCount(), 2);
  // The counters are totals: what came in counts in the result.
  added = 4;
  // With added preset to 4 and nothing found, added stays 4 and the result is still true. The
  // result follows the totals, not only this run's finds.
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 4);
}

TEST_F(MaterialSync, AMaterialWhoseFileWentKeepsItsPlaceAsMissing) {
  file("a.bmp");
  file("b.bmp");
  fs::create_directory(disk("Sub"));
  file("Sub/c.bmp");
  int32_t added = 0, missing = 0;
  sync(added, missing);
  std::vector<int32_t> before;
  for (int32_t i = 0; i < images->GetCount(); ++i) before.push_back(images->GetItem(i)->GetID());

  fs::remove(disk("a.bmp"));
  fs::remove(disk("Sub/c.bmp"));
  added = missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(missing, 2);  // one at the top, one in the sub-folder
  std::vector<int32_t> after;
  for (int32_t i = 0; i < images->GetCount(); ++i) after.push_back(images->GetItem(i)->GetID());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(child("Graphics\\a.bmp")->GetMissingFlag());
  EXPECT_FALSE(child("Graphics\\b.bmp")->GetMissingFlag());
  auto sub = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child("Graphics\\Sub"));
  EXPECT_TRUE(childOf(*sub, "Graphics\\Sub\\c.bmp")->GetMissingFlag());
}

TEST_F(MaterialSync, EveryChildNamingTheFileIsFound) {
  file("a.bmp");
  // Two materials naming the same file are both matched, so neither is marked missing.
  for (int32_t id : {10, 11}) {
    auto m = std::make_shared<TZelvoStyleModel>(id, MaterialKind::Picture);
    m->SetPath("Graphics\\a.bmp");
    images->Add(m);
  }
  auto wrongCase = std::make_shared<TZelvoStyleModel>(12, MaterialKind::Picture);
  wrongCase->SetPath("Graphics\\A.BMP");  // paths compare exactly
  images->Add(wrongCase);
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(missing, 1);
  EXPECT_FALSE(images->GetItem(0)->GetMissingFlag());
  EXPECT_FALSE(images->GetItem(1)->GetMissingFlag());
  EXPECT_TRUE(images->GetItem(2)->GetMissingFlag());
}

TEST_F(MaterialSync, APlainMaterialNamingADirectoryIsNotDescendedInto) {
  fs::create_directory(disk("Chara"));
  file("Chara/hero.bmp");
  auto plain = std::make_shared<TZelvoStyleModel>(10, MaterialKind::Picture);
  plain->SetPath("Graphics\\Chara");
  images->Add(plain);
  int32_t added = 0, missing = 0;
  // The directory exists, so the plain material is not missing. Because it is not a package,
  // Chara\hero.bmp is not added, and the run reports no change.
  EXPECT_FALSE(sync(added, missing));
  EXPECT_EQ(images->GetCount(), 1);
  EXPECT_FALSE(plain->GetMissingFlag());
}

TEST_F(MaterialSync, SymbolicLinkLoopsEnd) {
  fs::create_directory(disk("Sub"));
  file("Sub/b.bmp");
  // Sub\loop points back at Graphics itself. If the sync followed directory links, the walk would
  // never end.
  fs::create_directory_symlink(disk(""), disk("Sub/loop"));
  fs::create_directory_symlink(disk("Sub"), disk("toSub"));
  fs::create_symlink(disk("Sub/b.bmp"), disk("linked.bmp"));
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 3);  // Sub, Sub\b.bmp and the file link
  // A link to a directory is not added, while a link to a file is added as an ordinary material.
  EXPECT_EQ(child("Graphics\\toSub"), nullptr);
  EXPECT_NE(child("Graphics\\linked.bmp"), nullptr);
  auto sub = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child("Graphics\\Sub"));
  ASSERT_NE(sub, nullptr);
  // Sub keeps only b.bmp; its loop link is skipped like toSub.
  EXPECT_EQ(sub->GetCount(), 1);
}

TEST_F(MaterialSync, AnUnreadableDirectoryCountsItsChildrenAsMissing) {
  fs::create_directory(disk("Locked"));
  file("Locked/x.bmp");
  file("a.bmp");
  int32_t added = 0, missing = 0;
  sync(added, missing);
  ASSERT_EQ(added, 3);

  test::makeUnreadable(disk("Locked"));
  {
    test::ReadPermissionsHold hold;
    std::error_code ec;
    // Some environments can read a folder despite its permissions, so the test stops unless
    // listing really fails.
    fs::directory_iterator probe(disk("Locked"), ec);
    ASSERT_TRUE(ec) << "the folder can still be read";
    added = missing = 0;
    // Only Locked\x.bmp becomes missing. Locked itself is still on disk and keeps its place.
    EXPECT_TRUE(sync(added, missing));
  }
  // Read permission is restored before the checks below, so the tree can be walked and removed as
  // usual.
  fs::permissions(disk("Locked"), fs::perms::owner_all);
  EXPECT_EQ(missing, 1);
  EXPECT_FALSE(child("Graphics\\a.bmp")->GetMissingFlag());
}

TEST_F(MaterialSync, AnUnreadableFolderIsAllMissing) {
  // The same rule at the top: a folder that cannot be listed (here: one that is not there)
  // finds none of its children and does not abort.
  auto m = std::make_shared<TZelvoStyleModel>(10, MaterialKind::Picture);
  m->SetPath("Gone\\a.bmp");
  images->Add(m);
  int32_t added = 0, missing = 0;
  // The listed folder is absent; the root is given in its own case here. The sync still returns
  // normally and counts every child as missing.
  EXPECT_TRUE(images->SyncWithFolder(root + "Gone\\", root, &api, MaterialKind::Picture, added, missing));
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(m->GetMissingFlag());
}

TEST_F(MaterialSync, NamesFromDiskBecomeCP932) {
  // "表" ends in the byte 0x5C, which must not be taken for a separator.
  const std::string hyo = "\x95\x5C";
  const std::string e = "\x8A\x47";  // 絵
  file(Cp932::toUtf8(hyo) + ".bmp");
  fs::create_directory(disk(Cp932::toUtf8(e)));
  file(Cp932::toUtf8(e) + "/" + Cp932::toUtf8(hyo) + ".bmp");
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 3);
  auto top = child("Graphics\\" + hyo + ".bmp");
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->GetName(), hyo.c_str());
  auto folder = std::dynamic_pointer_cast<IZelvoMaterialPackage>(child("Graphics\\" + e));
  ASSERT_NE(folder, nullptr);
  EXPECT_NE(childOf(*folder, "Graphics\\" + e + "\\" + hyo + ".bmp"), nullptr);

  added = missing = 0;
  // Names that were converted on the way in match the stored paths again, so the second run finds
  // no change.
  EXPECT_FALSE(sync(added, missing));
}

// A link to nothing, round a loop or through more links than the system follows holds no
// picture: it is left out with a warning, never counted as a new material.
TEST_F(MaterialSync, ALinkThatLeadsNowhereIsNoMaterial) {
  const fs::path other = dir.path() / "Other";
  fs::create_directory(other);
  test::writeFile(other / "real.bmp", {'B', 'M'});
  fs::create_symlink(other / "real.bmp", disk("good.bmp"));
  // nowhere.bmp points at a file that was never made. loop.bmp and round below point at each
  // other.
  fs::create_symlink(other / "gone.bmp", disk("nowhere.bmp"));
  fs::create_symlink(other / "round", disk("loop.bmp"));
  fs::create_symlink(disk("loop.bmp"), other / "round");
  // chain.bmp and 40 more links: one more than the system follows.
  fs::create_symlink(other / "c1", disk("chain.bmp"));
  for (int k = 1; k < 40; ++k) fs::create_symlink(other / ("c" + std::to_string(k + 1)), other / ("c" + std::to_string(k)));
  fs::create_symlink(other / "real.bmp", other / "c40");
  test::RecordedWarnings warnings;
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 1);
  ASSERT_EQ(images->GetCount(), 1);
  EXPECT_STREQ(images->GetItem(0)->GetPath(), "Graphics\\good.bmp");
  std::vector<std::string> expected;
  for (const char* name : {"chain.bmp", "loop.bmp", "nowhere.bmp"})
    expected.push_back(Cp932::fromUtf8(disk(name).string()) + ": is a link that leads nowhere; it is no material");
  // The directory listing order is unspecified, so the warnings are sorted before they are
  // compared with the list, which is built in sorted order.
  std::sort(warnings.texts().begin(), warnings.texts().end());
  EXPECT_EQ(warnings.texts(), expected);
}

// "Material.Dat" holds folders as deep as its reader takes them (200 records, the image
// materials folder the first): a picture folder deeper still is left out and told, so that the
// next save writes nothing a program would refuse to read back.
TEST_F(MaterialSync, PictureFoldersDeeperThanTheMaterialsCanBeStoredAreLeftOut) {
  fs::path deepest = disk("");
  // disk("") is level 1 (Graphics). The loop adds 200 "d" folders, levels 2 to 201, so kept.bmp
  // lies at level 200 and lost.bmp at 201.
  for (int level = 2; level <= 201; ++level) deepest /= "d";
  fs::create_directories(deepest);
  test::writeFile(deepest.parent_path() / "kept.bmp", {'B', 'M'});
  test::writeFile(deepest / "lost.bmp", {'B', 'M'});
  test::RecordedWarnings warnings;
  int32_t added = 0, missing = 0;
  EXPECT_TRUE(sync(added, missing));
  EXPECT_EQ(added, 199 + 1) << "the folders of levels 2 to 200 and the picture at level 200";
  ASSERT_EQ(warnings.texts().size(), 1u);
  EXPECT_EQ(warnings.texts()[0], Cp932::fromUtf8(deepest.string()) +
                                ": lies 201 folders deep, deeper than the materials can be stored; it is left out of them");
  // The package is written to memory and read back into a new package. If any folder were deeper
  // than the reader allows, this read would throw.
  TZStream stored("", TZStream::Memory);
  images->SaveToStream(stored);
  stored.Seek(0);
  TZelvoStylePackage reread(0);
  EXPECT_NO_THROW(reread.LoadFromStream(stored));
  added = missing = 0;
  // The folder that was left out is not reported as new on the next run.
  EXPECT_FALSE(sync(added, missing)) << "nothing new the second time";
}

// What a save that was cut off left beside the pictures is no picture; a folder so named is the
// user's own and is one.
TEST_F(MaterialSync, WhatACutOffSaveLeftIsNoMaterial) {
  file("Extra008.bmp");
  fs::create_directories(disk("sub"));
  // The temporary and kept-old side files of Extra008.bmp, and a temporary side file inside sub,
  // must all be skipped.
  for (const std::string& left : {SaveSideName("Extra008.bmp", SideKind::Temporary, 26712, 0),
                                  SaveSideName("Extra008.bmp", SideKind::KeptOld, 26712, 3),
                                  "sub/" + SaveSideName("Hero.bmp", SideKind::Temporary, 26712, 1)})
    file(left);
  // A link with a side-file name is skipped as well, even though it leads to a real picture.
  fs::create_symlink(disk("Extra008.bmp"), disk(SaveSideName("Linked.bmp", SideKind::KeptOld, 26712, 0)));
  // A folder with a side-file name is not skipped. It and its Inside.bmp must both appear among
  // the paths.
  fs::create_directories(disk(SaveSideName("Folder", SideKind::Temporary, 26712, 0)));
  file(SaveSideName("Folder", SideKind::Temporary, 26712, 0) + "/Inside.bmp");
  int32_t added = 0, missing = 0;
  sync(added, missing);
  std::vector<std::string> paths;
  // Walks the whole package tree, descending into every item that is itself a package, so nested
  // paths are checked too.
  std::function<void(const IZelvoMaterialPackage&)> collect = [&](const IZelvoMaterialPackage& p) {
    for (int32_t i = 0; i < p.GetCount(); ++i) {
      paths.push_back(p.GetItem(i)->GetPath());
      if (auto sub = std::dynamic_pointer_cast<IZelvoMaterialPackage>(p.GetItem(i))) collect(*sub);
    }
  };
  collect(*images);
  std::sort(paths.begin(), paths.end());
  const std::string folder = "Graphics\\" + SaveSideName("Folder", SideKind::Temporary, 26712, 0);
  // sub is present but empty, since its only file was a side file.
  EXPECT_EQ(paths, (std::vector<std::string>{"Graphics\\Extra008.bmp", folder, folder + "\\Inside.bmp",
                                             "Graphics\\sub"}));
}

TEST_F(MaterialSync, WithoutAFactoryNothingIsMadeUp) {
  file("a.bmp");
  api.factory = nullptr;
  int32_t added = 0, missing = 0;
  // With no factory, no material can be made, so the sync throws. The count stays 0, so nothing
  // was added before the throw.
  EXPECT_THROW(sync(added, missing), EZelvoError);
  EXPECT_EQ(images->GetCount(), 0);
}

}  // namespace
}  // namespace zelvo
