// A commit cut off for real at each of its steps, then finished as an opener finishes it; the
// finishing itself cut off and run again; and records that are not whole ones of a save, which
// rename nothing and say why.

#include "platform/core/UnfinishedSave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/SaveLeftovers.h"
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
using Entries = std::map<std::string, std::string>;

// Every entry below root: a file as its bytes, a link as where it leads, a folder as "<folder>".
Entries entriesOf(const fs::path& root) {
  Entries out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = fs::relative(it->path(), root).generic_string();
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) {
      out[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(status)) {
      out[name] = "<folder>";
    } else if (fs::is_regular_file(status)) {
      const std::vector<uint8_t> bytes = test::readFile(it->path());
      out[name] = std::string(bytes.begin(), bytes.end());
    } else {
      out[name] = "<other>";
    }
  }
  return out;
}

// The same without the files saves leave beside their targets.
Entries gameFilesOf(const fs::path& root) {
  Entries out = entriesOf(root);
  std::erase_if(out, [](const auto& e) { return IsSaveSideName(fs::path(e.first).filename().string()); });
  return out;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A game of three files in two folders, the third one new, saved together.
class UnfinishedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    FileFaults::reset();
    fs::create_directories(game() / "Data");
    fs::create_directories(game() / "Maps");
    test::writeFile(game() / "Data" / "a.dat", bytesOf("old a"));
    test::writeFile(game() / "Maps" / "b.map", bytesOf("old b"));
    old_ = entriesOf(game());
    neu_ = old_;
    for (const char* name : {"Data/a.dat", "Maps/b.map", "Data/c.dat"}) neu_[name] = std::string("new ") + name;
  }
  void TearDown() override {
    FileFaults::reset();
    SetUnfinishedSaveWait(std::chrono::seconds(10));
  }
  fs::path game() const { return dir_ / "Game"; }
  std::function<void()> save() {
    return [this] {
      FileTransaction t;
      t.RecordIn(game());
      for (const char* name : {"Data/a.dat", "Maps/b.map", "Data/c.dat"})
        t.stage(game() / name, bytesOf(std::string("new ") + name));
      t.commit();
    };
  }
  void restore(const Entries& state) {
    fs::remove_all(game());
    for (const auto& [name, what] : state) {
      fs::create_directories((game() / name).parent_path());
      if (what == "<folder>")
        fs::create_directories(game() / name);
      else
        test::writeFile(game() / name, bytesOf(what));
    }
  }
  fs::path record() const { return game() / std::string(kSaveRecordName); }
  // A record of the save's renames, with each temporary file in place beside its target.
  void writeCutSave(const std::vector<SaveRecordEntry>& entries) {
    for (const SaveRecordEntry& e : entries)
      if (StaysInsideFolder(e.target) && fs::is_directory((game() / e.target).parent_path()))
        test::writeFile((game() / e.target).parent_path() / e.temporary, bytesOf("new"));
    test::writeFile(record(), EncodeSaveRecord(entries));
  }
  std::string temporaryOf(const std::string& target) const {
    return SaveSideName(target, SideKind::Temporary, dead_, 0);
  }

  test::TempDir dir_;
  Entries old_, neu_;
  pid_t dead_ = test::endedProcess();
};

// Cut before its record is in place, a commit has replaced nothing; cut at any later step, the
// next opener finishes it. Either way nothing of it is left once the game is opened to be written.
TEST_F(UnfinishedSave, ACommitKilledAtAnyStepIsFoundWhollyOldOrFinishedWhollyNew) {
  const std::vector<FileStep> steps = test::stepsOf(save());
  ASSERT_EQ(entriesOf(game()), neu_);
  const size_t recorded = size_t(std::find(steps.begin(), steps.end(), FileStep::WriteRecord) - steps.begin());
  ASSERT_LT(recorded, steps.size());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::Rename), 3);
  EXPECT_EQ(steps.back(), FileStep::RemoveRecord);
  for (size_t cut = 0; cut < steps.size(); ++cut) {
    SCOPED_TRACE("killed at step " + std::to_string(cut));
    restore(old_);
    ASSERT_EQ(test::runKilledAtStep(save(), cut), test::ChildEnd::Killed);
    EXPECT_EQ(fs::exists(record()), cut > recorded);
    const std::optional<std::string> note = FinishUnfinishedSave(game());
    EXPECT_EQ(note.has_value(), cut > recorded);
    if (note) {
      EXPECT_NE(note->find(game().string() + ": a save of this game was cut off"), std::string::npos) << *note;
    }
    EXPECT_EQ(gameFilesOf(game()), cut > recorded ? neu_ : old_);
    ClearSaveLeftovers(game());
    EXPECT_EQ(entriesOf(game()), cut > recorded ? neu_ : old_);
  }
}

// Finishing is cut off in turn at each of its steps: the next opener finishes what is left.
TEST_F(UnfinishedSave, AFinishingCutOffIsFinishedByTheNextOpener) {
  const std::vector<FileStep> steps = test::stepsOf(save());
  const size_t firstRename = size_t(std::find(steps.begin(), steps.end(), FileStep::Rename) - steps.begin());
  restore(old_);
  ASSERT_EQ(test::runKilledAtStep(save(), firstRename + 1), test::ChildEnd::Killed);
  const Entries cutSave = entriesOf(game());
  auto finishing = [this] { FinishUnfinishedSave(game()); };
  const std::vector<FileStep> finishSteps = test::stepsOf(finishing);
  ASSERT_EQ(gameFilesOf(game()), neu_);
  const size_t removal =
      size_t(std::find(finishSteps.begin(), finishSteps.end(), FileStep::RemoveRecord) - finishSteps.begin());
  ASSERT_LT(removal, finishSteps.size());
  EXPECT_EQ(std::count(finishSteps.begin(), finishSteps.begin() + std::ptrdiff_t(removal), FileStep::Rename), 3);
  for (size_t cut = 0; cut <= removal; ++cut) {
    SCOPED_TRACE("finishing killed at step " + std::to_string(cut));
    restore(cutSave);
    ASSERT_EQ(test::runKilledAtStep(finishing, cut), test::ChildEnd::Killed);
    EXPECT_TRUE(fs::exists(record()));
    EXPECT_TRUE(FinishUnfinishedSave(game()).has_value());
    EXPECT_FALSE(fs::exists(record()));
    EXPECT_EQ(gameFilesOf(game()), neu_);
  }
}

// The record names its files relative to the game folder: the game moved with it is finished
// where it now lies, and nothing is renamed where it lay.
TEST_F(UnfinishedSave, AGameMovedWithItsRecordIsFinishedWhereItLies) {
  const std::vector<FileStep> steps = test::stepsOf(save());
  restore(old_);
  ASSERT_EQ(test::runKilledAtStep(save(), steps.size() - 2), test::ChildEnd::Killed);
  const fs::path moved = dir_ / "Moved";
  fs::rename(game(), moved);
  fs::create_directories(game());
  ASSERT_TRUE(FinishUnfinishedSave(moved).has_value());
  EXPECT_EQ(gameFilesOf(moved), neu_);
  EXPECT_TRUE(fs::is_empty(game()));
}

// Whatever a record says, what it renames lies in the game folder: a record that is no whole one
// of a save's renames nothing, says why and goes; a file it names outside stays as it is.
TEST_F(UnfinishedSave, AHostileRecordRenamesNothingAndSaysWhy) {
  const fs::path outside = dir_ / "Outside";
  fs::create_directories(outside);
  test::writeFile(outside / "victim.dat", bytesOf("victim"));
  test::writeFile(outside / temporaryOf("victim.dat"), bytesOf("evil"));
  fs::create_directory_symlink(outside, game() / "Link");
  fs::create_directories(game() / "Data" / "sub");
  const std::string a = temporaryOf("a.dat");
  struct Case {
    const char* what;
    std::vector<SaveRecordEntry> entries;
    const char* why;
  };
  const std::vector<Case> cases{
      {"a name climbing out", {{"Data/a.dat", a, ""}, {"../Outside/victim.dat", temporaryOf("victim.dat"), ""}},
       "lies outside the game folder"},
      {"a name climbing out and back", {{"Data/../../Outside/victim.dat", temporaryOf("victim.dat"), ""}},
       "lies outside the game folder"},
      {"an absolute name", {{outside / "victim.dat", temporaryOf("victim.dat"), ""}}, "lies outside the game folder"},
      {"an empty name", {{"", a, ""}}, "lies outside the game folder"},
      {"a name through a link out", {{"Data/a.dat", a, ""}, {"Link/victim.dat", temporaryOf("victim.dat"), ""}},
       "lies through a link outside the game folder"},
      {"a temporary name a save does not give", {{"Data/a.dat", "notes.txt", ""}}, "is no temporary name"},
      {"a temporary name in another folder", {{"Data/a.dat", "sub/" + a, ""}}, "is no temporary name"},
      {"a temporary name of another target", {{"Data/a.dat", temporaryOf("b.map"), ""}}, "is no temporary name"},
      {"a kept name a save does not give", {{"Data/a.dat", a, "a.dat.bak"}}, "is no name a save keeps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeCutSave(c.entries);
    const Entries before = gameFilesOf(game());
    const Entries outsideBefore = entriesOf(outside);
    std::optional<std::string> note;
    ASSERT_NO_THROW(note = FinishUnfinishedSave(game()));
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find(c.why), std::string::npos) << *note;
    EXPECT_NE(note->find("nothing was renamed"), std::string::npos) << *note;
    EXPECT_EQ(gameFilesOf(game()), before);
    EXPECT_EQ(entriesOf(outside), outsideBefore);
    EXPECT_FALSE(fs::exists(record())) << "a record of no save stays";
  }
}

// A record cut short at any byte, or changed in one, is no record: the save that wrote it began no
// rename, and its temporary files are leftovers.
TEST_F(UnfinishedSave, ARecordCutShortOrChangedRenamesNothing) {
  const std::vector<SaveRecordEntry> entries{{"Data/a.dat", temporaryOf("a.dat"), ""},
                                             {"Maps/b.map", temporaryOf("b.map"), ""}};
  const std::vector<uint8_t> whole = EncodeSaveRecord(entries);
  for (size_t length = 0; length <= whole.size(); ++length) {
    for (bool changed : {false, true}) {
      if (length == whole.size() && !changed) continue;
      SCOPED_TRACE(std::to_string(length) + (changed ? " bytes, one changed" : " bytes"));
      std::vector<uint8_t> bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length));
      if (changed) {
        if (bytes.empty()) continue;
        bytes[bytes.size() / 2] ^= 0x20;
      }
      writeCutSave(entries);
      test::writeFile(record(), bytes);
      std::optional<std::string> note;
      ASSERT_NO_THROW(note = FinishUnfinishedSave(game()));
      ASSERT_TRUE(note.has_value());
      EXPECT_NE(note->find("no whole record"), std::string::npos) << *note;
      EXPECT_EQ(gameFilesOf(game()), old_);
      EXPECT_FALSE(fs::exists(record()));
      EXPECT_EQ(ClearSaveLeftovers(game()), 2u) << "its temporary files are leftovers";
    }
  }
}

// Counts and lengths are checked against the bytes there are before anything is made of them; a
// record larger than any save writes is never read.
TEST_F(UnfinishedSave, ARecordOfGiantCountsOrSizeIsRefusedUnread) {
  // A record whose hash holds but whose count or a name's length claims more than it holds.
  auto rehashed = [](std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() - 8);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(hash >> (8 * i)));
    return bytes;
  };
  std::vector<uint8_t> count = EncodeSaveRecord({{"Data/a.dat", temporaryOf("a.dat"), ""}});
  LittleEndian::storeU32(count.data() + 12, 0xFFFFFFFF);
  std::vector<uint8_t> length = EncodeSaveRecord({{"Data/a.dat", temporaryOf("a.dat"), ""}});
  LittleEndian::storeU32(length.data() + 16, 0xFFFFFFF0);
  for (const auto& [what, bytes] :
       {std::pair{"a giant count", rehashed(count)}, {"a giant length", rehashed(length)}}) {
    SCOPED_TRACE(what);
    test::writeFile(record(), bytes);
    std::optional<std::string> note;
    ASSERT_NO_THROW(note = FinishUnfinishedSave(game()));
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find("no whole record"), std::string::npos) << *note;
    EXPECT_FALSE(fs::exists(record()));
  }
  {
    SCOPED_TRACE("a giant file");
    test::writeFile(record(), {});
    fs::resize_file(record(), uint64_t(kMaxSaveRecordBytes) * 4);
    std::optional<std::string> note;
    ASSERT_NO_THROW(note = FinishUnfinishedSave(game()));
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find("larger than any save's record"), std::string::npos) << *note;
    EXPECT_FALSE(fs::exists(record()));
  }
  EXPECT_EQ(gameFilesOf(game()), old_);
}

// Something other than a file at the record's name is no save's: it is said, never read, never
// blocked on, and left as it stands.
TEST_F(UnfinishedSave, WhatStandsAtTheRecordsNameInsteadOfAFileIsLeftAsItStands) {
  for (test::OddEntry kind : test::kOddEntries) {
    SCOPED_TRACE(test::nameOf(kind));
    test::makeOddEntry(record(), kind);
    std::optional<test::FifoWatch> watch;
    if (kind == test::OddEntry::Fifo) watch.emplace(record());
    const fs::file_type stood = fs::symlink_status(record()).type();
    std::optional<std::string> note;
    ASSERT_NO_THROW(note = FinishUnfinishedSave(game()));
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find("is not a save's record, and is left as it is"), std::string::npos) << *note;
    EXPECT_EQ(fs::symlink_status(record()).type(), stood);
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
  }
}

// A record its save still holds is never finished under it: the opener waits, then gives up
// saying so, and the save's files stay as they are.
TEST_F(UnfinishedSave, ARecordARunningSaveHoldsIsWaitedForNotFinished) {
  SetUnfinishedSaveWait(std::chrono::milliseconds(30));
  const std::vector<FileStep> steps = test::stepsOf(save());
  restore(old_);
  const size_t secondRename =
      size_t(std::find(steps.begin(), steps.end(), FileStep::Rename) - steps.begin()) + 1;
  test::PausedChild saving(save(), secondRename);
  ASSERT_TRUE(saving.Reached());
  const Entries during = entriesOf(game());
  try {
    FinishUnfinishedSave(game());
    ADD_FAILURE() << "finished under the running save";
  } catch (const EFileError& error) {
    EXPECT_EQ(error.path(), game().string());
    EXPECT_NE(std::string(error.what()).find("another program is saving this game"), std::string::npos) << error.what();
  }
  EXPECT_EQ(ClearSaveLeftovers(game()), 0u) << "the running save's files are its own";
  EXPECT_EQ(entriesOf(game()), during);
  ASSERT_EQ(saving.Resume(), test::ChildEnd::Finished);
  EXPECT_EQ(FinishUnfinishedSave(game()), std::nullopt);
  EXPECT_EQ(entriesOf(game()), neu_);
}

}  // namespace
}  // namespace zelvo
