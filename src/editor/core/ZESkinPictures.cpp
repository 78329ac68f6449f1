/*
 * Loads the current skin's pictures from a base folder. ProgramPath joins the CP932 base prefix,
 * the global SkinFolder and a file name. FilePath resolves the same relative name on disk through
 * GamePath::find. LoadBitmap32 reads through the program path and LoadBitmap through the disk
 * path, and both leave an empty picture on failure. LoadIconStrip passes a loaded strip to
 * SplitIconStrip, which cuts it into square, mask-cleared icons, and LoadIconFile reads a bounded
 * number of bounded frames from an icon file. SkinFolder is read at every call, so paths follow
 * the skin chosen last.
 */
#include "editor/core/ZESkinPictures.h"

#include <optional>

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/core/GamePath.h"
#include "platform/core/RegularFile.h"
#include "platform/gui/PictureBytes.h"

namespace zelvo {

namespace {

// An icon holds a few sizes of a picture of at most 256 pixels a side, some kilobytes each: a
// file, a picture or a count past these is no icon.
constexpr int64_t kMaxIconFileBytes = int64_t(16) << 20;
// Checked against each frame's width and height before it is decoded.
constexpr int kMaxIconSide = 1024;
// At most this many frames are kept from one file.
constexpr size_t kMaxIconPictures = 64;

}  // namespace

// Both bases come from the game's start folder as they stand, with no conversion here.
ZESkinPictures::ZESkinPictures() : baseDir_(GameBaseDirNative()), baseProgramPath_(GameBaseDir) {}

// baseDir_ is declared before baseProgramPath_, so prefixOf reads the member that already holds
// the moved path, not the emptied parameter.
ZESkinPictures::ZESkinPictures(std::filesystem::path baseDir)
    : baseDir_(std::move(baseDir)), baseProgramPath_(GamePath::prefixOf(baseDir_)) {}

std::string ZESkinPictures::ProgramPath(std::string_view fileName) const {
  return baseProgramPath_ + SkinFolder + std::string(fileName);
}

std::filesystem::path ZESkinPictures::FilePath(std::string_view fileName) const {
  return GamePath::find(baseDir_, SkinFolder + std::string(fileName)).value_or(std::filesystem::path());
}

TBitmap32 ZESkinPictures::LoadBitmap32(std::string_view fileName) const {
  TBitmap32 picture;
  try {
    picture.LoadFromFile(ProgramPath(fileName));
  } catch (const EZelvoError&) {
    // Only EZelvoError is caught, and a half-loaded picture is discarded, so callers see a 0 x 0
    // bitmap.
    return TBitmap32();
  }
  return picture;
}

Bitmap ZESkinPictures::LoadBitmap(std::string_view fileName) const {
  Bitmap picture;
  picture.loadFromFile(FilePath(fileName));
  return picture;
}

std::vector<QImage> ZESkinPictures::LoadIconStrip(std::string_view fileName, int size, QRgb mask) const {
  Bitmap strip = LoadBitmap(fileName);
  return SplitIconStrip(strip.image(), size, mask);
}

std::vector<QImage> ZESkinPictures::LoadIconFile(const std::filesystem::path& file) {
  // The read is given kMaxIconFileBytes as its limit; when it yields no bytes the result is an
  // empty list.
  const std::optional<std::vector<uint8_t>> read = RegularFile::ReadIfReadable(file, kMaxIconFileBytes, "an icon");
  if (!read) return {};
  const std::vector<uint8_t>& bytes = *read;
  PictureBytes picture(bytes);
  QImageReader& reader = picture.reader();
  std::vector<QImage> images;
  do {
    // The size is checked before read(), so an oversized frame is never decoded; the first
    // oversized or unreadable frame ends the list, keeping the frames before it.
    const QSize size = reader.size();
    QImage image;
    if (size.width() > kMaxIconSide || size.height() > kMaxIconSide || !reader.read(&image)) break;
    images.push_back(std::move(image));
  } while (images.size() < kMaxIconPictures && reader.jumpToNextImage());
  return images;
}

std::vector<QImage> ZESkinPictures::SplitIconStrip(const QImage& strip, int size, QRgb mask) {
  std::vector<QImage> icons;
  if (size <= 0 || strip.isNull() || strip.height() < size) return icons;
  // After conversion every scan line holds 32-bit QRgb pixels, which the reinterpret_cast below
  // relies on.
  const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
  // Example: a strip 50 wide with size 16 gives icons at x = 0, 16 and 32; the last 2 columns are
  // dropped.
  for (int x = 0; x + size <= source.width(); x += size) {
    QImage icon = source.copy(x, 0, size, size);
    for (int y = 0; y < size; ++y) {
      // Only the low 24 bits are compared, so a pixel of the mask colour matches whatever its
      // alpha, and it becomes 0, fully transparent.
      auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
      for (int i = 0; i < size; ++i)
        if ((line[i] & 0xFFFFFF) == (mask & 0xFFFFFF)) line[i] = 0;
    }
    icons.push_back(std::move(icon));
  }
  return icons;
}

}  // namespace zelvo
