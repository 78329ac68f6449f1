#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/SaveRecord.h"
#include "platform/core/SaveSideNames.h"
#include "support/Bytes.h"
#include "support/CutSaves.h"
#include "support/FileFaults.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Every entry under root: a file as its bytes, a link as where it points, a folder as "<folder>".
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = fs::relative(it->path(), root).string();
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) {
      entries[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(status)) {
      entries[name] = "<folder>";
    } else {
      std::vector<uint8_t> bytes = test::readFile(it->path());
      entries[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return entries;
}

std::string textOf(const fs::path& file) {
  std::vector<uint8_t> bytes = test::readFile(file);
  return std::string(bytes.begin(), bytes.end());
}

std::string pidSuffix() { return ".zelvo-" + std::to_string(::getpid()); }

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override { FileFaults::reset(); }
  void TearDown() override { FileFaults::reset(); }
  test::TempDir dir_;
};

TEST_F(AtomicFile, ReplacesTheTargetWhole) {
  test::writeFile(dir_ / "a.dat", {1, 2, 3});
  std::vector<uint8_t> next{9, 9};
  writeFileAtomically(dir_ / "a.dat", next);
  EXPECT_BYTES_EQ(test::readFile(dir_ / "a.dat"), next);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
}

TEST_F(AtomicFile, AFailedStageLeavesEveryTargetAndNoTemporaries) {
  test::writeFile(dir_ / "a.dat", {1});
  test::writeFile(dir_ / "b.dat", {2});
  std::vector<uint8_t> x{7, 7, 7};
  for (int failAt = 1; failAt <= 2; ++failAt) {
    FileFaults::reset();
    FileFaults::failWriteNumber(failAt);
    {
      FileTransaction t;
      EXPECT_THROW(
          {
            t.stage(dir_ / "a.dat", x);
            t.stage(dir_ / "b.dat", x);
          },
          EFileError);
    }
    EXPECT_BYTES_EQ(test::readFile(dir_ / "a.dat"), std::vector<uint8_t>{1});
    EXPECT_BYTES_EQ(test::readFile(dir_ / "b.dat"), std::vector<uint8_t>{2});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 2);
  }
}

TEST_F(AtomicFile, AFolderThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  std::vector<uint8_t> x{2};
  EXPECT_THROW(writeFileAtomically(dir_ / "missing/a.dat", x), EFileError);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 0);
}

TEST_F(AtomicFile, ATargetThatIsAFolderFailsAtCommitAndLeavesNoTemporary) {
  fs::create_directories(dir_ / "taken/inner");
  std::vector<uint8_t> x{2};
  EXPECT_THROW(writeFileAtomically(dir_ / "taken", x), EFileError);
  EXPECT_TRUE(fs::is_directory(dir_ / "taken/inner"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
}

// Whatever already holds a name the save would like for its own files (a file, a link to a
// file elsewhere, a link to nothing, a folder) is neither followed, written nor removed.
TEST_F(AtomicFile, ANameAlreadyTakenBesideTheTargetIsLeftAlone) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  const std::string pid = pidSuffix();
  enum Kind { File, LinkToFile, DanglingLink, Folder };
  for (const char* suffix : {".tmp", ".old"}) {
    for (Kind kind : {File, LinkToFile, DanglingLink, Folder}) {
      SCOPED_TRACE(std::string(suffix) + " kind " + std::to_string(kind));
      const fs::path game = dir_ / ("game" + std::to_string(kind) + suffix);
      fs::create_directory(game);
      const fs::path target = game / "a.dat";
      const fs::path taken = game / ("a.dat" + pid + suffix);
      const fs::path victim = elsewhere / ("victim" + std::to_string(kind) + suffix);
      test::writeFile(target, test::Bytes().text("old"));
      switch (kind) {
        case File: test::writeFile(taken, test::Bytes().text("someone's")); break;
        case LinkToFile:
          test::writeFile(victim, test::Bytes().text("victim"));
          fs::create_symlink(victim, taken);
          break;
        case DanglingLink: fs::create_symlink(victim, taken); break;
        case Folder: fs::create_directories(taken / "inner"); break;
      }
      const auto game0 = snapshot(game);
      const auto elsewhere0 = snapshot(elsewhere);

      writeFileAtomically(target, test::Bytes().text("new").vec());

      auto expected = game0;
      expected["a.dat"] = "new";
      EXPECT_EQ(snapshot(game), expected);
      EXPECT_EQ(snapshot(elsewhere), elsewhere0);
    }
  }
}

// A copy's source that is a pipe, from the start or put there after the reader looked at the
// name, is refused without waiting for a writer; the target stays as it was and nothing is left.
TEST_F(AtomicFile, ACopyFromAPipeIsRefusedWithoutWaiting) {
  const fs::path game = dir_ / "game", source = dir_ / "source" / "a.bmp";
  fs::create_directories(game);
  fs::create_directories(source.parent_path());
  test::writeFile(game / "a.bmp", test::Bytes().text("old"));
  for (const bool fromTheStart : {true, false}) {
    SCOPED_TRACE(fromTheStart ? "a pipe from the start" : "a pipe put in place after the look");
    test::writeFile(source, test::Bytes().text("picture"));
    std::optional<test::FifoWatch> watch;
    std::optional<test::PipeSwappedIn> swap;
    if (fromTheStart) {
      test::makeOddEntry(source, test::OddEntry::Fifo);
      watch.emplace(source);
    } else {
      swap.emplace(source);
    }
    try {
      FileTransaction t;
      t.stageCopy(game / "a.bmp", source);
      t.commit();
      ADD_FAILURE() << "copied";
    } catch (const EFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read '" + source.string() + "': is not a file");
    }
    if (swap) {
      EXPECT_TRUE(swap->Swapped());
    }
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
    swap.reset();
    watch.reset();
    EXPECT_EQ(snapshot(game), (std::map<std::string, std::string>{{"a.bmp", "old"}}));
    fs::remove(source);
  }
}

// The targets of one transaction: a file, a name not yet taken, a link to a file elsewhere and
// a second file. Any one of them becoming unreplaceable leaves all four as they were.
class AtomicFileTransaction : public AtomicFile {
 protected:
  void SetUp() override {
    AtomicFile::SetUp();
    game_ = dir_ / "game";
    fs::create_directories(game_);
    fs::create_directories(dir_ / "elsewhere");
    test::writeFile(game_ / "a.dat", test::Bytes().text("old a"));
    test::writeFile(game_ / "d.dat", test::Bytes().text("old d"));
    test::writeFile(dir_ / "elsewhere" / "c.dat", test::Bytes().text("old c"));
    fs::create_symlink(dir_ / "elsewhere" / "c.dat", game_ / "c.dat");
  }
  void stageAll(FileTransaction& t) {
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"}) t.stage(game_ / name, test::Bytes().text("new").vec());
  }
  std::map<std::string, std::string> state() { return snapshot(dir_.path()); }
  fs::path game_;
};

TEST_F(AtomicFileTransaction, ATargetThatIsAFolderLeavesEveryTargetAsItWas) {
  for (const char* blocked : {"a.dat", "b.dat", "c.dat", "d.dat"}) {
    SCOPED_TRACE(blocked);
    fs::remove(game_ / blocked);
    fs::create_directories(game_ / blocked / "inner");
    test::writeFile(game_ / blocked / "inner" / "kept", test::Bytes().text("kept"));
    const auto before = state();
    {
      FileTransaction t;
      stageAll(t);
      EXPECT_THROW(t.commit(), EFileError);
    }
    EXPECT_EQ(state(), before);
    fs::remove_all(game_ / blocked);
    if (std::string(blocked) == "c.dat")
      fs::create_symlink(dir_ / "elsewhere" / "c.dat", game_ / "c.dat");
    else if (std::string(blocked) != "b.dat")
      test::writeFile(game_ / blocked, test::Bytes().text(std::string("old ") + blocked[0]));
  }
}

TEST_F(AtomicFileTransaction, ARenameThatFailsPutsBackWhatWasAlreadyReplaced) {
  const auto before = state();
  for (int failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(failing);
    FileFaults::failRenameNumber(failing);
    {
      FileTransaction t;
      stageAll(t);
      EXPECT_THROW(t.commit(), EFileError);
    }
    EXPECT_EQ(state(), before);
  }
  FileFaults::failRenameNumber(5);
  FileTransaction t;
  stageAll(t);
  t.commit();
  for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"}) {
    EXPECT_EQ(textOf(game_ / name), "new") << name;
    EXPECT_FALSE(fs::is_symlink(game_ / name)) << name;
  }
  EXPECT_EQ(textOf(dir_ / "elsewhere" / "c.dat"), "old c");
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), {}), 4);
}

// A failure names the file the user knows, whichever step of the temporary file it hit: its
// making (no folder) or its writing (here, more than the process may write).
TEST_F(AtomicFile, AFailureNamesTheTargetNeverItsTemporaryFile) {
  const std::vector<uint8_t> big(1 << 16, 7);
  struct Case {
    const char* what;
    fs::path target;
    bool limitFileSize;
  };
  for (const Case& c : {Case{"no folder", dir_ / "missing" / "a.dat", false}, Case{"too large", dir_ / "a.dat", true}}) {
    SCOPED_TRACE(c.what);
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    if (c.limitFileSize) {
      struct rlimit small = old;
      small.rlim_cur = 1024;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    try {
      writeFileAtomically(c.target, big);
      ADD_FAILURE() << "written";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.path(), c.target.string());
      EXPECT_EQ(std::string(e.what()).find(".zelvo-"), std::string::npos) << e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 0) << "nothing left behind";
  }
}

// The renames of a commit reach the disk with their folders: each folder is synced once, after
// the last rename.
TEST_F(AtomicFileTransaction, EachFolderIsSyncedOnceAfterTheRenames) {
  fs::create_directories(dir_ / "other");
  FileTransaction t;
  stageAll(t);
  t.stage(dir_ / "other" / "e.dat", test::Bytes().text("new").vec());
  t.stage(game_ / "f.dat", test::Bytes().text("new").vec());
  FileFaults::reset();
  t.commit();
  std::vector<std::pair<FileStep, fs::path>> expected;
  for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"}) expected.emplace_back(FileStep::Rename, game_ / name);
  expected.emplace_back(FileStep::Rename, dir_ / "other" / "e.dat");
  expected.emplace_back(FileStep::Rename, game_ / "f.dat");
  expected.emplace_back(FileStep::SyncFolder, game_);
  expected.emplace_back(FileStep::SyncFolder, dir_ / "other");
  EXPECT_EQ(FileFaults::stepsSoFar(), expected);
}

// A folder that cannot be synced is reported; its files are new, and nothing is kept aside.
TEST_F(AtomicFileTransaction, AFolderThatCannotBeSyncedIsReported) {
  FileFaults::failSyncNumber(1);
  FileTransaction t;
  stageAll(t);
  try {
    t.commit();
    ADD_FAILURE() << "committed";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.path(), game_.string());
    EXPECT_NE(std::string(e.what()).find("may not survive a power loss"), std::string::npos) << e.what();
  }
  for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"}) EXPECT_EQ(textOf(game_ / name), "new") << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), {}), 4);
}

// With a record folder, a commit of several files writes its record once every file is written
// and takes it away once the renames are on the disk; while it renames, the record names each
// target relative to the folder, with the temporary file that replaces it.
TEST_F(AtomicFileTransaction, ACommitKeepsARecordOfItsRenamesWhileItRenames) {
  const fs::path record = game_ / std::string(kSaveRecordName);
  auto commit = [this] {
    FileTransaction t;
    t.RecordIn(game_);
    stageAll(t);
    t.commit();
  };
  const std::vector<FileStep> steps = test::stepsOf(commit);
  std::vector<FileStep> expected(4, FileStep::Write);
  expected.push_back(FileStep::WriteRecord);
  expected.insert(expected.end(), 4, FileStep::Rename);
  expected.push_back(FileStep::SyncFolder);
  expected.push_back(FileStep::RemoveRecord);
  EXPECT_EQ(steps, expected);
  EXPECT_FALSE(fs::exists(record));
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), {}), 4);
  for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"})
    test::writeFile(game_ / name, test::Bytes().text("old"));

  test::PausedChild renaming(commit, 5);
  ASSERT_TRUE(renaming.Reached());
  const std::vector<SaveRecordEntry> entries = DecodeSaveRecord(test::readFile(record), record.string());
  ASSERT_EQ(entries.size(), 4u);
  const char* names[] = {"a.dat", "b.dat", "c.dat", "d.dat"};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].target, fs::path(names[i]));
    EXPECT_EQ(textOf(game_ / entries[i].temporary), "new");
    EXPECT_EQ(textOf(game_ / entries[i].kept), "old");
  }
  EXPECT_EQ(renaming.Resume(), test::ChildEnd::Finished);
  EXPECT_FALSE(fs::exists(record));
}

// A record that cannot be written fails the commit before anything is renamed; a rename that
// fails takes the record away before it puts back, so nobody finishes what was taken back.
TEST_F(AtomicFileTransaction, ACommitThatFailsLeavesNoRecord) {
  const auto before = state();
  for (void (*fail)(int) : {&FileFaults::failRecordNumber, &FileFaults::failRenameNumber}) {
    FileFaults::reset();
    fail(1);
    {
      FileTransaction t;
      t.RecordIn(game_);
      stageAll(t);
      EXPECT_THROW(t.commit(), EFileError);
    }
    EXPECT_EQ(state(), before);
  }
}

// Only a commit of several files inside the folder needs a record: one file is replaced by one
// rename, and an opener would rename nothing outside the folder, as written or through a link.
TEST_F(AtomicFileTransaction, ACommitARecordCannotServeGoesWithoutOne) {
  fs::create_directory_symlink(dir_ / "elsewhere", game_ / "linked");
  struct Case {
    const char* what;
    std::vector<fs::path> targets;
  };
  for (const Case& c : {Case{"one file", {game_ / "a.dat"}},
                        Case{"a file beside the folder", {game_ / "a.dat", dir_ / "e.dat"}},
                        Case{"a file through a link out", {game_ / "a.dat", game_ / "linked" / "e.dat"}}}) {
    SCOPED_TRACE(c.what);
    FileFaults::reset();
    FileTransaction t;
    t.RecordIn(game_);
    for (const fs::path& target : c.targets) t.stage(target, test::Bytes().text("new").vec());
    t.commit();
    for (const auto& [step, path] : FileFaults::stepsSoFar()) EXPECT_NE(step, FileStep::WriteRecord) << path;
    for (const fs::path& target : c.targets) EXPECT_EQ(textOf(target), "new");
  }
}

}  // namespace
}  // namespace zelvo
