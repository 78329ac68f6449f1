/*
 * Builds a TZStream over a file that is read as it goes or over a buffer in memory. The helpers
 * here take all of a stream's bytes out of it and check that readers used every byte.
 */
#include "model/ZStream.h"

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/BinaryReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"

namespace zelvo {

TZStream::TZStream(const std::string& fileName, int32_t mode) {
  switch (mode) {
    case CreateFile:
      file_ = std::make_unique<FileStream>(RequireNativePath(fileName, "create"), FileStream::Mode::Create);
      break;
    case ReadFile:
      file_ = std::make_unique<FileStream>(RequireNativePath(fileName), FileStream::Mode::Read);
      break;
    // The whole file is read at once, up to kMaxStreamBytes, and the memory stream takes the
    // file's path as its name for error messages.
    case ReadFileToMemory: {
      RegularFile file(RequireNativePath(fileName, "read"), kMaxStreamBytes);
      memory_ = MemoryStream(file.ReadAll(), file.path().string());
      break;
    }
    // The memory stream is left empty, ready for writing.
    case Memory:
      break;
    default:
      throw EStreamError(kStreamCreateFailed);
  }
}

TZStream::TZStream(std::vector<uint8_t> bytes, const std::string& name)
    : memory_(std::move(bytes), name) {}

TZStream::TZStream(RegularFile file, bool whole) {
  if (!whole) {
    file_ = std::make_unique<FileStream>(std::move(file));
    return;
  }
  // The bytes are read before the stream is built, so a read failure leaves no half-built stream.
  std::vector<uint8_t> bytes = file.ReadAll();
  memory_ = MemoryStream(std::move(bytes), file.path().string());
}

TZStream::~TZStream() = default;

std::vector<uint8_t> ReadAllBytes(IZStream& stream) {
  // Rewinding first returns the whole content whatever the current position.
  stream.Seek(0);
  BinaryReader r(stream);
  return r.readByteVector(r.remaining());
}

std::vector<uint8_t> TakeAllBytes(TZStream& stream) {
  // A memory stream gives up its buffer without a copy; a file stream is read again from its
  // start.
  if (stream.IsMemory()) return stream.ReleaseMemory();
  return ReadAllBytes(stream);
}

void RequireReadToEnd(const IZStream& stream) {
  // A size of 10 with the position at 6 throws at position 6 with "4 bytes left over".
  if (stream.GetPosition() < stream.GetSize())
    throw EFormatError(stream.GetName(), stream.GetPosition(),
                       std::to_string(stream.GetSize() - stream.GetPosition()) + " bytes left over after the last record");
}

}  // namespace zelvo
