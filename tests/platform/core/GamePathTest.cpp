#include "platform/core/GamePath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/core/AtomicFile.h"
#include "support/FolderListingSeams.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(GamePath, SplitsOnBackslashButNotOnTrailBytes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(GamePath::split("Data\\Chara.Dat"), (V{"Data", "Chara.Dat"}));
  EXPECT_EQ(GamePath::split("\x83\x5C\x83\x74\x83\x67\\a"), (V{"\x83\x5C\x83\x74\x83\x67", "a"}));
  EXPECT_EQ(GamePath::split("\x95\x5C\\"), (V{"\x95\x5C"}));
  EXPECT_EQ(GamePath::split("Default\\\\.\\x/y"), (V{"Default", "x", "y"}));
  EXPECT_EQ(GamePath::split(""), V{});
}

TEST(GamePath, SpellsAFolderAsPathsBuiltOnItBegin) {
  const struct {
    fs::path folder;
    std::string prefix;
  } cases[] = {
      {"/tmp/start", "/tmp/start\\"},
      {"/tmp/start/", "/tmp/start/"},
      {"/", "/"},
      {"/tmp/\xE8\xA1\xA8", "/tmp/\x95\x5C\\"},
      {"", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(GamePath::prefixOf(c.folder), c.prefix) << c.folder;
}

// Stored names against one folder: what they find on disk, and the names that must find nothing
// because they could reach a file outside the folder or a file no stored name spells.
TEST(GamePath, FindsTheFileAStoredNameStandsFor) {
  test::TempDir dir;
  touch(dir / "Game/Data/Chara.Dat");
  touch(dir / "ソフト/表.bmp");
  touch(dir / "b.txt");
  touch(dir / "B.txt");
  touch(dir / "B.TXT");
  touch(dir / "secret.txt");
  GamePath::clearCache();
  const fs::path base = dir / "Game";
  const std::string prefix = GamePath::prefixOf(base);
  const fs::path chara = dir / "Game/Data/Chara.Dat";
  const struct {
    const char* what;
    fs::path base;
    std::string name;
    std::optional<fs::path> file;
  } cases[] = {
      {"exact spelling", base, "Data\\Chara.Dat", chara},
      {"any letter case", base, "DATA\\chara.dat", chara},
      {"slashes", base, "Data/Chara.Dat", chara},
      {"empty and dot parts", base, "Data\\\\.\\Chara.Dat", chara},
      {"a file not there yet keeps its spelling", base, "Data\\New.Dat", base / "Data/New.Dat"},
      {"the folder itself", base, "", base},
      {"trail byte 0x5C", dir.path(), "\x83\x5C\x83\x74\x83\x67\\\x95\x5C.BMP", dir / "ソフト/表.bmp"},
      {"exact name wins", dir.path(), "b.txt", dir / "b.txt"},
      {"else the first in name order", dir.path(), "b.Txt", dir / "B.TXT"},
      {"dots inside a name", base, "My..Game\\", base / "My..Game"},
      {"trail byte 0x5C then dots", base, "\x95\x5C..", base / "表.."},
      {"a drive past the first part is a plain name", base, "Data\\C:x", base / "Data/C:x"},
      {"the folder's own prefix", base, prefix + "DATA\\CHARA.DAT", chara},
      {"the prefix alone", base, prefix, base},
      {"a prefix ending in a trail byte is no separator", base, prefix + "\x95\x5C", base / "表"},

      {"up", base, "..\\secret.txt", std::nullopt},
      {"up after a folder", base, "Data\\..\\..\\secret.txt", std::nullopt},
      {"far up", base, "..\\..\\..\\etc\\passwd", std::nullopt},
      {"up with slashes", base, "Data/../../secret.txt", std::nullopt},
      {"up and back in", base, "Data\\..\\Data\\Chara.Dat", std::nullopt},
      {"bare up", base, "..", std::nullopt},
      {"up after the prefix", base, prefix + "..\\secret.txt", std::nullopt},
      {"leading backslash", base, "\\etc\\passwd", std::nullopt},
      {"leading slash", base, "/etc/passwd", std::nullopt},
      {"separator after the prefix", base, prefix + "\\etc\\passwd", std::nullopt},
      {"another folder's absolute path", base, (dir / "secret.txt").string(), std::nullopt},
      {"drive", base, "C:\\Windows\\win.ini", std::nullopt},
      {"drive without separator", base, "C:Data\\Chara.Dat", std::nullopt},
      {"drive in small letters", base, "d:/x", std::nullopt},
      {"NUL inside", base, std::string("Data\\Chara.Dat\0.bmp", 19), std::nullopt},
      {"byte CP932 does not hold", base, "Data\\\x80.bmp", std::nullopt},
      {"lead byte at the end", base, "Data\\a\x83", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GamePath::find(c.base, c.name, prefix), c.file) << c.what;
  }
}

TEST(GamePath, TakesNoPrefixWithoutOne) {
  test::TempDir dir;
  touch(dir / "a.txt");
  GamePath::clearCache();
  const std::string prefix = GamePath::prefixOf(dir.path());
  EXPECT_EQ(GamePath::find(dir.path(), prefix + "a.txt"), std::nullopt);
  EXPECT_EQ(GamePath::find(dir.path(), "A.TXT"), dir / "a.txt");
}

TEST(GamePath, SeesFilesCreatedAfterTheFolderWasListed) {
  test::TempDir dir;
  touch(dir / "a.txt");
  GamePath::clearCache();
  EXPECT_EQ(GamePath::find(dir.path(), "A.TXT"), dir / "a.txt");
  touch(dir / "Later.txt");
  EXPECT_EQ(GamePath::find(dir.path(), "later.TXT"), dir / "Later.txt");
}

// Each folder is read once and then follows every change made to it: a name the program wrote,
// renamed or removed is found, or not, at once, whatever the case it is asked in.
TEST(GamePath, ALookUpFollowsWritesRenamesAndRemovals) {
  test::TempDir dir;
  GamePath::clearCache();
  const auto find = [&](const char* name) { return GamePath::find(dir.path(), name); };
  EXPECT_EQ(find("NEW.TXT"), dir / "NEW.TXT") << "not there: its own spelling";
  writeFileAtomically(dir / "new.txt", std::vector<uint8_t>{1});
  EXPECT_EQ(find("NEW.TXT"), dir / "new.txt");
  fs::rename(dir / "new.txt", dir / "Moved.txt");
  EXPECT_EQ(find("new.txt"), dir / "new.txt");
  EXPECT_EQ(find("MOVED.TXT"), dir / "Moved.txt");
  touch(dir / "moved.txt");
  EXPECT_EQ(find("MOVED.TXT"), dir / "Moved.txt") << "the first in name order";
  EXPECT_EQ(find("moved.txt"), dir / "moved.txt") << "the exact name";
  fs::remove(dir / "Moved.txt");
  EXPECT_EQ(find("MOVED.TXT"), dir / "moved.txt");
  fs::remove(dir / "moved.txt");
  EXPECT_EQ(find("MOVED.TXT"), dir / "MOVED.TXT");
  // A folder put in the place of one already read is read anew.
  touch(dir / "Sub" / "a.txt");
  EXPECT_EQ(find("SUB\\A.TXT"), dir / "Sub" / "a.txt");
  fs::rename(dir / "Sub", dir / "Old");
  touch(dir / "Sub" / "b.txt");
  EXPECT_EQ(find("SUB\\A.TXT"), dir / "Sub" / "A.TXT");
  EXPECT_EQ(find("SUB\\B.TXT"), dir / "Sub" / "b.txt");
}

// A folder moved away takes nothing with it: neither the names listed below it nor the notices
// of what later changes there.
TEST(GamePath, AFolderMovedAwayTakesNoListingWithIt) {
  test::TempDir dir;
  touch(dir / "Graphics/sub/deep/Foo.bmp");
  GamePath::clearCache();
  const auto find = [&](const char* name) { return GamePath::find(dir.path(), name); };
  EXPECT_EQ(find("Graphics\\sub\\deep\\foo.bmp"), dir / "Graphics/sub/deep/Foo.bmp");
  fs::rename(dir / "Graphics/sub", dir / "Graphics/old");
  touch(dir / "Graphics/sub/deep/FOO.bmp");
  EXPECT_EQ(find("Graphics\\sub\\deep\\foo.bmp"), dir / "Graphics/sub/deep/FOO.bmp");
  touch(dir / "Graphics/old/deep/bar.bmp");
  EXPECT_EQ(find("Graphics\\sub\\deep\\BAR.BMP"), dir / "Graphics/sub/deep/BAR.BMP") << "a change in old/deep";
  EXPECT_EQ(find("Graphics\\old\\deep\\BAR.BMP"), dir / "Graphics/old/deep/bar.bmp");
}

// The folder a look-up starts from, or one above it, moved away and another copy put in its
// place: the copy's own names are answered.
TEST(GamePath, AStartFolderReplacedByAnotherIsReadAnew) {
  const struct {
    const char* what;
    const char* start;
    const char* moved;
  } cases[] = {
      {"the start folder itself", "Game", "Game"},
      {"a folder above the start", "Start/Game", "Start"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const fs::path start = dir / c.start;
    touch(start / "Data/Chara.Dat");
    GamePath::clearCache();
    EXPECT_EQ(GamePath::find(start, "DATA\\CHARA.DAT"), start / "Data/Chara.Dat") << c.what;
    fs::rename(dir / c.moved, dir / "Moved");
    touch(start / "Data/chara.dat");
    EXPECT_EQ(GamePath::find(start, "Data\\Chara.Dat"), start / "Data/chara.dat") << c.what;
  }
}

// A save's own side files are never the file a stored name stands for, whether they were there
// when the folder was read or came after.
TEST(GamePath, NoLookUpAnswersASaveSideFile) {
  for (bool notices : {true, false}) {
    test::TempDir dir;
    std::optional<test::NoFolderNotices> none;
    if (!notices) none.emplace();
    touch(dir / "Data/Chara.Dat.zelvo-123.tmp");
    GamePath::clearCache();
    const auto find = [&](const char* name) { return GamePath::find(dir.path(), name); };
    EXPECT_EQ(find("Data\\CHARA.DAT.ZELVO-123.TMP"), dir / "Data/CHARA.DAT.ZELVO-123.TMP") << notices;
    touch(dir / "Data/Party.Dat.zelvo-9-2.old");
    EXPECT_EQ(find("Data\\party.dat.zelvo-9-2.OLD"), dir / "Data/party.dat.zelvo-9-2.OLD") << notices;
  }
}

// Without notices a listing holds only for the pass it was read in: a name found in an earlier
// one is looked for again, in a load or a save as in a look-up made on its own.
TEST(GamePath, WithoutNoticesANameFoundEarlierIsLookedForAgain) {
  for (bool inPasses : {true, false}) {
    test::TempDir dir;
    test::NoFolderNotices none;
    touch(dir / "Maps/17.map");
    const auto find = [&] {
      std::optional<GamePath::Pass> pass;
      if (inPasses) pass.emplace();
      return GamePath::find(dir.path(), "Maps\\17.map");
    };
    EXPECT_EQ(find(), dir / "Maps/17.map") << inPasses;
    fs::rename(dir / "Maps/17.map", dir / "Maps/17.MAP");
    EXPECT_EQ(find(), dir / "Maps/17.MAP") << inPasses;
    fs::rename(dir / "Maps", dir / "maps");
    EXPECT_EQ(find(), dir / "maps/17.MAP") << inPasses;
  }
}

// Without notices each folder is read once in a pass however many names it misses, and once
// more in the next pass.
TEST(GamePath, WithoutNoticesAFolderIsReadOncePerPass) {
  test::TempDir dir;
  touch(dir / "Maps/tree.map");
  test::NoFolderNotices none;
  test::FolderReads reads;
  for (int pass = 1; pass <= 2; ++pass) {
    const GamePath::Pass lookUps;
    EXPECT_EQ(GamePath::find(dir.path(), "maps\\TREE.MAP"), dir / "Maps/tree.map");
    for (int id = 0; id < 200; ++id) GamePath::find(dir.path(), "Maps\\" + std::to_string(id) + ".map");
    EXPECT_EQ(reads.of(dir / "Maps"), pass);
    EXPECT_EQ(reads.of(dir.path()), pass);
  }
}

// A fresh pass (a game opened or read again) trusts nothing from before, not even what notices
// kept; a pass inside another changes nothing.
TEST(GamePath, AFreshPassReadsEveryFolderAnew) {
  test::TempDir dir;
  touch(dir / "Data/Chara.Dat");
  GamePath::clearCache();
  test::FolderReads reads;
  const auto lookUp = [&] { GamePath::find(dir.path(), "Data\\Chara.Dat"); };
  lookUp();
  {
    const GamePath::Pass kept;
    lookUp();
  }
  EXPECT_EQ(reads.of(dir / "Data"), 1) << "watched listings are kept";
  {
    const GamePath::Pass fresh(GamePath::Pass::Start::Fresh);
    lookUp();
    const GamePath::Pass inner(GamePath::Pass::Start::Fresh);
    lookUp();
  }
  EXPECT_EQ(reads.of(dir / "Data"), 2);
}

}  // namespace
}  // namespace zelvo
