/*
 * Checks ChooseGameFolder, which picks the game folder under a start folder. It tries a folder
 * named Game in any letter case first. Next it tries the relative folder that Editor/GamePath.dat
 * names. Otherwise it uses Default. Each test builds a fresh temporary start folder, lays out
 * folders and file bytes, calls ChooseGameFolder, and checks the folder text, its source or the
 * path found on disk. The table shows the file format as it is read: a 32-bit length, that many
 * text bytes, then a NUL. Bad lengths, paths that climb or are absolute, drive names and over-long
 * names all fall back to Default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "model/EtcStringStream.h"
#include "player/GameFolderChoice.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using Source = GameFolderChoice::Source;

// Long names shown by their ends and length, so that a failure prints no megabyte.
std::string shown(const std::string& s) {
  // Strings of up to 80 bytes come back unchanged. Longer ones keep their first 40 and last 8
  // bytes plus their size, so a 1<<20-byte name prints as 40 a's, "...", 8 a's and "(1048576
  // bytes)".
  return s.size() <= 80 ? s : s.substr(0, 40) + "..." + s.substr(s.size() - 8) + " (" + std::to_string(s.size()) + " bytes)";
}

// The length field counts only the text, not the trailing NUL: "MyGame\\" is written as length 7,
// its 7 bytes, then one 0.
test::Bytes stored(const std::string& text) { return test::Bytes().i32(static_cast<int32_t>(text.size())).text(text).u8(0); }

// Game wins over GamePath.dat, and GamePath.dat wins over Default.
TEST(GameFolderChoice, FollowsGameThenGamePathThenDefault) {
  struct Case {
    const char* name;
    const char* gameDir;                    // a folder to make beside the player, or none
    std::optional<test::Bytes> gamePath;    // the bytes of Editor/GamePath.dat, or no file
    std::string folder;
    Source source;
  };
  // "length 0" yields the empty folder text, meaning the start folder itself, still sourced from
  // the file. "length one past the end" claims 8 bytes where only 7 follow. "text ends at a NUL"
  // has length 9 covering "Abc\\", a NUL and "junk", and keeps only what precedes the NUL. In the
  // CP932 cases, 0x95 0x5C is one double-byte character, so its 0x5C neither ends the name nor
  // makes ".." a step up. "long NUL-padded name" is refused by its length field of 100004, though
  // its text stops after four bytes.
  const Case cases[] = {
      {"Game and GamePath: Game wins", "Game", stored("Other\\"), "Game\\", Source::GameFolder},
      {"Game alone", "Game", std::nullopt, "Game\\", Source::GameFolder},
      {"Game spelt in other case", "GAME", stored("Other\\"), "Game\\", Source::GameFolder},
      {"GamePath alone", nullptr, stored("MyGame\\"), "MyGame\\", Source::GamePathFile},
      {"neither", nullptr, std::nullopt, "Default\\", Source::Default},
      {"unrelated folder only", "Games", std::nullopt, "Default\\", Source::Default},
      {"length 0: the start folder itself", nullptr, test::Bytes().i32(0).u8(0), "", Source::GamePathFile},
      {"hostile length", nullptr, test::Bytes().i32(0x7FFFFFFF).text("MyGame\\").u8(0), "Default\\", Source::Default},
      {"negative length", nullptr, test::Bytes().i32(-8).text("MyGame\\").u8(0), "Default\\", Source::Default},
      {"length one past the end", nullptr, test::Bytes().i32(8).text("MyGame\\"), "Default\\", Source::Default},
      {"short length field", nullptr, test::Bytes{7, 0, 0}, "Default\\", Source::Default},
      {"empty file", nullptr, test::Bytes(), "Default\\", Source::Default},
      {"text ends at a NUL", nullptr, test::Bytes().i32(9).text("Abc\\").u8(0).text("junk"), "Abc\\", Source::GamePathFile},
      {"missing separator added", nullptr, stored("MyGame"), "MyGame\\", Source::GamePathFile},
      {"trail byte 0x5C is no separator", nullptr, stored("\x95\x5C"), "\x95\x5C\\", Source::GamePathFile},
      {"CP932 name with its separator", nullptr, stored("\x95\x5C\\"), "\x95\x5C\\", Source::GamePathFile},
      {"two folders up", nullptr, stored("..\\..\\etc\\"), "Default\\", Source::Default},
      {"up in the middle", nullptr, stored("Games\\..\\..\\Quest\\"), "Default\\", Source::Default},
      {"up with slashes", nullptr, stored("../Quest/"), "Default\\", Source::Default},
      {"bare up", nullptr, stored(".."), "Default\\", Source::Default},
      {"absolute", nullptr, stored("\\etc\\"), "Default\\", Source::Default},
      {"absolute with a slash", nullptr, stored("/etc/"), "Default\\", Source::Default},
      {"drive", nullptr, stored("C:\\Games\\Quest\\"), "Default\\", Source::Default},
      {"drive without separator", nullptr, stored("C:Quest\\"), "Default\\", Source::Default},
      {"dots inside a name", nullptr, stored("My..Game\\"), "My..Game\\", Source::GamePathFile},
      {"nested folder", nullptr, stored("Games\\Quest\\"), "Games\\Quest\\", Source::GamePathFile},
      {"trail byte 0x5C then up", nullptr, stored("\x95\x5C..\\"), "\x95\x5C..\\", Source::GamePathFile},
      // A name no game folder can have: refused by its length, however much the file holds.
      {"longest name", nullptr, stored(std::string(kMaxGamePathBytes - 1, 'a') + "\\"),
       std::string(kMaxGamePathBytes - 1, 'a') + "\\", Source::GamePathFile},
      {"one byte too long", nullptr, stored(std::string(kMaxGamePathBytes, 'a') + "\\"), "Default\\", Source::Default},
      {"a megabyte name", nullptr, stored(std::string(1 << 20, 'a')), "Default\\", Source::Default},
      {"long NUL-padded name", nullptr, stored("Abc\\" + std::string(100000, '\0')), "Default\\", Source::Default},
  };
  // Each case gets its own temporary folder, so nothing made by an earlier case is seen.
  for (const Case& c : cases) {
    test::TempDir base;
    if (c.gameDir) fs::create_directory(base / c.gameDir);
    if (c.gamePath) {
      fs::create_directory(base / "Editor");
      test::writeFile(base / "Editor" / "GamePath.dat", c.gamePath->vec());
    }
    GameFolderChoice choice = ChooseGameFolder(base.path());
    // Comparing the shortened forms keeps a failing megabyte case readable; distinct long names
    // still differ in their ends or size.
    EXPECT_EQ(shown(choice.folder), shown(c.folder)) << c.name;
    EXPECT_EQ(choice.source, c.source) << c.name;
  }
}

// The Editor folder and its file are both found whatever their letter case on disk.
TEST(GameFolderChoice, FindsTheEditorFileInAnyCase) {
  test::TempDir base;
  fs::create_directory(base / "editor");
  test::writeFile(base / "editor" / "GAMEPATH.DAT", stored("Quest\\"));
  EXPECT_EQ(ChooseGameFolder(base.path()).folder, "Quest\\");
}

// The folder is found once, as the choice is made, under the name it has on disk.
TEST(GameFolderChoice, CarriesTheFolderFoundOnDisk) {
  test::TempDir base;
  fs::create_directory(base / "GAME");
  // The folder text stays "Game\\", while path carries the spelling the folder has on disk,
  // "GAME".
  EXPECT_EQ(ChooseGameFolder(base.path()).path, base / "GAME");
  fs::remove(base / "GAME");
  fs::create_directories(base / "editor");
  fs::create_directory(base / "quest");
  test::writeFile(base / "editor" / "GamePath.dat", stored("Quest\\"));
  // GamePath.dat says "Quest\\", but path takes the on-disk spelling "quest".
  EXPECT_EQ(ChooseGameFolder(base.path()).path, base / "quest");
  fs::remove(base / "editor" / "GamePath.dat");
  EXPECT_EQ(ChooseGameFolder(base.path()).path, base / "Default") << "a folder not made yet keeps its own spelling";
}

// A plain file named Game is passed over, so the choice goes on to GamePath.dat.
TEST(GameFolderChoice, OnlyAFolderNamedGameCounts) {
  test::TempDir base;
  test::writeFile(base / "Game", {1, 2, 3});
  fs::create_directory(base / "Editor");
  test::writeFile(base / "Editor" / "GamePath.dat", stored("Quest\\"));
  EXPECT_EQ(ChooseGameFolder(base.path()).folder, "Quest\\");
}

// A folder named GamePath.dat is not read as the file, and the choice falls through to Default.
TEST(GameFolderChoice, AGamePathThatIsAFolderCountsAsMissing) {
  test::TempDir base;
  fs::create_directories(base / "Editor" / "GamePath.dat");
  EXPECT_EQ(ChooseGameFolder(base.path()).source, Source::Default);
}

TEST(GameFolderChoice, LeavesTheFolderAsItWas) {
  test::TempDir base;
  fs::create_directory(base / "Editor");
  const test::Bytes bytes = stored("Quest\\");
  test::writeFile(base / "Editor" / "GamePath.dat", bytes);
  ChooseGameFolder(base.path());
  EXPECT_BYTES_EQ(test::readFile(base / "Editor" / "GamePath.dat"), bytes.vec());
  int entries = 0;
  // Counting every entry after the call shows the choice creates nothing, not even Default. The
  // byte comparison above shows it leaves the file unchanged.
  for (const auto& e : fs::recursive_directory_iterator(base.path())) entries += e.exists();
  EXPECT_EQ(entries, 2) << "only Editor and its file";
}

}  // namespace
}  // namespace zelvo
