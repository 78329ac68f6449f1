// Opening a file to read it: only a regular file is opened, whatever else stands at the name is
// said, and nothing larger than its kind is read.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <optional>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/core/RegularFile.h"
#include "support/Bytes.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

std::string refusal(const std::function<void()>& open) {
  try {
    open();
  } catch (const EFileError& e) {
    return e.what();
  }
  return "opened";
}

TEST(RegularFile, OpensAPlainFileOrALinkToOneAndReadsItWhole) {
  test::TempDir dir;
  test::writeFile(dir / "a.dat", {1, 2, 3, 4});
  fs::create_symlink("a.dat", dir / "link.dat");
  for (const char* name : {"a.dat", "link.dat"}) {
    RegularFile file(dir / name, 4, "a test file");
    EXPECT_EQ(file.size(), 4) << name;
    EXPECT_BYTES_EQ(file.ReadAll(), (std::vector<uint8_t>{1, 2, 3, 4}));
  }
  EXPECT_FALSE(RegularFile::OpenIfPresent(dir / "missing.dat", 4).has_value());
  EXPECT_EQ(refusal([&] { RegularFile(dir / "missing.dat", 4); }),
            "cannot read '" + (dir / "missing.dat").string() + "': does not exist");
}

// Refused by its size alone, before a byte is read: a file of 2 GB holes costs nothing to refuse.
TEST(RegularFile, AFileLargerThanItsKindIsRefusedBeforeItIsRead) {
  test::TempDir dir;
  const fs::path huge = dir / "huge.dat";
  test::writeFile(huge, {});
  fs::resize_file(huge, uint64_t(1) << 31);
  EXPECT_EQ(refusal([&] { RegularFile(huge, 1 << 20, "a test file"); }),
            "cannot read '" + huge.string() + "': is 2147483648 bytes, more than a test file can hold (1048576)");
  EXPECT_NE(refusal([&] { readWholeFile(huge); }).find("more than"), std::string::npos);
}

// A pipe is never opened (a reader would wait for a writer for ever), a folder never read, and
// neither is reported as missing; a link that leads nowhere is not a missing file either.
TEST(RegularFile, WhatIsNoRegularFileIsRefusedSayingWhatItIs) {
  for (test::OddEntry kind : test::kOddEntries) {
    SCOPED_TRACE(test::nameOf(kind));
    test::TempDir dir;
    const fs::path at = dir / "a.dat";
    test::makeOddEntry(at, kind);
    std::optional<test::FifoWatch> watch;
    if (kind == test::OddEntry::Fifo) watch.emplace(at);
    const std::string expected = "cannot read '" + at.string() + "': " + test::reasonFor(kind);
    EXPECT_EQ(refusal([&] { RegularFile::OpenIfPresent(at, 1 << 20); }), expected);
    EXPECT_EQ(refusal([&] { FileStream(at, FileStream::Mode::Read); }), expected);
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
  }
}

// Another program may put a pipe at the name between the look at it and the opening: it is opened
// without waiting for a writer and refused once open, before a byte is read, by the reader and by
// the streams over it.
TEST(RegularFile, APipePutInPlaceAfterTheLookIsRefusedOnceOpen) {
  const std::pair<const char*, std::function<void(const fs::path&)>> readers[] = {
      {"the reader", [](const fs::path& at) { RegularFile(at, 1 << 20).ReadAll(); }},
      {"a stream", [](const fs::path& at) { FileStream(at, FileStream::Mode::Read); }},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.first);
    const auto& read = reader.second;
    test::TempDir dir;
    const fs::path at = dir / "a.dat";
    test::writeFile(at, {1, 2, 3});
    test::PipeSwappedIn swap(at);
    EXPECT_EQ(refusal([&] { read(at); }), "cannot read '" + at.string() + "': is not a file");
    EXPECT_TRUE(swap.Swapped());
  }
}

TEST(RegularFile, AFileThatMayNotBeReadSaysSo) {
  test::TempDir dir;
  test::writeFile(dir / "locked.dat", {1});
  test::makeUnreadable(dir / "locked.dat");
  test::ReadPermissionsHold hold;
  EXPECT_EQ(refusal([&] { RegularFile(dir / "locked.dat", 4); }),
            "cannot open '" + (dir / "locked.dat").string() + "': Permission denied");
}

}  // namespace
}  // namespace zelvo
