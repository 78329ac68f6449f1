#pragma once
// Qt's picture reader over bytes already read through the one regular-file reader, so the library
// never opens a name itself (and never waits on a pipe put there).

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <vector>

namespace zelvo {

class PictureBytes {
 public:
  // bytes must outlive this reader; format: none lets the bytes tell the kind of picture.
  explicit PictureBytes(const std::vector<uint8_t>& bytes, const char* format = nullptr);
  PictureBytes(const PictureBytes&) = delete;
  PictureBytes& operator=(const PictureBytes&) = delete;

  QImageReader& reader() { return reader_; }

 private:
  QByteArray data_;
  QBuffer buffer_;
  QImageReader reader_;
};

}  // namespace zelvo
