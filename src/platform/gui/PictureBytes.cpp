/*
 * Wraps the caller's byte vector, without copying it, in a read-only QBuffer that the QImageReader
 * reads from.
 */
#include "platform/gui/PictureBytes.h"

namespace zelvo {

PictureBytes::PictureBytes(const std::vector<uint8_t>& bytes, const char* format)
    : data_(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))),
      buffer_(&data_) {
  buffer_.open(QIODevice::ReadOnly);
  reader_.setDevice(&buffer_);
  if (format) reader_.setFormat(format);
}

}  // namespace zelvo
