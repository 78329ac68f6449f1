/*
 * Holds a picture as a QImage in Format_ARGB32 and moves pixels in and out of it. Reads and writes
 * go through bounds checks, so a read outside the picture gives 0 and a write outside it is
 * dropped. Loading reads the file up to kMaxFileBytes, checks a BMP's headers, and checks the
 * reader's reported size before any decoding. Saving builds BMP bytes by hand and then writes them
 * through writeFileAtomically.
 */
#include "platform/gui/Bitmap.h"

#include <algorithm>
#include <optional>


#include "platform/core/AtomicFile.h"
#include "platform/core/BmpHeader.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "platform/gui/PictureBytes.h"

namespace zelvo {

namespace {

// A BMP's headers get the checks every BMP reader makes, because the library fills rows a
// cut-short file lacks without a word. Other kinds of picture are the library's alone.
bool refusedAsBmp(const std::vector<uint8_t>& bytes, const std::filesystem::path& file) {
  // Only bytes that begin with "BM" are checked here; any other kind goes straight to the image
  // library.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  try {
    // A file shorter than the headers hands decode only the bytes it has.
    const size_t headers = std::min(bytes.size(), size_t(BmpHeader::kSize));
    const BmpHeader h = BmpHeader::decode(bytes.data(), headers, file.string());
    // The layout is checked against the file's length only for uncompressed pictures.
    if (h.uncompressed()) h.checkLayout(int64_t(bytes.size()), Bitmap::kMaxSide, file.string());
  } catch (const EBmpHeaderError&) {
    // Any header error makes loadFromFile return false before the library sees the bytes.
    return true;
  }
  return false;
}

}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    throw EZelvoError("bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
  image_ = QImage(width, height, QImage::Format_ARGB32);
  // A null image here means the pixel memory could not be had.
  if (image_.isNull()) throw EZelvoError("bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " could not be made");
  image_.fill(0);
}

uint32_t Bitmap::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  // Each scan line in Format_ARGB32 is an array of 32-bit ARGB values, so x indexes it directly.
  return reinterpret_cast<const uint32_t*>(image_.constScanLine(y))[x];
}

void Bitmap::setPixel(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  reinterpret_cast<uint32_t*>(image_.scanLine(y))[x] = argb;
}

void Bitmap::fill(uint32_t argb) {
  if (!empty()) image_.fill(argb);
}

void Bitmap::blit(int32_t x, int32_t y, const Bitmap& source, int32_t srcX, int32_t srcY, int32_t w, int32_t h) {
  // Clip against the source, then against this picture.
  if (srcX < 0) { x -= srcX; w += srcX; srcX = 0; }
  if (srcY < 0) { y -= srcY; h += srcY; srcY = 0; }
  // For example, x = -3 with w = 10 moves srcX on by 3 and leaves w = 7 at x = 0.
  if (x < 0) { srcX -= x; w += x; x = 0; }
  if (y < 0) { srcY -= y; h += y; y = 0; }
  // With a source 100 wide, srcX = 95 and w = 10, only 5 columns remain to copy.
  w = std::min({w, source.width() - srcX, width() - x});
  h = std::min({h, source.height() - srcY, height() - y});
  // Nothing overlaps once clipped; this also guards an empty source or destination.
  if (w <= 0 || h <= 0) return;
  for (int32_t row = 0; row < h; ++row) {
    const auto* from = reinterpret_cast<const uint32_t*>(source.image_.constScanLine(srcY + row)) + srcX;
    auto* to = reinterpret_cast<uint32_t*>(image_.scanLine(y + row)) + x;
    std::copy(from, from + w, to);
  }
}

bool Bitmap::loadFromFile(const std::filesystem::path& file) {
  const std::optional<std::vector<uint8_t>> read = RegularFile::ReadIfReadable(file, kMaxFileBytes, "a picture");
  if (!read) return false;
  const std::vector<uint8_t>& bytes = *read;
  // The header's size is checked before any pixel memory is taken.
  if (refusedAsBmp(bytes, file)) return false;
  // The bytes tell the kind of picture, whatever the name's extension says, as with a file.
  PictureBytes picture(bytes);
  QImageReader& reader = picture.reader();
  const QSize size = reader.size();
  // An invalid size is one the reader could not tell, and it is refused before read() allocates
  // anything.
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return false;
  QImage loaded = reader.read();
  if (loaded.isNull()) return false;
  // Converting keeps the Format_ARGB32 layout that pixel, setPixel and blit index into.
  image_ = loaded.convertToFormat(QImage::Format_ARGB32);
  return true;
}

std::vector<uint8_t> Bitmap::saveBmp(int bitsPerPixel) const {
  // Any value other than 24 is written as 32 bits per pixel.
  const int bytes = bitsPerPixel == 24 ? 3 : 4;
  const BmpHeader header = BmpHeader::forPicture(width(), height(), uint16_t(bytes * 8));
  const auto rowSize = size_t(header.rowBytes());
  const auto headerBytes = header.encode();
  std::vector<uint8_t> out(headerBytes.begin(), headerBytes.end());
  out.reserve(header.fileSize);
  // Rows go bottom row first, as in a bottom-up BMP.
  for (int32_t y = height() - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int32_t x = 0; x < width(); ++x) {
      uint32_t p = pixel(x, y);
      // Bytes come out blue, green, red and then alpha, lowest byte first.
      out.push_back(uint8_t(p));
      out.push_back(uint8_t(p >> 8));
      out.push_back(uint8_t(p >> 16));
      if (bytes == 4) out.push_back(uint8_t(p >> 24));
    }
    // Pads each row with zeros up to header.rowBytes().
    out.resize(start + rowSize, 0);
  }
  return out;
}

bool Bitmap::saveToFile(const std::filesystem::path& file, int bitsPerPixel) const {
  try {
    writeFileAtomically(file, saveBmp(bitsPerPixel));
    return true;
  } catch (const EFileError&) {
    return false;
  }
}

}  // namespace zelvo
