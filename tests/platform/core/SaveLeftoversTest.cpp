// What saves cut off left in a game folder is cleared away; nothing else is, however it is named.

#include "platform/core/SaveLeftovers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/SaveSideNames.h"
#include "support/Bytes.h"
#include "support/CutSaves.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Lists every entry below root, files and folders, as relative generic paths.
// recursive_directory_iterator does not follow folder links by default, so "Etc" is listed but not
// what it leads to.
std::set<std::string> namesBelow(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(e.path(), root).generic_string());
  return names;
}

TEST(SaveLeftovers, OnlyFilesOfSavesWhoseProcessEndedGo) {
  test::TempDir dir;
  const fs::path game = dir / "Game", outside = dir / "Outside";
  // dead is an ended process; the parent process is still running, so names under its number
  // belong to a live save.
  const pid_t dead = test::endedProcess(), alive = ::getppid();
  auto side = [](const std::string& target, SideKind kind, pid_t pid, int attempt = 0) {
    return SaveSideName(target, kind, pid, attempt);
  };
  // Under this process's own number: spared while a FileTransaction is open, removed once none is.
  const std::string own = "Data/" + SaveSideName("Job.Dat", SideKind::Temporary, ::getpid(), 0);
  const std::set<std::string> gone{own,
      "Data/" + side("Chara.Dat", SideKind::Temporary, dead),
      "Maps/" + side("tree.map", SideKind::KeptOld, dead, 2),
      "Graphics/sub/deep/" + side("Hero.bmp", SideKind::Temporary, dead),
      side(std::string(kSaveRecordName), SideKind::Temporary, dead),
  };
  // Kept are names a person could give, a side name of a living process, and a folder under a dead
  // process's side name; a folder is not removed even under a save's name.
  const std::set<std::string> kept{
      "Data/notes.tmp", "Data/backup.old", "Data/Chara.Dat", std::string(kSaveRecordName),
      "Data/" + side("Party.Dat", SideKind::Temporary, alive),
      "Graphics/" + side("Folder", SideKind::Temporary, dead) + "/inside.bmp",
  };
  for (const std::string& name : gone) {
    fs::create_directories((game / name).parent_path());
    test::writeFile(game / name, {1});
  }
  for (const std::string& name : kept) {
    fs::create_directories((game / name).parent_path());
    test::writeFile(game / name, {2});
  }
  // A link under a save's name, and a link to a folder elsewhere holding a file under one.
  fs::create_directories(outside);
  test::writeFile(outside / side("Far.Dat", SideKind::Temporary, dead), {3});
  fs::create_symlink(game / "Data" / "notes.tmp", game / "Data" / side("Link.Dat", SideKind::Temporary, dead));
  fs::create_directory_symlink(outside, game / "Etc");
  const std::set<std::string> before = namesBelow(game);

  {
    // While this process saves, files under its own number may be that save's.
    FileTransaction open;
    // With the transaction open, every leftover but this process's own goes, hence one fewer.
    EXPECT_EQ(ClearSaveLeftovers(game), gone.size() - 1);
    EXPECT_TRUE(fs::exists(game / own));
  }
  EXPECT_EQ(ClearSaveLeftovers(game), 1u) << "this process saves no more: its own leftovers go too";

  // The link named like a save's file is not in gone, so it stays in expected: links are kept, not
  // removed.
  std::set<std::string> expected = before;
  for (const std::string& name : gone) expected.erase(name);
  EXPECT_EQ(namesBelow(game), expected);
  // The file reached only through the Etc link survives, so the clearing did not descend into the
  // link.
  EXPECT_TRUE(fs::exists(outside / side("Far.Dat", SideKind::Temporary, dead))) << "a link was followed";
}

}  // namespace
}  // namespace zelvo
