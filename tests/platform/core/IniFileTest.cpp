/*
 * Tests IniDocument, which parses INI bytes, finds keys, edits them with Set and writes them back
 * with Serialize. It also tests ParseIniInteger and IniFile, which works on a file by its path.
 * Each IniFile call reads the file as it is on disk, so two objects on one path see each other's
 * writes. Set refuses names and values that would break the line layout. Reads fall back to
 * defaults on a missing, oversized or non-regular file. FileFaults arms write failures, and the
 * fixture resets it after every test so no armed fault carries into the next.
 */
#include "platform/core/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Copies every char as one byte, so NUL, CR and high bytes such as CP932 or the UTF-8 mark reach
// the parser unchanged.
std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Parses the text afresh for each lookup, so no case sees another case's document.
std::optional<std::string> find(std::string_view file, std::string_view section, std::string_view key) {
  return IniDocument::Parse(bytesOf(file)).Find(section, key);
}

TEST(IniDocument, FindsValuesAsWindowsReadsThem) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // Cases holding NUL are built with the s suffix, because a plain literal converted to
  // std::string would stop at the first NUL and lose the rest of the line.
  const Case cases[] = {
      {"plain CRLF", "[Main]\r\nFolder=Default\\\r\n", "Main", "Folder", "Default\\"},
      {"LF only", "[Main]\nFolder=A\n", "Main", "Folder", "A"},
      {"lone CR", "[Main]\rFolder=A\r", "Main", "Folder", "A"},
      {"last line without line end", "[Main]\r\nFolder=A", "Main", "Folder", "A"},
      {"section ignores case", "[MAIN]\r\nFolder=A\r\n", "main", "Folder", "A"},
      {"key ignores case", "[Main]\r\nFOLDER=A\r\n", "Main", "folder", "A"},
      {"blanks around everything", "  [ Main ]  \r\n\t Folder \t=  A B  \r\n", "Main", "Folder", "A B"},
      {"enclosing double quotes", "[Main]\r\nFolder=\" A \"\r\n", "Main", "Folder", " A "},
      {"enclosing single quotes", "[Main]\r\nFolder='A'\r\n", "Main", "Folder", "A"},
      {"unmatched quote stays", "[Main]\r\nFolder=\"A\r\n", "Main", "Folder", "\"A"},
      {"empty value", "[Main]\r\nFolder=\r\n", "Main", "Folder", ""},
      {"value keeps later =", "[Main]\r\nFolder=a=b\r\n", "Main", "Folder", "a=b"},
      {"first duplicate key wins", "[Main]\r\nFolder=A\r\nFolder=B\r\n", "Main", "Folder", "A"},
      {"first duplicate section only", "[Main]\r\nX=1\r\n[Other]\r\n[Main]\r\nFolder=B\r\n", "Main", "Folder", std::nullopt},
      {"key of another section", "[Other]\r\nFolder=A\r\n[Main]\r\n", "Main", "Folder", std::nullopt},
      {"key before any section", "Folder=A\r\n[Main]\r\n", "Main", "Folder", std::nullopt},
      {"section without closing bracket", "[Main\r\nFolder=A\r\n", "Main", "Folder", "A"},
      {"text after the bracket", "[Main] ; note\r\nFolder=A\r\n", "Main", "Folder", "A"},
      {"comment is no key", "[Main]\r\n;Folder=A\r\n", "Main", ";Folder", std::nullopt},
      {"stray line is no key", "[Main]\r\nFolder\r\nFolder=A\r\n", "Main", "Folder", "A"},
      {"NUL ends the value", "[Main]\r\nFolder=ab\0cd\r\n"s, "Main", "Folder", "ab"},
      {"NUL in the header", "[Main]\0junk\r\nFolder=A\r\n"s, "Main", "Folder", "A"},
      {"NUL before = makes no key", "[Main]\r\nFol\0der=A\r\n"s, "Main", "Folder", std::nullopt},
      {"UTF-8 mark before the first section", "\xEF\xBB\xBF[Main]\r\nFolder=A\r\n", "Main", "Folder", "A"},
      {"CP932 value kept as bytes", "[Main]\r\nFolder=\x95\x5C\\\r\n", "Main", "Folder", "\x95\x5C\\"},
      {"CP932 section, same character", "[\x83\x41]\r\nK=1\r\n", "\x83\x41", "K", "1"},
      // 0x83 0x41 and 0x83 0x61 differ only in the case of an ASCII letter, but are two characters.
      {"CP932 trail byte is not folded", "[\x83\x41]\r\nK=1\r\n", "\x83\x61", "K", std::nullopt},
      {"empty file", "", "Main", "Folder", std::nullopt},
      {"empty section name names nothing", "[]\r\nFolder=A\r\n", "", "Folder", std::nullopt},
      {"no line end at all", std::string(100000, 'x'), "Main", "Folder", std::nullopt},
  };
  // Each failure is labelled with its case name, so one broken rule does not hide the others in
  // the table.
  for (const Case& c : cases) EXPECT_EQ(find(c.file, c.section, c.key), c.value) << c.name;
}

TEST(IniDocument, SetsKeysInPlaceAndAddsMissingOnes) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // A new key goes straight after the last key line of its section, ahead of comments and blank
  // lines; "[A] X=1 ; note" gains Y=2 right after X=1. A new section gets exactly one blank line
  // before it, whether the file already ends with one or not.
  const Case cases[] = {
      {"new file", "", "Main", "Folder", "Default\\", "[Main]\r\nFolder=Default\\\r\n"},
      {"new section after a blank line", "[A]\r\nX=1\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n"},
      {"no second blank line", "[A]\r\nX=1\r\n\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n"},
      {"value replaced, key keeps its spelling", "[Main]\r\n fOLDER = A \r\n", "main", "Folder", "B", "[Main]\r\nfOLDER=B\r\n"},
      {"new key after the last key", "[A]\r\nX=1\r\n; note\r\n\r\n[B]\r\n", "a", "Y", "2",
       "[A]\r\nX=1\r\nY=2\r\n; note\r\n\r\n[B]\r\n"},
      {"new key in a section without keys", "[A]\r\n\r\n[B]\r\n", "A", "Y", "2", "[A]\r\nY=2\r\n\r\n[B]\r\n"},
      {"first duplicate key changed", "[A]\r\nX=1\r\nX=2\r\n", "A", "X", "3", "[A]\r\nX=3\r\nX=2\r\n"},
      {"first duplicate section changed", "[A]\r\n[B]\r\n[A]\r\nX=1\r\n", "A", "X", "3", "[A]\r\nX=3\r\n[B]\r\n[A]\r\nX=1\r\n"},
      {"other lines kept, LF becomes CRLF", "junk\n[A]\nstray\nX=1", "A", "X", "2", "junk\r\n[A]\r\nstray\r\nX=2\r\n"},
      {"NUL bytes of other lines kept", std::string("[A]\r\nj\0k\r\n", 10), "A", "X", "1", std::string("[A]\r\nX=1\r\nj\0k\r\n", 15)},
      {"UTF-8 mark kept", "\xEF\xBB\xBF[A]\r\n", "A", "X", "1", "\xEF\xBB\xBF[A]\r\nX=1\r\n"},
      {"CP932 bytes written as given", "", "\x83\x41", "\x95\x5C", "\x95\x5C\\", "[\x83\x41]\r\n\x95\x5C=\x95\x5C\\\r\n"},
  };
  for (const Case& c : cases) {
    IniDocument doc = IniDocument::Parse(bytesOf(c.before));
    doc.Set(c.section, c.key, c.value);
    // Compares hex dumps, so a mismatch shows the bytes that differ, including CR, LF and NUL.
    EXPECT_EQ(test::hex(doc.Serialize()), test::hex(bytesOf(c.after))) << c.name;
    // Reading back through Find checks that what Set writes is what a later lookup returns.
    EXPECT_EQ(doc.Find(c.section, c.key), std::optional<std::string>(c.value)) << c.name;
  }
}

TEST(IniDocument, RefusesWhatWouldBreakTheLines) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::string section, key, value;
  };
  const Case cases[] = {
      {"line end in value", "A", "X", "1\r\n[B]"},
      {"LF in value", "A", "X", "1\nY=2"},
      {"NUL in value", "A", "X", "1\0"s},
      {"= in key", "A", "X=Y", "1"},
      {"line end in key", "A", "X\nY", "1"},
      {"empty key", "A", "  ", "1"},
      {"key that reads as a comment", "A", ";X", "1"},
      {"key that reads as a section", "A", "[X", "1"},
      {"] in section", "A]", "X", "1"},
      {"empty section", "", "X", "1"},
      {"line end in section", "A\r", "X", "1"},
  };
  for (const Case& c : cases) {
    // Each case starts from the same one-key document, so a refusal is judged on its own.
    IniDocument doc = IniDocument::Parse(bytesOf("[A]\r\nX=0\r\n"));
    EXPECT_THROW(doc.Set(c.section, c.key, c.value), std::invalid_argument) << c.name;
    // A refused Set must leave the document byte for byte as parsed, with nothing half applied.
    EXPECT_EQ(textOf(doc.Serialize()), "[A]\r\nX=0\r\n") << c.name;
  }
}

// A name is CP932 bytes; the refusal's text is UTF-8 like every error's, so it names it readably.
TEST(IniDocument, ARefusedNameIsNamedInTheErrorAsTheUserWroteIt) {
  struct Case {
    std::string section, key, named;
  };
  const Case cases[] = {
      {"\x83\x51\x81\x5b\x83\x80]", "X", "ゲーム]"},           // ゲーム] as a section
      {"A", "\x83\x51\x81\x5b\x83\x80=1", "ゲーム=1"},         // ゲーム=1 as a key
  };
  for (const Case& c : cases) {
    IniDocument doc = IniDocument::Parse(bytesOf("[A]\r\nX=0\r\n"));
    try {
      doc.Set(c.section, c.key, "1");
      ADD_FAILURE() << c.named << " was stored";
    } catch (const std::invalid_argument& e) {
      // Only checks that the name appears in the message, not the rest of its wording.
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(IniInteger, ReadsAsTheEditorReadsNumbers) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Hex, written with 0x, 0X or $, wraps into 32 bits: "$FFFFFFFF" gives -1 and "-$10" gives -16.
  // Decimal past the int32 range is refused, and so is hex needing more than 32 bits, as
  // "$100000000" does. Any trailing or missing digit gives no value.
  const Case cases[] = {
      {"10", 10},          {"-5", -5},          {"+7", 7},
      {"0", 0},            {"007", 7},          {"0x1F", 31},
      {"0X1f", 31},        {"$ff", 255},        {"$FFFFFFFF", -1},
      {"-$10", -16},       {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},               {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},            {"$100000000", std::nullopt},
      {"99999999999999999999", std::nullopt},   {"12abc", std::nullopt},
      {"", std::nullopt},  {"-", std::nullopt}, {"0x", std::nullopt},
      {"$", std::nullopt}, {"1e3", std::nullopt}, {"1.5", std::nullopt},
      {"--1", std::nullopt}, {"0xG", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

class IniFileTest : public ::testing::Test {
 protected:
  // Resets FileFaults after each test, so a write failure armed by one test cannot fail a write in
  // the next.
  void TearDown() override { FileFaults::reset(); }
  fs::path file() const { return dir_ / "Desktop.INI"; }
  // Writes the bytes directly, bypassing IniFile, so a test can start from endings or content
  // IniFile would never write, such as LF-only lines.
  void put(std::string_view text) const { test::writeFile(file(), bytesOf(text)); }
  std::string content() const { return textOf(test::readFile(file())); }

  test::TempDir dir_;
};

// Reading a missing file must not create it.
TEST_F(IniFileTest, MissingFileGivesTheDefaults) {
  IniFile ini(file());
  EXPECT_EQ(ini.ReadString("Main", "Folder", "Default\\"), "Default\\");
  EXPECT_EQ(ini.ReadInteger("ZEView", "State", -1), -1);
  EXPECT_FALSE(fs::exists(file()));
}

// ReadInteger goes through ParseIniInteger. "0x20" gives 32, while "abc", an empty value and a
// missing key each give the default 7. Section and key match ignoring case.
TEST_F(IniFileTest, IntegersFallBackToTheDefaultWhenNotANumber) {
  put("[W]\r\nLeft=120\r\nTop=abc\r\nWidth=0x20\r\nHeight=\r\n");
  IniFile ini(file());
  EXPECT_EQ(ini.ReadInteger("w", "left", 7), 120);
  EXPECT_EQ(ini.ReadInteger("W", "Top", 7), 7);
  EXPECT_EQ(ini.ReadInteger("W", "Width", 7), 32);
  EXPECT_EQ(ini.ReadInteger("W", "Height", 7), 7);
  EXPECT_EQ(ini.ReadInteger("W", "State", 7), 7);
}

// The first write creates the file; the second section is set off by one blank line.
TEST_F(IniFileTest, WritesCreateTheFileWithCrlfLines) {
  IniFile ini(file());
  ini.WriteInteger("ZEView", "Left", 100);
  ini.WriteInteger("ZEView", "Top", -20);
  ini.WriteString("Main", "Folder", "Default\\");
  EXPECT_EQ(content(), "[ZEView]\r\nLeft=100\r\nTop=-20\r\n\r\n[Main]\r\nFolder=Default\\\r\n");
  EXPECT_EQ(ini.ReadInteger("ZEView", "Top", 0), -20);
}

// Each write re-reads the file instead of using a copy held since construction. So second's Y
// lands after first's X, and first's Z after Y; with a held copy, one write would lose the other's
// key.
TEST_F(IniFileTest, EveryCallSeesTheFileAsItIsNow) {
  IniFile first(file());
  IniFile second(file());
  first.WriteInteger("A", "X", 1);
  second.WriteInteger("A", "Y", 2);
  first.WriteInteger("A", "Z", 3);
  EXPECT_EQ(content(), "[A]\r\nX=1\r\nY=2\r\nZ=3\r\n");
  EXPECT_EQ(second.ReadInteger("A", "Z", 0), 3);
}

TEST_F(IniFileTest, FailedWriteLeavesTheFileAsItWas) {
  put("[A]\nX=1\n");
  IniFile ini(file());
  // Arms a failure for the first write. The LF-only content surviving shows that no partial or
  // rewritten file replaced it.
  FileFaults::failWriteNumber(1);
  EXPECT_THROW(ini.WriteInteger("A", "X", 2), EFileError);
  EXPECT_EQ(content(), "[A]\nX=1\n");
  // A value with a line end is refused before any write is tried.
  EXPECT_THROW(ini.WriteString("A", "X", "a\r\nb"), std::invalid_argument);
  EXPECT_EQ(content(), "[A]\nX=1\n");
}

TEST_F(IniFileTest, UpdateWritesAllOrNothing) {
  put("[A]\r\nX=1\r\n");
  IniFile ini(file());
  // The second Set throws, and the whole update is dropped: X=2 from the first Set is not written
  // either.
  EXPECT_THROW(ini.Update([](IniDocument& doc) {
    doc.Set("A", "X", "2");
    doc.Set("A", "Y=", "3");
  }),
               std::invalid_argument);
  EXPECT_EQ(content(), "[A]\r\nX=1\r\n");
  // Both edits land in one write, including the new section B.
  ini.Update([](IniDocument& doc) {
    doc.Set("A", "X", "2");
    doc.Set("B", "Y", "3");
  });
  EXPECT_EQ(content(), "[A]\r\nX=2\r\n\r\n[B]\r\nY=3\r\n");
}

TEST_F(IniFileTest, UnchangedValueIsNotRewritten) {
  put("[A]\r\nX=1\r\n");
  IniFile ini(file());
  // The key matches ignoring case and holds the same value already. Not throwing while a write is
  // armed to fail shows that no write happened.
  FileFaults::failWriteNumber(1);  // any write would throw
  EXPECT_NO_THROW(ini.WriteInteger("a", "x", 1));
}

TEST_F(IniFileTest, FolderMissingIsAWriteError) {
  // A missing parent folder is an error and is not created.
  IniFile ini(dir_ / "Editor" / "Desktop.INI");
  EXPECT_THROW(ini.WriteInteger("A", "X", 1), EFileError);
  EXPECT_FALSE(fs::exists(dir_ / "Editor"));
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileReadsEmptyAndIsNotReplaced) {
  // A folder at the file's name reads as an empty file. Writing throws and leaves the folder in
  // place.
  fs::create_directory(file());
  IniFile ini(file());
  EXPECT_EQ(ini.ReadInteger("A", "X", 5), 5);
  EXPECT_THROW(ini.WriteInteger("A", "X", 1), EFileError);
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(IniFileTest, PipeInPlaceOfTheFileNeverBlocks) {
  // Reading a pipe would wait for a writer; the read returning the default shows the pipe was not
  // opened to be read.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  IniFile ini(file());
  EXPECT_EQ(ini.ReadString("A", "X", "none"), "none");
  EXPECT_THROW(ini.WriteInteger("A", "X", 1), EFileError);
  EXPECT_TRUE(fs::is_fifo(file()));
}

// A pipe put at the name between the look at it and its opening is read as no file at all and
// is never replaced, as one there from the start, and neither waits for a writer.
TEST_F(IniFileTest, PipePutInPlaceAfterTheLookNeverBlocksAndIsNotReplaced) {
  // Runs once for reading and once for writing, each from a freshly written file.
  for (const bool writing : {false, true}) {
    SCOPED_TRACE(writing ? "writing" : "reading");
    put("[A]\r\nX=7\r\n");
    IniFile ini(file());
    test::PipeSwappedIn swap(file());
    if (writing) {
      try {
        ini.WriteInteger("A", "X", 1);
        ADD_FAILURE() << "written";
      } catch (const EFileError& e) {
        // A write reads the file first, so its refusal is worded as a read failure.
        EXPECT_EQ(std::string(e.what()), "cannot read '" + file().string() + "': is not a file");
      }
    } else {
      EXPECT_EQ(ini.ReadInteger("A", "X", 5), 5);
    }
    // Confirms the pipe really replaced the file, so the result is not just a read of the file
    // before the swap.
    EXPECT_TRUE(swap.Swapped());
    EXPECT_TRUE(fs::is_fifo(file()));
  }
}

TEST_F(IniFileTest, OversizedFileReadsEmptyAndIsNeverReplaced) {
  // The 10-byte header plus kMaxFileSize semicolons puts the file 10 bytes over the limit.
  std::string big = "[A]\r\nX=1\r\n" + std::string(IniFile::kMaxFileSize, ';');
  put(big);
  IniFile ini(file());
  EXPECT_EQ(ini.ReadInteger("A", "X", 5), 5);
  // The write is refused, and the size check afterwards shows the big file was not replaced by a
  // shortened one.
  EXPECT_THROW(ini.WriteInteger("A", "X", 2), EFormatError);
  EXPECT_EQ(fs::file_size(file()), big.size());
}

TEST_F(IniFileTest, FileAtTheSizeLimitIsStillRead) {
  std::string text = "[A]\r\nX=1\r\n";
  // 10 header bytes plus kMaxFileSize-10 semicolons make exactly kMaxFileSize bytes, so the limit
  // itself is still read.
  text += std::string(IniFile::kMaxFileSize - text.size(), ';');
  put(text);
  EXPECT_EQ(IniFile(file()).ReadInteger("A", "X", 5), 1);
}

}  // namespace
}  // namespace zelvo
