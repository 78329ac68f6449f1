/*
 * Tests the drawing layer that programs use on an in-memory Bitmap, and the Bitmap itself. A
 * Canvas draws into the Bitmap it is given and takes its settings from public fields (font name
 * and height, brush, pen and font colours, pen width), so each test sets those fields before the
 * draw call that reads them. Colours go in as packed values from Canvas::pack and come out of the
 * bitmap as opaque ARGB pixels, while pixels never drawn read as zero. Text arrives as CP932
 * bytes, converted from UTF-8 with Cp932::fromUtf8. The Bitmap tests cover size limits, clipped
 * blits, BMP saving and loading, and files that must be refused without waiting on them.
 */
#include "platform/gui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/gui/Fonts.h"
#include "support/Bytes.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

// The face names are kept as CP932 bytes, the encoding Fonts and Canvas receive, not as UTF-8.
const std::string kGothic = Cp932::fromUtf8("ＭＳ ゴシック");
const std::string kPGothic = Cp932::fromUtf8("ＭＳ Ｐゴシック");

TEST(Fonts, WindowsFacesMapToTheIpaFonts) {
  EXPECT_EQ(Fonts::familyFor(kGothic).toStdString(), "IPAGothic");
  EXPECT_EQ(Fonts::familyFor(kPGothic).toStdString(), "IPAPGothic");
  // A name with no mapping passes through unchanged as the family.
  EXPECT_EQ(Fonts::familyFor("Courier").toStdString(), "Courier");
  EXPECT_EQ(Fonts::make(kGothic, 12).pixelSize(), 12);
  // A zero height is raised to one pixel, so a font never gets size zero.
  EXPECT_EQ(Fonts::make(kGothic, 0).pixelSize(), 1);
}

TEST(Canvas, HalfWidthAdvancesSixAndFullWidthTwelveAtTwelvePixels) {
  Bitmap bitmap(64, 16);
  Canvas canvas(bitmap);
  canvas.fontName = kGothic;
  canvas.fontHeight = 12;
  struct Case { const char* utf8; int32_t width; };
  // At height 12 each single-byte character adds 6 and each double-byte one adds 12, so "あA" is 12
  // + 6 = 18, "ABCD" is 4 x 6 = 24 and the empty string is 0.
  for (const Case& c : {Case{"A", 6}, Case{"あ", 12}, Case{"あA", 18}, Case{"", 0}, Case{"ABCD", 24}})
    EXPECT_EQ(canvas.textWidth(Cp932::fromUtf8(c.utf8)), c.width) << c.utf8;
}

TEST(Canvas, InvalidCp932IsMeasuredAsAReplacementCharacterNotReadPastItsEnd) {
  Bitmap bitmap(64, 16);
  Canvas canvas(bitmap);
  canvas.fontName = kGothic;
  // A lone lead byte at the end of the text.
  EXPECT_GT(canvas.textWidth(std::string_view("A\x82", 2)), 6);
  // Drawing the same two bytes must also finish without reading a third.
  canvas.textOut(0, 0, std::string_view("A\x82", 2));
}

TEST(Canvas, TextIsDrawnWithExactPixelsOnTheBrushColouredCell) {
  Bitmap bitmap(40, 20);
  // The background colour makes any pixel written outside the text cell stand out.
  bitmap.fill(0xFF123456);
  Canvas canvas(bitmap);
  canvas.fontName = kGothic;
  canvas.brushColor = Canvas::pack(0, 0, 0);
  canvas.fontColor = Canvas::pack(255, 255, 255);
  // The cell is the text width 12 + 6 = 18 by the font height 12, placed at (2,3), so it spans x
  // 2..19 and y 3..14, which the loops below walk.
  canvas.textOut(2, 3, Cp932::fromUtf8("あA"));
  std::set<uint32_t> inCell;
  int white = 0;
  for (int y = 3; y < 15; ++y)
    for (int x = 2; x < 20; ++x) {
      inCell.insert(bitmap.pixel(x, y));
      white += bitmap.pixel(x, y) == 0xFFFFFFFF;
    }
  // No anti-aliasing: only the text colour and the cell colour appear.
  EXPECT_EQ(inCell, (std::set<uint32_t>{0xFF000000, 0xFFFFFFFF}));
  // More than 20 white pixels shows that glyphs were drawn, not only the cell.
  EXPECT_GT(white, 20);
  // Outside the cell nothing changed.
  EXPECT_EQ(bitmap.pixel(1, 5), 0xFF123456u);
  // Column 20 is the first one right of the cell, and row 2 in the next check is the one just
  // above it.
  EXPECT_EQ(bitmap.pixel(20, 5), 0xFF123456u);
  EXPECT_EQ(bitmap.pixel(5, 2), 0xFF123456u);
}

TEST(Canvas, TextRectFillsItsRectangleAndClipsTheText) {
  Bitmap bitmap(40, 20);
  Canvas canvas(bitmap);
  canvas.fontName = kGothic;
  canvas.brushColor = Canvas::pack(255, 255, 255);
  canvas.fontColor = Canvas::pack(0, 0, 255);
  // Right and bottom are exclusive, so the rectangle covers x 0..8 and y 0..13; four W's at 6
  // pixels each would reach x 23, so the text past x 8 must be clipped.
  canvas.textRect(0, 0, 9, 14, 0, 0, Cp932::fromUtf8("WWWW"));
  int textPixels = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      uint32_t p = bitmap.pixel(x, y);
      bool inside = x < 9 && y < 14;
      if (inside) {
        EXPECT_TRUE(p == 0xFFFFFFFF || p == 0xFF0000FF) << x << "," << y;
      } else {
        // Pixels never drawn keep the zero that a new Bitmap starts with.
        EXPECT_EQ(p, 0u) << x << "," << y;
      }
      textPixels += p == 0xFF0000FF;
    }
  EXPECT_GT(textPixels, 0);
}

TEST(Canvas, PackedColoursHoldBlueInTheHighByte) {
  // pack puts red in the low byte and blue in bits 16..23, so 0x11, 0x22, 0x33 give 0x332211;
  // toArgb reverses the order and adds an opaque alpha byte.
  EXPECT_EQ(Canvas::pack(0x11, 0x22, 0x33), 0x332211u);
  EXPECT_EQ(Canvas::toArgb(0x332211), 0xFF112233u);
}

TEST(Canvas, RectangleIsOutlinedWithThePenAndFilledWithTheBrush) {
  Bitmap bitmap(8, 8);
  Canvas canvas(bitmap);
  canvas.brushColor = Canvas::pack(0, 0, 255);
  canvas.penColor = Canvas::pack(255, 0, 0);
  canvas.penWidth = 1;
  // Right and bottom are exclusive: the pen outlines columns 1..5 and rows 1..4, and the brush
  // fills columns 2..4 and rows 2..3, as the table below shows.
  canvas.rectangle(1, 1, 6, 5);
  const uint32_t R = 0xFFFF0000, B = 0xFF0000FF, _ = 0;
  const uint32_t expected[8][8] = {
      {_, _, _, _, _, _, _, _}, {_, R, R, R, R, R, _, _}, {_, R, B, B, B, R, _, _}, {_, R, B, B, B, R, _, _},
      {_, R, R, R, R, R, _, _}, {_, _, _, _, _, _, _, _}, {_, _, _, _, _, _, _, _}, {_, _, _, _, _, _, _, _}};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(Canvas, WidePenIsCentredOnTheOutline) {
  Bitmap bitmap(20, 20);
  Canvas canvas(bitmap);
  // A packed 0 is black, which comes out as 0xFF000000, so the filled inside differs from
  // untouched pixels that stay 0.
  canvas.brushColor = 0;
  canvas.penColor = Canvas::pack(255, 255, 255);
  canvas.penWidth = 4;
  canvas.rectangle(2, 2, 18, 18);
  // The outline runs through pixels 2 and 17; a 4-pixel pen covers 0..3 and 15..18.
  for (int i : {0, 1, 2, 3, 15, 16, 17, 18}) {
    EXPECT_EQ(bitmap.pixel(i, 10), 0xFFFFFFFFu) << i;
    EXPECT_EQ(bitmap.pixel(10, i), 0xFFFFFFFFu) << i;
  }
  for (int i = 4; i < 15; ++i) EXPECT_EQ(bitmap.pixel(i, 10), 0xFF000000u) << i;
  // Column 19 lies past the pen's reach of 18 and is never touched.
  EXPECT_EQ(bitmap.pixel(19, 10), 0u);
}

TEST(Canvas, FillsOutsideThePictureChangeNothing) {
  Bitmap bitmap(4, 4);
  Canvas canvas(bitmap);
  canvas.brushColor = Canvas::pack(255, 255, 255);
  // Each rectangle lies wholly right of, below, inverted against, or above and left of the 4x4
  // picture, so none of them touches a pixel.
  for (auto [l, t, r, b] : {std::tuple{10, 0, 20, 4}, {0, 10, 4, 20}, {3, 3, 1, 1}, {-9, -9, -1, -1}}) canvas.fillRect(l, t, r, b);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.pixel(x, y), 0u);
  // This one is clipped to column 0 over all four rows, with the bottom of 100 cut to the
  // picture's height.
  canvas.fillRect(-5, -5, 1, 100);
  EXPECT_EQ(bitmap.pixel(0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.pixel(1, 3), 0u);
  // A default-constructed Bitmap has no pixels; every Canvas call on it must do nothing and leave
  // it empty.
  Bitmap empty;
  Canvas none(empty);
  none.fillRect(0, 0, 5, 5);
  none.textOut(0, 0, "A");
  none.floodFill(0, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(Canvas, FrameRectDrawsOnePixelInTheBrushColour) {
  Bitmap bitmap(6, 6);
  Canvas canvas(bitmap);
  canvas.brushColor = Canvas::pack(0, 255, 0);
  // The frame is one pixel wide over columns and rows 1..4; right and bottom are exclusive, as for
  // fillRect.
  canvas.frameRect(1, 1, 5, 5);
  EXPECT_EQ(bitmap.pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(bitmap.pixel(4, 4), 0xFF00FF00u);
  EXPECT_EQ(bitmap.pixel(2, 2), 0u);
  EXPECT_EQ(bitmap.pixel(5, 5), 0u);
}

TEST(Canvas, FloodFillFillsTheConnectedAreaOnly) {
  Bitmap bitmap(7, 5);
  bitmap.fill(0xFF000000);
  Canvas canvas(bitmap);
  canvas.brushColor = Canvas::pack(255, 255, 255);
  canvas.fillRect(3, 0, 4, 5);  // a white wall down the middle
  canvas.brushColor = Canvas::pack(255, 0, 0);
  // The fill starts in the left black area and must stop at the wall, leaving the black right side
  // alone.
  canvas.floodFill(0, 0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.pixel(x, y), 0xFFFF0000u);
    EXPECT_EQ(bitmap.pixel(3, y), 0xFFFFFFFFu);
    for (int x = 4; x < 7; ++x) EXPECT_EQ(bitmap.pixel(x, y), 0xFF000000u);
  }
}

TEST(Canvas, FloodFillOntoItsOwnColourEnds) {
  Bitmap bitmap(300, 300);
  Canvas canvas(bitmap);
  canvas.brushColor = Canvas::pack(9, 9, 9);
  canvas.fillRect(0, 0, 300, 300);
  // The whole picture already has the brush colour, so this fill replaces a colour with itself
  // over 90000 pixels and must still return; (-1,400) lies outside and changes nothing.
  canvas.floodFill(150, 150);
  canvas.floodFill(-1, 400);
  EXPECT_EQ(bitmap.pixel(0, 0), 0xFF090909u);
}

TEST(Bitmap, RefusesSizesItWillNotAllocate) {
  // Zero, negative and oversized sides are each refused with EZelvoError instead of being
  // allocated.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 10}, {10, -5}, {Bitmap::kMaxSide + 1, 1}, {1, 1 << 30}})
    EXPECT_THROW(Bitmap(w, h), EZelvoError) << w << " x " << h;
  // A side of exactly kMaxSide is still accepted.
  EXPECT_EQ(Bitmap(Bitmap::kMaxSide, 1).width(), Bitmap::kMaxSide);
}

TEST(Bitmap, BlitIsClippedOnBothSides) {
  Bitmap src(3, 3), dst(4, 4);
  src.fill(0xFFAABBCC);
  // The 3x3 source placed at (2,-1) covers destination columns 2..4 and rows -1..1; clipping keeps
  // columns 2..3 and rows 0..1, the 4 pixels counted below.
  dst.blit(2, -1, src, 0, 0, 3, 3);
  int copied = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) copied += dst.pixel(x, y) == 0xFFAABBCC;
  EXPECT_EQ(copied, 4);
  EXPECT_EQ(dst.pixel(2, 0), 0xFFAABBCCu);
  EXPECT_EQ(dst.pixel(3, 1), 0xFFAABBCCu);
  // Row 2 would need source row 3, which does not exist.
  EXPECT_EQ(dst.pixel(2, 2), 0u);
}

TEST(Bitmap, LoadsWhatItSavedAndRefusesHostileFiles) {
  test::TempDir dir;
  Bitmap saved(3, 2);
  saved.fill(0xFF102030);
  ASSERT_TRUE(saved.saveToFile(dir / "ok.bmp", 24));
  Bitmap loaded;
  // Loading replaces the empty default-constructed bitmap with the saved 3x2 picture.
  ASSERT_TRUE(loaded.loadFromFile(dir / "ok.bmp"));
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.pixel(2, 1), 0xFF102030u);

  // Bytes 18..21 of a BMP hold the width in little-endian order; the two low bytes are overwritten
  // below.
  std::vector<uint8_t> huge = Bitmap(1, 1).saveBmp(24);
  huge[18] = 0xA0;  // width 0x86A0 = 34464, beyond the cap
  huge[19] = 0x86;
  std::vector<uint8_t> truncated = saved.saveBmp(24);
  // Cutting to 20 bytes ends the file partway through the header.
  truncated.resize(20);
  for (auto& [name, bytes] : {std::pair{std::string("huge.bmp"), huge}, {std::string("short.bmp"), truncated}}) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Bitmap b(2, 2);
    EXPECT_FALSE(b.loadFromFile(dir / name)) << name;
    // A refused load leaves the bitmap as it was, still 2 wide.
    EXPECT_EQ(b.width(), 2) << name;
  }
  // A file that does not exist fails as well.
  EXPECT_FALSE(loaded.loadFromFile(dir / "missing.bmp"));
}

// The image library would fill what these files lack; every BMP reader refuses them instead.
TEST(Bitmap, RefusesBmpHeadersTheOtherBmpReadersRefuse) {
  test::TempDir dir;
  Bitmap source(3, 2);
  source.fill(0xFF102030);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
  };
  std::vector<uint8_t> rowsCut = source.saveBmp(24);
  // Dropping the last byte leaves the final pixel row one byte short.
  rowsCut.pop_back();
  // A 3x2 picture at 32 bits is 54 header bytes plus 24 pixel bytes, 78 in all, so the offset
  // 0x1036 (4150) made below points far past the end.
  std::vector<uint8_t> offsetPastEnd = source.saveBmp(32);
  offsetPastEnd[11] = 0x10;  // pixel rows at 0x1036
  const Case cases[] = {
      {"rows cut", rowsCut, false},
      {"offset past the end", offsetPastEnd, false},
      {"whole, 24 bits", source.saveBmp(24), true},
      {"whole, 32 bits", source.saveBmp(32), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "p.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    Bitmap b(2, 2);
    EXPECT_EQ(b.loadFromFile(dir / "p.bmp"), c.loads);
    // A refused file leaves the 2x2 bitmap unchanged; an accepted one makes it 3 wide.
    EXPECT_EQ(b.width(), c.loads ? 3 : 2);
  }
  // Other kinds of picture are left to the library.
  ASSERT_TRUE(source.image().save(QString::fromStdString((dir / "p.png").string()), "PNG"));
  Bitmap png;
  EXPECT_TRUE(png.loadFromFile(dir / "p.png"));
  EXPECT_EQ(png.pixel(2, 1), 0xFF102030u);
}

// A pipe at a picture's name, from the start or put there after the look at the name, is no
// picture and is never waited on; nor is a file larger than any picture the programs take.
TEST(Bitmap, APipeOrAGiantFileIsNoPictureAndIsNeverWaitedOn) {
  // Each of the three cases is tried under both a BMP name and a PNG name.
  enum class Trouble { PipeFromTheStart, PipeAfterTheLook, Giant };
  for (const char* name : {"p.bmp", "p.png"}) {
    for (const Trouble trouble : {Trouble::PipeFromTheStart, Trouble::PipeAfterTheLook, Trouble::Giant}) {
      SCOPED_TRACE(std::string(name) + " trouble " + std::to_string(int(trouble)));
      test::TempDir dir;
      const std::filesystem::path file = dir / name;
      Bitmap source(3, 2);
      source.fill(0xFF102030);
      // A real picture is written first so the name exists before it is turned into a pipe,
      // swapped or grown.
      ASSERT_TRUE(source.image().save(QString::fromStdString(file.string())));
      std::optional<test::FifoWatch> watch;
      std::optional<test::PipeSwappedIn> swap;
      switch (trouble) {
        case Trouble::PipeFromTheStart:
          test::makeOddEntry(file, test::OddEntry::Fifo);
          watch.emplace(file);
          break;
        case Trouble::PipeAfterTheLook: swap.emplace(file); break;
        // resize_file makes the file one byte larger than kMaxFileBytes, so its size alone must
        // make the load fail.
        case Trouble::Giant: std::filesystem::resize_file(file, uint64_t(Bitmap::kMaxFileBytes) + 1); break;
      }
      Bitmap b(2, 2);
      EXPECT_FALSE(b.loadFromFile(file));
      EXPECT_EQ(b.width(), 2);
      if (swap) {
        // Swapped confirms the pipe was put in place, so the failed load above really met a pipe.
        EXPECT_TRUE(swap->Swapped());
      }
      if (watch) {
        EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
      }
    }
  }
}

TEST(Bitmap, SavesABottomUpBmp) {
  Bitmap bitmap(2, 2);
  bitmap.setPixel(0, 0, 0x80112233);  // top left
  bitmap.setPixel(1, 1, 0xFF445566);  // bottom right
  std::vector<uint8_t> b24 = bitmap.saveBmp(24);
  // Each 24-bit row holds 2 x 3 = 6 bytes, padded to a multiple of 4, so 8; two rows after the
  // 54-byte header give 70 bytes.
  ASSERT_EQ(b24.size(), 54u + 2 * 8);
  EXPECT_EQ(b24[0], 'B');
  EXPECT_EQ(b24[1], 'M');
  // Byte 28 of the header holds the bits per pixel.
  EXPECT_EQ(b24[28], 24);
  // First stored row is the bottom one: black, then 66 55 44, then two pad bytes.
  EXPECT_BYTES_EQ(std::vector<uint8_t>(b24.begin() + 54, b24.begin() + 62), (std::vector<uint8_t>{0, 0, 0, 0x66, 0x55, 0x44, 0, 0}));
  std::vector<uint8_t> b32 = bitmap.saveBmp(32);
  // At 32 bits rows need no padding: 2 x 4 bytes each, 16 in all.
  ASSERT_EQ(b32.size(), 54u + 16);
  // Offset 62 = 54 + 8 starts the second stored row, the top one, whose first pixel 0x80112233 is
  // stored as blue, green, red, then the alpha 0x80.
  EXPECT_BYTES_EQ(std::vector<uint8_t>(b32.begin() + 62, b32.begin() + 66), (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x80}));
}

// A picture saved over a link replaces the link; the file it pointed at keeps its bytes.
TEST(Bitmap, SavingOverALinkLeavesTheFileItPointsAt) {
  test::TempDir dir;
  test::writeFile(dir / "other.bmp", test::Bytes().text("other"));
  // p.bmp starts out as a link to other.bmp.
  std::filesystem::create_symlink(dir / "other.bmp", dir / "p.bmp");
  Bitmap bitmap(2, 2);
  ASSERT_TRUE(bitmap.saveToFile(dir / "p.bmp", 24));
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "p.bmp"));
  EXPECT_BYTES_EQ(test::readFile(dir / "p.bmp"), bitmap.saveBmp(24));
  EXPECT_BYTES_EQ(test::readFile(dir / "other.bmp"), test::Bytes().text("other").vec());
  // Saving into a folder that does not exist returns false.
  EXPECT_FALSE(Bitmap(1, 1).saveToFile(dir / "missing" / "p.bmp", 24));
}

}  // namespace
}  // namespace zelvo
