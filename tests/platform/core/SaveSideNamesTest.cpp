/*
 * Checks that SaveSideName builds names that the recognisers accept, and that names a person could
 * give are not taken for them. The expected strings show the form: "Chara.Dat.zelvo-123.tmp" for a
 * temporary file with attempt 0, and "Chara.Dat.zelvo-123-2.old" for a kept old file with attempt
 * 2. SaveSideNameProcess returns the process number written into a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/core/SaveSideNames.h"

namespace zelvo {
namespace {

TEST(SaveSideNames, EveryNameASaveMakesIsKnownAsOneWithItsProcess) {
  for (SideKind kind : {SideKind::Temporary, SideKind::KeptOld}) {
    for (int attempt : {0, 1, 999}) {
      // Every combination of both kinds with attempts 0, 1 and 999 must give back the process
      // number it was built with.
      const std::string name = SaveSideName("Extra008.bmp", kind, 26712, attempt);
      pid_t pid = 0;
      EXPECT_TRUE(SaveSideNameProcess(name, pid)) << name;
      EXPECT_EQ(pid, 26712) << name;
    }
  }
  EXPECT_EQ(SaveSideName("Chara.Dat", SideKind::Temporary, 123, 0), "Chara.Dat.zelvo-123.tmp");
  EXPECT_EQ(SaveSideName("Chara.Dat", SideKind::KeptOld, 123, 2), "Chara.Dat.zelvo-123-2.old");
}

TEST(SaveSideNames, NamesAPersonCouldGiveAreNotTakenForASavesOwn) {
  // Near misses are refused: no target, no or bad digits, process 0, a number too long, extra
  // parts, text after the extension, and an upper-case extension.
  for (const char* name : {"Chara.Dat", "notes.tmp", "backup.old", ".zelvo-12.tmp", "a.zelvo-.tmp",
                           "a.zelvo-12x.tmp", "a.zelvo-12-.old", "a.zelvo-12-3-4.old", "a.zelvo-0.tmp",
                           "a.zelvo-99999999999.tmp", "a.zelvo-12.tmp.bmp", "a.zelvo-12.TMP"}) {
    EXPECT_FALSE(IsSaveSideName(name)) << name;
  }
}

// The record is a save's file too, though it names no process; a side name belongs to the one
// target whose name it starts with, and to its kind.
TEST(SaveSideNames, TheRecordAndEachTargetsOwnNamesAreKnown) {
  EXPECT_TRUE(IsSaveSideName(kSaveRecordName));
  pid_t pid = 0;
  // The record counts as a save's file but carries no process number.
  EXPECT_FALSE(SaveSideNameProcess(kSaveRecordName, pid));
  EXPECT_TRUE(IsSaveSideName(SaveSideName(kSaveRecordName, SideKind::Temporary, 5, 0)));
  EXPECT_TRUE(IsSaveSideNameOf("a.dat.zelvo-12.tmp", "a.dat", SideKind::Temporary));
  EXPECT_TRUE(IsSaveSideNameOf("a.dat.zelvo-12-3.old", "a.dat", SideKind::KeptOld));
  // IsSaveSideNameOf rejects the wrong kind, another target, a target that is only part of the
  // name, a folder in the name, a side name of a side name, and the target's own name.
  for (const auto& [name, target, kind] :
       {std::tuple{"a.dat.zelvo-12.tmp", "a.dat", SideKind::KeptOld}, {"a.dat.zelvo-12.old", "a.dat", SideKind::Temporary},
        {"a.dat.zelvo-12.tmp", "b.dat", SideKind::Temporary}, {"xa.dat.zelvo-12.tmp", "a.dat", SideKind::Temporary},
        {"a.dat.zelvo-12.tmp", "a", SideKind::Temporary}, {"a.dat.zelvo-1.zelvo-12.tmp", "a.dat", SideKind::Temporary},
        {"sub/a.dat.zelvo-12.tmp", "a.dat", SideKind::Temporary}, {"a.dat", "a.dat", SideKind::Temporary}}) {
    EXPECT_FALSE(IsSaveSideNameOf(name, target, kind)) << name << " beside " << target;
  }
}

}  // namespace
}  // namespace zelvo
