#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoPartyModel.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/SaveSideNames.h"
#include "support/Bytes.h"
#include "support/CutSaves.h"
#include "support/FileFaults.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"
#include "tools/Resave.h"

namespace zelvo::tools {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;

// Every file under root with its bytes, and every folder with no bytes and a "/" after its name.
Files contentOf(const fs::path& root) {
  Files files;
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(e.path(), root).string();
    if (e.is_directory())
      files[name + "/"] = {};
    else
      files[name] = test::readFile(e.path());
  }
  return files;
}

// Moves the source game on, so every file a resave writes differs from what an older resave holds.
void moveOn(const fs::path& game) {
  GameFolderScope scope(game);
  TZMLZelvoAPI api;
  api.Load();
  api.GetParty()->SetMapID(api.GetParty()->GetMapID() + 1);
  api.Save();
}

class Resave : public ::testing::Test {
 protected:
  void SetUp() override {
    FileFaults::reset();
    writeDefaultGame(source());
  }
  void TearDown() override { FileFaults::reset(); }
  fs::path source() const { return dir_ / "Source"; }
  // Makes the n-th file operation of one kind fail, for n = 1, 2, ... until a resave gets
  // through: dest is left exactly as it was each time, whether it held an older resave or did
  // not exist. Returns how many operations the resave that got through needed.
  void expectEveryFailureLeavesTheDestination(void (*failNumber)(int), const char* what) {
    const fs::path older = dir_ / "Older";
    resaveGame(source(), older);
    moveOn(source());
    test::writeFile(source() / "Graphics" / "Extra.bmp", test::Bytes().text("BM"));
    for (const fs::path& dest : {older, dir_ / "Fresh"}) {
      SCOPED_TRACE(dest.string());
      const Files before = contentOf(dest);
      int failing = 1;
      for (;; ++failing) {
        failNumber(failing);
        try {
          resaveGame(source(), dest);
          break;
        } catch (const EFileError&) {
        }
        ASSERT_EQ(contentOf(dest), before) << what << " " << failing;
      }
      FileFaults::reset();
      EXPECT_GT(failing, 20) << "the plain copies and the data set's files were all tried";
      EXPECT_EQ(contentOf(dest / "Graphics"), contentOf(source() / "Graphics"));
      EXPECT_BYTES_EQ(test::readFile(dest / "Data" / "Party.Dat"), test::readFile(source() / "Data" / "Party.Dat"));
    }
  }
  test::TempDir dir_;
};

TEST_F(Resave, ADestinationThatIsOrLiesInsideTheSourceIsRefusedBeforeAnythingIsWritten) {
  const Files before = contentOf(source());
  const int writes = FileFaults::writesSoFar();
  for (const fs::path& dest : {source(), source() / ".", source() / "Copy", source() / "Data", source() / "Graphics" / "x",
                               dir_.path()}) {
    SCOPED_TRACE(dest.string());
    EXPECT_THROW(resaveGame(source(), dest), EZelvoError);
    EXPECT_EQ(contentOf(source()), before);
  }
  EXPECT_EQ(FileFaults::writesSoFar(), writes);
}

// A source whose deep folders hold files only at their bottom, and a folder holding only a link.
void addDeepFolders(const fs::path& source) {
  fs::create_directories(source / "Etc" / "a" / "b");
  test::writeFile(source / "Etc" / "a" / "b" / "x.bin", {1, 2, 3});
  fs::create_directories(source / "Graphics" / "sub" / "deep");
  test::writeFile(source / "Graphics" / "sub" / "deep" / "y.bmp", test::Bytes().text("BM"));
  fs::create_directories(source / "Etc" / "links");
  fs::create_directory_symlink(fs::path("..") / "a", source / "Etc" / "links" / "toA");
}

// Where the steps first hold a rename, or their number.
size_t firstRename() {
  const auto& steps = FileFaults::stepsSoFar();
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].first == FileStep::Rename) return i;
  return steps.size();
}

// Every folder the resave makes, the destination and a missing folder above it too, lasts: the
// folder above each (and the folder holding a link it makes) is synced once, before any file of
// the game is replaced.
TEST_F(Resave, EveryFolderItMakesLastsBeforeAnythingIsReplaced) {
  addDeepFolders(source());
  const fs::path dest = dir_ / "New" / "Dest";
  FileFaults::reset();
  resaveGame(source(), dest);
  ASSERT_TRUE(fs::is_symlink(dest / "Etc" / "links" / "toA"));
  const auto& steps = FileFaults::stepsSoFar();
  std::vector<fs::path> before;
  for (size_t i = 0; i < firstRename(); ++i)
    if (steps[i].first == FileStep::SyncFolder) before.push_back(steps[i].second);
  std::vector<fs::path> folders{dir_ / "New", dest};
  for (const auto& e : fs::recursive_directory_iterator(dest))
    if (e.is_directory() && !e.is_symlink()) folders.push_back(e.path());
  for (const fs::path& folder : folders)
    EXPECT_EQ(std::count(before.begin(), before.end(), folder.parent_path()), 1) << folder;
  EXPECT_EQ(std::count(before.begin(), before.end(), dest / "Etc" / "links"), 1) << "the folder of the link";
  for (const fs::path& deep : {dest / "Etc" / "a", dest / "Graphics" / "sub"})
    EXPECT_NE(std::find(before.begin(), before.end(), deep), before.end()) << deep;
}

// Each sync of a folder it made fails in turn: the resave fails, and the destination is not there
// afterwards, nor the folder it was to be made in.
TEST_F(Resave, AFolderSyncThatFailsLeavesNoDestination) {
  addDeepFolders(source());
  const fs::path dest = dir_ / "New" / "Dest";
  FileFaults::reset();
  resaveGame(source(), dir_ / "Probe" / "Dest");
  size_t folderSyncs = 0;
  for (size_t i = 0; i < firstRename(); ++i) folderSyncs += FileFaults::stepsSoFar()[i].first == FileStep::SyncFolder;
  ASSERT_GT(folderSyncs, 5u);
  for (size_t n = 1; n <= folderSyncs; ++n) {
    SCOPED_TRACE(n);
    FileFaults::reset();
    FileFaults::failSyncNumber(static_cast<int>(n));
    try {
      resaveGame(source(), dest);
      ADD_FAILURE() << "resaved";
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find("power loss"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "New")));
  }
  FileFaults::reset();
}

// Every file write of a resave fails once in turn.
TEST_F(Resave, AWriteThatFailsAnywhereLeavesTheDestinationAsItWas) {
  expectEveryFailureLeavesTheDestination(&FileFaults::failWriteNumber, "write");
}

std::string folded(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Also when the source spells its folders in another case, as a game made on Windows may: the
// copies join the folders the data set writes into.
TEST_F(Resave, EveryFileOfTheSourceReachesTheDestination) {
  const Files extras{{"Data/GameIDDoc.rid", test::Bytes().i32(77)},
                     {"Data/Notes.txt", test::Bytes().text("notes")},
                     {"Maps/9999.map", test::Bytes().text("not in the tree")},
                     {"Graphics/Extra.bmp", test::Bytes().text("BM")},
                     {"Extra/deep/x.bin", {1, 2, 3}},
                     {"Other.txt", test::Bytes().text("other")}};
  for (const auto& [name, bytes] : extras) {
    fs::create_directories((source() / name).parent_path());
    test::writeFile(source() / name, bytes);
  }
  fs::create_directories(source() / "Empty" / "Folder");
  for (bool lowerCase : {false, true}) {
    SCOPED_TRACE(lowerCase ? "lower-case folders" : "folders as made");
    if (lowerCase)
      for (const char* folder : {"Data", "Maps", "Graphics"}) fs::rename(source() / folder, source() / folded(folder));
    const fs::path dest = dir_ / (lowerCase ? "Lower" : "Out");
    resaveGame(source(), dest);
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& [name, bytes] : contentOf(dest)) EXPECT_TRUE(out.emplace(folded(name), bytes).second) << name;
    for (const auto& [name, bytes] : contentOf(source())) EXPECT_EQ(out.count(folded(name)), 1u) << name;
    for (const auto& [name, bytes] : extras) {
      ASSERT_EQ(out.count(folded(name)), 1u) << name;
      EXPECT_BYTES_EQ(out.at(folded(name)), bytes);
    }
    for (const char* folder : {"Data", "Maps", "Graphics"}) EXPECT_TRUE(fs::is_directory(dest / folder)) << folder;
  }
}

// A folder where the resave has to put a file: the resave fails before anything of dest changed.
TEST_F(Resave, ATargetThatCannotBeReplacedLeavesTheDestinationAsItWas) {
  const std::vector<std::string> blocked{"Data/Chara.Dat", "Data/IDDoc.rid", "Maps/tree.map", "Graphics/Hero.bmp",
                                         "Readme.txt"};
  for (size_t i = 0; i < blocked.size(); ++i) resaveGame(source(), dir_ / ("Older" + std::to_string(i)));
  moveOn(source());
  for (size_t i = 0; i < blocked.size(); ++i) {
    SCOPED_TRACE(blocked[i]);
    const fs::path dest = dir_ / ("Older" + std::to_string(i));
    fs::remove(dest / blocked[i]);
    fs::create_directories(dest / blocked[i] / "inner");
    test::writeFile(dest / blocked[i] / "inner" / "kept", test::Bytes().text("kept"));
    const Files before = contentOf(dest);
    EXPECT_THROW(resaveGame(source(), dest), EFileError);
    EXPECT_EQ(contentOf(dest), before);
  }
}

// Every rename of a resave fails once in turn: what was already renamed is put back each time.
TEST_F(Resave, ARenameThatFailsAnywhereLeavesTheDestinationAsItWas) {
  expectEveryFailureLeavesTheDestination(&FileFaults::failRenameNumber, "rename");
}

// Links that make a folder of one game lie inside the other: refused before anything is written,
// and both games stay as they were.
TEST_F(Resave, FoldersThatLeadFromOneGameIntoTheOtherAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& src, const fs::path& dst)> link;
  };
  auto replaceByLink = [](const fs::path& where, const fs::path& to) {
    fs::remove_all(where);
    fs::create_directory_symlink(to, where);
  };
  const std::vector<Case> cases{
      {"dest Data is the source's", [&](auto& s, auto& d) { replaceByLink(d / "Data", s / "Data"); }},
      {"dest Maps is the source's", [&](auto& s, auto& d) { replaceByLink(d / "Maps", s / "Maps"); }},
      {"dest Graphics is the source's", [&](auto& s, auto& d) { replaceByLink(d / "Graphics", s / "Graphics"); }},
      {"dest Etc is the source", [&](auto& s, auto& d) { replaceByLink(d / "Etc", s); }},
      {"dest is a source folder", [&](auto& s, auto& d) { replaceByLink(d, s / "Etc"); }},
      {"source Data is the dest's", [&](auto& s, auto& d) { replaceByLink(s / "Data", d / "Data"); }},
      {"a source folder holds the dest", [&](auto& s, auto& d) { fs::create_directory_symlink(d.parent_path(), s / "Etc" / "Up"); }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const fs::path game = dir_ / ("Case" + std::to_string(i));
    const fs::path src = game / "Source", dst = game / "Dest";
    writeDefaultGame(src);
    resaveGame(src, dst);
    cases[i].link(src, dst);
    const Files srcBefore = contentOf(src), dstBefore = contentOf(dst);
    const int writes = FileFaults::writesSoFar();
    EXPECT_THROW(resaveGame(src, dst), EZelvoError);
    EXPECT_EQ(FileFaults::writesSoFar(), writes);
    EXPECT_EQ(contentOf(src), srcBefore);
    EXPECT_EQ(contentOf(dst), dstBefore);
  }
}

TEST_F(Resave, AnUnreadableMapFileIsCopiedUnchangedAndReported) {
  std::string corrupt;
  for (const auto& e : fs::directory_iterator(source() / "Maps"))
    if (e.path().extension() == ".map" && e.path().filename() != "tree.map") corrupt = e.path().filename().string();
  ASSERT_FALSE(corrupt.empty());
  std::vector<uint8_t> bytes = test::readFile(source() / "Maps" / corrupt);
  bytes.resize(bytes.size() / 2);
  test::writeFile(source() / "Maps" / corrupt, bytes);
  std::vector<std::string> warnings = resaveGame(source(), dir_ / "Out");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind((source() / "Maps" / corrupt).string(), 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[0].find('\\'), std::string::npos) << warnings[0];
  EXPECT_BYTES_EQ(test::readFile(dir_ / "Out" / "Maps" / corrupt), bytes);
}

// A link that leads nowhere (to nothing, round a loop, through more links than the system
// follows) holds nothing to copy: it is left out with a warning, and the rest is resaved.
TEST_F(Resave, ALinkThatLeadsNowhereIsLeftOutWithAWarning) {
  const fs::path outside = dir_ / "Outside";
  fs::create_directories(outside);
  test::writeFile(outside / "end.bin", {1});
  fs::create_symlink(outside / "gone.bmp", source() / "Graphics" / "Nowhere.bmp");
  fs::create_symlink(outside / "round", source() / "Etc" / "Loop");
  fs::create_symlink(source() / "Etc" / "Loop", outside / "round");
  fs::create_symlink(outside / "c1", source() / "Etc" / "Chain");
  for (int k = 1; k < 40; ++k) fs::create_symlink(outside / ("c" + std::to_string(k + 1)), outside / ("c" + std::to_string(k)));
  fs::create_symlink(outside / "end.bin", outside / "c40");
  std::vector<std::string> warnings;
  ASSERT_NO_THROW(warnings = resaveGame(source(), dir_ / "Out"));
  std::sort(warnings.begin(), warnings.end());
  const std::vector<std::string> expected{
      (source() / "Etc" / "Chain").string() + ": is a link that leads nowhere; it is left out",
      (source() / "Etc" / "Loop").string() + ": is a link that leads nowhere; it is left out",
      (source() / "Graphics" / "Nowhere.bmp").string() + ": is a link that leads nowhere; it is left out"};
  EXPECT_EQ(warnings, expected);
  for (const char* left : {"Etc/Chain", "Etc/Loop", "Graphics/Nowhere.bmp"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "Out" / left))) << left;
  EXPECT_BYTES_EQ(test::readFile(dir_ / "Out" / "Data" / "Party.Dat"), test::readFile(source() / "Data" / "Party.Dat"));
}

// A map file missing, unreadable or no file at all is warned about as a corrupt one is; the
// resave goes through, "tree.map" keeps listing the map, and nothing is made in its place.
TEST_F(Resave, AMapFileThatCannotBeReadKeepsItsPlaceInTheTree) {
  std::vector<std::string> maps;
  for (const auto& e : fs::directory_iterator(source() / "Maps"))
    if (e.path().extension() == ".map" && e.path().filename() != "tree.map") maps.push_back(e.path().filename().string());
  std::sort(maps.begin(), maps.end());
  ASSERT_FALSE(maps.empty());
  const fs::path map = source() / "Maps" / maps.back();
  const std::vector<uint8_t> kept = test::readFile(map);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* said;
  };
  const std::vector<Case> cases{
      {"missing", [&] { fs::remove(map); }, kMissingFileSuffix},
      {"unreadable", [&] { test::makeUnreadable(map); }, "Permission denied"},
      {"a pipe", [&] { test::makeOddEntry(map, test::OddEntry::Fifo); }, "is not a file"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    cases[i].make();
    std::optional<test::FifoWatch> watch;
    if (fs::is_fifo(map)) watch.emplace(map);
    const fs::path out = dir_ / ("Out" + std::to_string(i));
    std::vector<std::string> warnings;
    {
      test::ReadPermissionsHold hold;
      ASSERT_NO_THROW(warnings = resaveGame(source(), out));
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(map.string(), 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(cases[i].said), std::string::npos) << warnings[0];
    EXPECT_BYTES_EQ(test::readFile(out / "Maps" / "tree.map"), test::readFile(source() / "Maps" / "tree.map"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / "Maps" / maps.back())));
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
    fs::remove(map);
    test::writeFile(map, kept);
  }
}

// A pipe in the place of a data file refuses the resave, as a corrupt one does, without waiting
// for a writer; the destination is not made.
TEST_F(Resave, APipeInThePlaceOfADataFileIsRefusedWithoutWaiting) {
  for (const char* file : {"Data/Capa.txt", "Data/Chara.Dat"}) {
    SCOPED_TRACE(file);
    const fs::path at = source() / file;
    const std::vector<uint8_t> kept = test::readFile(at);
    test::makeOddEntry(at, test::OddEntry::Fifo);
    test::FifoWatch watch(at);
    try {
      resaveGame(source(), dir_ / "Out");
      ADD_FAILURE() << "resaved";
    } catch (const EFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read '" + at.string() + "': is not a file");
    }
    EXPECT_FALSE(watch.Opened()) << "the pipe was opened";
    EXPECT_FALSE(fs::exists(dir_ / "Out"));
    fs::remove(at);
    test::writeFile(at, kept);
  }
}

// A file the resave copies, found by the walk and then put aside for a pipe before its copy,
// fails the resave as a data file in that state does, without waiting; the destination is not made.
TEST_F(Resave, AFileThatBecameAPipeBeforeItsCopyIsRefusedWithoutWaiting) {
  for (const char* file : {"Graphics/Hero.bmp", "Readme.txt"}) {
    SCOPED_TRACE(file);
    test::PipeSwappedIn swap(source() / file);
    try {
      resaveGame(source(), dir_ / "Out");
      ADD_FAILURE() << "resaved";
    } catch (const EFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read '" + (fs::canonical(source()) / file).string() + "': is not a file");
    }
    EXPECT_TRUE(swap.Swapped());
    EXPECT_FALSE(fs::exists(dir_ / "Out"));
  }
}

// Every link below root stays inside root and is relative, so the copy can be moved as a whole.
void expectLinksStayInside(const fs::path& root) {
  const fs::path real = fs::canonical(root);
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_symlink()) continue;
    EXPECT_TRUE(fs::read_symlink(e.path()).is_relative()) << e.path();
    const fs::path to = fs::canonical(e.path());
    const bool inside = std::mismatch(real.begin(), real.end(), to.begin(), to.end()).first == real.end();
    EXPECT_TRUE(inside) << e.path() << " -> " << to;
  }
}

// A ladder of folders in which each rung holds two links to the next one: a walk that follows
// every path would read the top rung 2^kRungs times.
class ResaveLadder : public Resave {
 protected:
  static constexpr int kRungs = 20;
  static std::string rung(int k) { return "R" + std::to_string(k); }
  static void buildLadder(const fs::path& rungs) {
    for (int k = 0; k <= kRungs; ++k) fs::create_directories(rungs / rung(k));
    for (int k = 0; k < kRungs; ++k)
      for (const char* link : {"a", "b"})
        fs::create_directory_symlink(fs::path("..") / rung(k + 1), rungs / rung(k) / link);
    test::writeFile(rungs / rung(kRungs) / "Top.txt", test::Bytes().text("top"));
  }
  static fs::path climb(const char* link) {
    fs::path path;
    for (int k = 0; k < kRungs; ++k) path /= link;
    return path / "Top.txt";
  }
};

// Each folder is read and copied once, however many paths lead to it; the work is bounded by
// failing the walk at the first folder beyond those.
TEST_F(ResaveLadder, AFolderReachedByManyPathsIsReadAndCopiedOnce) {
  struct Case {
    const char* what;
    int foldersMore;  // than the plain game has
    fs::path bottom;  // the ladder's first rung, as the copy holds it
  };
  // Counts the folders a resave reads, and fails the one after the last expected.
  int foldersRead = 0, lastExpected = 0;
  const FolderReadHook counting = [&](const fs::path& folder) {
    if (++foldersRead == lastExpected + 1 && lastExpected > 0) throw EFileError("read", folder.string(), "one too many");
  };
  const int writes = FileFaults::writesSoFar();
  resaveGame(source(), dir_ / "Plain", counting);
  const int plainFolders = foldersRead, plainWrites = FileFaults::writesSoFar() - writes;
  const fs::path outside = dir_ / "Rungs";
  buildLadder(outside);
  const std::vector<Case> cases{
      {"rungs in the source", kRungs + 2, fs::path("Etc") / "Inside" / "R0"},
      {"rungs outside, reached by a link", kRungs + 1, fs::path("Etc") / "Outside"},
  };
  buildLadder(source() / "Etc" / "Inside");
  fs::create_directory_symlink(outside / "R0", source() / "Etc" / "Outside");
  const int expectedFolders = plainFolders + cases[0].foldersMore + cases[1].foldersMore;
  const int writesBefore = FileFaults::writesSoFar();
  foldersRead = 0;
  lastExpected = expectedFolders;
  ASSERT_NO_THROW(resaveGame(source(), dir_ / "Out", counting));
  EXPECT_EQ(foldersRead, expectedFolders);
  EXPECT_EQ(FileFaults::writesSoFar() - writesBefore, plainWrites + 2) << "each Top.txt once";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bottom = dir_ / "Out" / c.bottom;
    for (const char* link : {"a", "b"})
      EXPECT_BYTES_EQ(test::readFile(bottom / climb(link)), test::Bytes().text("top")) << link;
  }
  expectLinksStayInside(dir_ / "Out");
}

// A folder reached again is a link in the copy to where it was copied, so every path the game
// may read through still leads to its files. It is copied where it lies in the source, or, for
// one outside, at its first path; the game's own folders are always copied as folders.
TEST_F(Resave, AFolderReachedByTwoPathsIsCopiedOnceAndLinkedFromTheOther) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& src, const fs::path& outside)> link;
    fs::path copy, alias;
  };
  const fs::path graphics("Graphics"), etc("Etc");
  const std::vector<Case> cases{
      {"two links to a folder outside",
       [](auto& s, auto& o) {
         fs::create_directory_symlink(o, s / "Graphics" / "Shared");
         fs::create_directory_symlink(o, s / "Sounds" / "Shared");
       },
       graphics / "Shared", fs::path("Sounds") / "Shared"},
      {"a link met before the folder it leads to",
       [](auto& s, auto&) { fs::create_directory_symlink(fs::path("..") / "Graphics", s / "Etc" / "G"); }, graphics,
       etc / "G"},
      {"the game's own folder is a link, met after another",
       [](auto& s, auto& o) {
         fs::remove_all(o);
         fs::rename(s / "Graphics", o);
         fs::create_directory_symlink(o, s / "Graphics");
         fs::create_directory_symlink(o, s / "Art");
       },
       graphics, fs::path("Art")},
      {"a link up to the game", [](auto& s, auto&) { fs::create_directory_symlink(s, s / "Etc" / "Up"); }, fs::path(),
       etc / "Up"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const fs::path game = dir_ / ("Case" + std::to_string(i));
    const fs::path src = game / "Source", dst = game / "Dest", outside = game / "Outside";
    writeDefaultGame(src);
    fs::create_directories(src / "Sounds");
    fs::create_directories(src / "Etc");
    fs::create_directories(outside);
    test::writeFile(outside / "Shared.bmp", test::Bytes().text("BM shared"));
    cases[i].link(src, outside);
    resaveGame(src, dst);
    EXPECT_TRUE(fs::is_directory(dst / cases[i].copy) && !fs::is_symlink(dst / cases[i].copy));
    ASSERT_TRUE(fs::is_symlink(dst / cases[i].alias));
    EXPECT_EQ(fs::canonical(dst / cases[i].alias), fs::canonical(dst / cases[i].copy));
    expectLinksStayInside(dst);
    const Files once = contentOf(dst);
    EXPECT_NO_THROW(resaveGame(src, dst)) << "the links of the first resave are kept";
    EXPECT_EQ(contentOf(dst), once);
    GameFolderScope scope(dst);
    TZMLZelvoAPI api;
    EXPECT_NO_THROW(api.Load());
  }
}

// Where the copy needs a link, dest holds something else: the resave fails and leaves dest as
// it was, folders it made on the way included.
TEST_F(Resave, SomethingElseWhereTheCopyNeedsALinkLeavesTheDestinationAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& at)> block;
  };
  const std::vector<Case> cases{
      {"a folder", [](auto& at) { fs::create_directory(at); }},
      {"a link elsewhere", [](auto& at) { fs::create_directory_symlink(fs::path("..") / "Data", at); }},
  };
  const fs::path outside = dir_ / "Outside";
  fs::create_directories(outside);
  test::writeFile(outside / "Shared.bmp", test::Bytes().text("BM shared"));
  fs::create_directories(source() / "Sounds");
  fs::create_directory_symlink(outside, source() / "Graphics" / "Shared");
  fs::create_directory_symlink(outside, source() / "Sounds" / "Shared");
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const fs::path dest = dir_ / ("Dest" + std::to_string(i));
    resaveGame(source(), dest);
    fs::remove(dest / "Sounds" / "Shared");
    cases[i].block(dest / "Sounds" / "Shared");
    fs::create_directories(source() / "Etc" / ("New" + std::to_string(i)));
    moveOn(source());
    const Files before = contentOf(dest);
    EXPECT_THROW(resaveGame(source(), dest), EFileError);
    EXPECT_EQ(contentOf(dest), before);
  }
}

int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

void putInt32At(std::vector<uint8_t>& bytes, size_t offset, int32_t v) { std::memcpy(bytes.data() + offset, &v, 4); }

// The start map's ID, which tree.map holds at byte 12 behind its header.
int32_t startMapOf(const fs::path& game) { return int32At(test::readFile(game / "Maps" / "tree.map"), 12); }

// Maps folder files holding more than their counts say: the resave names the file (as a warning,
// or by failing) and never hands the destination that file cut short.
TEST_F(Resave, MapsFolderFilesHoldingMoreThanTheyCountAreReportedAndNotCutShort) {
  struct Case {
    const char* what;
    std::function<std::string(const fs::path& maps)> spoil;  // returns the file's name
  };
  auto append = [](const fs::path& maps, const std::string& name) {
    test::writeFile(maps / name, test::Bytes().raw(test::readFile(maps / name)).i32(7).vec());
    return name;
  };
  const std::vector<Case> cases{
      {"bytes after the last chip set", [&](const fs::path& maps) { return append(maps, "MapChip.dat"); }},
      {"bytes after the last map ID", [&](const fs::path& maps) { return append(maps, "tree.map"); }},
      {"a map count of 0",
       [](const fs::path& maps) {
         std::vector<uint8_t> tree = test::readFile(maps / "tree.map");
         putInt32At(tree, 32, 0);
         test::writeFile(maps / "tree.map", tree);
         return std::string("tree.map");
       }},
      {"bytes after the start map's record",
       [&](const fs::path& maps) { return append(maps, std::to_string(startMapOf(maps.parent_path())) + ".map"); }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const fs::path src = dir_ / ("Case" + std::to_string(i)), dst = dir_ / ("Out" + std::to_string(i));
    writeDefaultGame(src);
    const std::string file = cases[i].spoil(src / "Maps");
    std::string told;
    bool failed = false;
    try {
      for (const std::string& warning : resaveGame(src, dst)) told += warning + "\n";
    } catch (const EFormatError& e) {
      failed = true;
      told += e.what();
    }
    EXPECT_NE(told.find(file), std::string::npos) << told;
    EXPECT_NE(told.find("left over"), std::string::npos) << told;
    if (failed)
      EXPECT_FALSE(fs::exists(dst));
    else
      EXPECT_BYTES_EQ(test::readFile(dst / "Maps" / file), test::readFile(src / "Maps" / file));
  }
}

// The start map's file renamed by hand and listed under its new name, its record still holding
// the old ID: the resaved game finds its start map under the listed ID, and resaves without a word.
TEST_F(Resave, AMapFileKeepsTheIDTreeMapListsItUnder) {
  const fs::path maps = source() / "Maps";
  const int32_t stored = startMapOf(source());
  int32_t listed = stored + 16;
  while (fs::exists(maps / (std::to_string(listed) + ".map"))) listed += 16;
  std::vector<uint8_t> tree = test::readFile(maps / "tree.map");
  putInt32At(tree, 12, listed);
  for (size_t at = 36; at + 4 <= tree.size(); at += 4)
    if (int32At(tree, at) == stored) putInt32At(tree, at, listed);
  test::writeFile(maps / "tree.map", tree);
  fs::rename(maps / (std::to_string(stored) + ".map"), maps / (std::to_string(listed) + ".map"));

  const fs::path dest = dir_ / "Out";
  EXPECT_TRUE(resaveGame(source(), dest).empty());
  EXPECT_BYTES_EQ(test::readFile(dest / "Maps" / "tree.map"), tree);
  EXPECT_BYTES_EQ(test::readFile(dest / "Maps" / (std::to_string(listed) + ".map")),
                  test::readFile(maps / (std::to_string(listed) + ".map")));
  EXPECT_FALSE(fs::exists(dest / "Maps" / (std::to_string(stored) + ".map")));
  EXPECT_TRUE(resaveGame(dest, dir_ / "Again").empty());
  GameFolderScope scope(dest);
  TZMLZelvoAPI api;
  api.Load();
  ASSERT_NE(api.GetMapTree()->GetStartNode(), nullptr);
  EXPECT_NE(api.GetMapTree()->GetStartNode()->GetMap(), nullptr);
}

// What saves cut off left in the source is no part of the game and is not copied; what they left
// in the destination goes; a user's files named much alike are copied as any other.
TEST_F(Resave, WhatCutOffSavesLeftIsNeitherCopiedNorKept) {
  const pid_t ended = test::endedProcess();
  const std::vector<std::string> left{"Graphics/" + SaveSideName("Hero.bmp", SideKind::Temporary, ended, 0),
                                      "Data/" + SaveSideName("Chara.Dat", SideKind::KeptOld, ended, 2),
                                      "Maps/" + SaveSideName("tree.map", SideKind::Temporary, ended, 0),
                                      SaveSideName(std::string(kSaveRecordName), SideKind::Temporary, ended, 0)};
  for (const std::string& name : left) test::writeFile(source() / name, test::Bytes().text("left"));
  for (const char* mine : {"Data/notes.tmp", "Graphics/backup.old"})
    test::writeFile(source() / mine, test::Bytes().text("mine"));
  const fs::path dest = dir_ / "Out";
  resaveGame(source(), dir_ / "Older");
  fs::rename(dir_ / "Older", dest);
  for (const std::string& name : left) test::writeFile(dest / name, test::Bytes().text("left in dest"));

  resaveGame(source(), dest);
  for (const std::string& name : left) {
    EXPECT_FALSE(fs::exists(dest / name)) << name;
    EXPECT_TRUE(fs::exists(source() / name)) << "the source is only read: " << name;
  }
  for (const char* mine : {"Data/notes.tmp", "Graphics/backup.old"})
    EXPECT_BYTES_EQ(test::readFile(dest / mine), test::Bytes().text("mine").vec());
  Files expected = contentOf(source());
  for (const std::string& name : left) expected.erase(name);
  EXPECT_EQ(contentOf(dest), expected);
}

}  // namespace
}  // namespace zelvo::tools
