#include "editor/core/ZESkinPictures.h"

#include <gtest/gtest.h>

#include <optional>

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/Cp932.h"
#include "support/Bytes.h"
#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

class ZESkinPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SkinFolder is global, so TearDown restores it and later tests do not see Blue.
    saved_ = SkinFolder;
    SkinFolder = "Skin\\Blue\\";
    fs::create_directories(base_ / "Skin" / "Blue");
  }
  void TearDown() override { SkinFolder = saved_; }

  test::TempDir base_;
  std::string saved_;
};

// Two 16 x 16 icons and 8 columns left over: icon i is filled with colour i + 1, with a magenta
// pixel at (i, i) and an almost-magenta one at (15, 15).
QImage strip() {
  // 40 = 2 * 16 + 8, so the strip holds two whole icons and a remainder that must be dropped.
  QImage image(40, 16, QImage::Format_RGB32);
  image.fill(qRgb(9, 9, 9));
  for (int i = 0; i < 2; ++i) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) image.setPixel(16 * i + x, y, qRgb(i + 1, i + 1, i + 1));
    // Pixel (i, i) of icon i takes the mask colour, while (254, 0, 255) at (15, 15) is one off in
    // red and must survive.
    image.setPixel(16 * i + i, i, qRgb(255, 0, 255));
    image.setPixel(16 * i + 15, 15, qRgb(254, 0, 255));
  }
  return image;
}

TEST(ZESkinIconStrip, CutsIconsAndMakesTheMaskTransparent) {
  // Only pixels equal to the mask become 0, fully clear; the near-magenta pixel and the fill keep
  // their values.
  std::vector<QImage> icons = ZESkinPictures::SplitIconStrip(strip(), 16, ZESkinPictures::kMaskColour);
  ASSERT_EQ(icons.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const QImage& icon = icons[static_cast<size_t>(i)];
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixel(i, i), 0u) << i;
    EXPECT_EQ(icon.pixel(15, 15), qRgb(254, 0, 255)) << i;
    EXPECT_EQ(icon.pixel(3, 7), qRgb(i + 1, i + 1, i + 1)) << i;
  }
}

TEST(ZESkinIconStrip, NothingFromPicturesTooSmallOrMissing) {
  // A null picture, a strip 15 high for 16-pixel icons and an icon size of 0 each give no icons.
  EXPECT_TRUE(ZESkinPictures::SplitIconStrip(QImage(), 16, 0xFF00FF).empty());
  QImage low(64, 15, QImage::Format_RGB32);
  low.fill(0);
  EXPECT_TRUE(ZESkinPictures::SplitIconStrip(low, 16, 0xFF00FF).empty());
  EXPECT_TRUE(ZESkinPictures::SplitIconStrip(strip(), 0, 0xFF00FF).empty());
}

// A skin's icon as the skin list shows it; a missing one, a pipe in its place (from the start or
// put there once the name was looked at) or one larger than any icon gives none, without waiting.
TEST(ZESkinIconFile, ReadsEachPictureAndNothingFromWhatIsNoIcon) {
  enum class Trouble { None, Missing, PipeFromTheStart, PipeAfterTheLook, Giant };
  for (const Trouble trouble :
       {Trouble::None, Trouble::Missing, Trouble::PipeFromTheStart, Trouble::PipeAfterTheLook, Trouble::Giant}) {
    SCOPED_TRACE(int(trouble));
    test::TempDir dir;
    const fs::path file = dir / "BigIcon.ico";
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "ICO"));
    std::optional<test::FifoWatch> watch;
    std::optional<test::PipeSwappedIn> swap;
    switch (trouble) {
      case Trouble::None: break;
      case Trouble::Missing: fs::remove(file); break;
      case Trouble::PipeFromTheStart:
        test::makeOddEntry(file, test::OddEntry::Fifo);
        watch.emplace(file);
        break;
      case Trouble::PipeAfterTheLook: swap.emplace(file); break;
      // A file grown to 16 MiB and one byte must give no icon.
      case Trouble::Giant: fs::resize_file(file, uint64_t(16) << 20 | 1); break;
    }
    const std::vector<QImage> images = ZESkinPictures::LoadIconFile(file);
    if (trouble == Trouble::None) {
      ASSERT_EQ(images.size(), 1u);
      EXPECT_EQ(images[0].size(), QSize(32, 32));
      EXPECT_EQ(images[0].pixel(5, 5), qRgba(10, 20, 30, 255));
    } else {
      EXPECT_TRUE(images.empty());
    }
    if (swap) {
      EXPECT_TRUE(swap->Swapped());
    }
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
  }
}

TEST_F(ZESkinPicturesTest, FindsTheCurrentSkinsFilesInAnyCase) {
  test::writeFile(base_ / "Skin" / "Blue" / "Empty.bmp", {1});
  ZESkinPictures pictures(base_.path());
  EXPECT_EQ(pictures.FilePath("empty.bmp"), base_ / "Skin" / "Blue" / "Empty.bmp");
  // Folder and file name are matched without regard to case, and the returned path has the case on
  // disk.
  SkinFolder = "skin\\blue\\";
  EXPECT_EQ(pictures.FilePath("EMPTY.BMP"), base_ / "Skin" / "Blue" / "Empty.bmp");
}

TEST_F(ZESkinPicturesTest, LoadsPicturesAndStripsFromTheSkin) {
  ASSERT_TRUE(strip().save(QString::fromStdString((base_ / "Skin" / "Blue" / "LayerIcon.bmp").string()), "BMP"));
  test::writeFile(base_ / "Skin" / "Blue" / "Broken.bmp", {'B', 'M', 0, 0});
  ZESkinPictures pictures(base_.path());
  // The name's case differs from the file on disk; pixel (20, 3) lies in icon 1, colour 2.
  Bitmap layer = pictures.LoadBitmap("Layericon.bmp");
  EXPECT_EQ(layer.width(), 40);
  EXPECT_EQ(layer.pixel(20, 3), 0xFF020202u);
  EXPECT_EQ(pictures.LoadIconStrip("Layericon.bmp").size(), 2u);
  EXPECT_TRUE(pictures.LoadBitmap("Missing.bmp").empty());
  // A file of just "BM" and two zero bytes gives an empty picture, as a missing one does.
  EXPECT_TRUE(pictures.LoadBitmap("Broken.bmp").empty());
  EXPECT_TRUE(pictures.LoadIconStrip("Missing.bmp").empty());
}

TEST_F(ZESkinPicturesTest, LoadsThirtyTwoBitPicturesWithTheirKeyFiles) {
  const fs::path folder = base_ / "Skin" / "Blue";
  ASSERT_TRUE(strip().save(QString::fromStdString((folder / "Traffic.bmp").string()), "BMP"));
  test::writeFile(folder / "bitmap32.ini", test::Bytes().text("131586,0\r\n"));  // RGB 020202 -> 0
  test::writeFile(folder / "Broken.bmp", {'B', 'M', 0, 0});
  ZESkinPictures pictures(base_.path());
  // ProgramPath joins the base, converted to CP932, and the skin folder with backslashes, keeping
  // the name's case as asked rather than as on disk.
  EXPECT_EQ(pictures.ProgramPath("traffic.bmp"), Cp932::fromUtf8(base_.path().string()) + "\\Skin\\Blue\\traffic.bmp");
  TBitmap32 traffic = pictures.LoadBitmap32("traffic.bmp");
  ASSERT_EQ(traffic.Width(), 40);
  // The key file maps only RGB 020202, so icon 0's colour 1 stays opaque while icon 1's colour 2
  // becomes 0.
  EXPECT_EQ(traffic.GetPixel(3, 3), 0xFF010101u);
  EXPECT_EQ(traffic.GetPixel(20, 3), 0u);
  TBitmap32 broken = pictures.LoadBitmap32("Broken.bmp");
  // A broken or missing file gives a TBitmap32 of width 0.
  EXPECT_EQ(broken.Width(), 0);
  EXPECT_EQ(pictures.LoadBitmap32("Missing.bmp").Width(), 0);
}

}  // namespace
}  // namespace zelvo
