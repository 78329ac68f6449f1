/*
 * Stores one text as a 32-bit length, its bytes and a trailing zero byte. WriteFile builds that
 * record in memory and writes it through writeFileAtomically. ReadFile opens a file of at most 64
 * KiB, checks the length against kMaxGamePathBytes, and gives no value for a missing file or for
 * any EZelvoError raised while reading.
 */
#include "model/EtcStringStream.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/BinaryReader.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/RegularFile.h"

namespace zelvo {

void TEtcStringStream::WriteString(const std::string& text, ByteStream& stream) {
  BinaryWriter w(stream);
  w.writeInt32(static_cast<int32_t>(text.size()));
  w.writeString(text);
  // The zero byte is written but not counted in the length, and ReadString leaves it unread.
  w.writeByte(0);
}

std::string TEtcStringStream::ReadString(ByteStream& stream, int32_t maxLength) {
  BinaryReader r(stream);
  const int32_t length = r.readInt32();
  // Negative and too-long lengths are refused before any byte of the text is read.
  if (length < 0) r.fail("negative length " + std::to_string(length));
  if (length > maxLength) r.fail("text of " + std::to_string(length) + " bytes, above " + std::to_string(maxLength));
  // The length is checked against what the stream holds before the text is read.
  r.requireAvailable(length, "text");
  std::string text = r.readString(length);
  // The text ends at its first zero byte, so a length of 5 over "ab\0cd" gives "ab".
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

void TEtcStringStream::WriteFile(const std::filesystem::path& file, const std::string& text) {
  MemoryStream buffer;
  WriteString(text, buffer);
  writeFileAtomically(file, buffer.bytes());
}

std::optional<std::string> TEtcStringStream::ReadFile(const std::filesystem::path& file) {
  try {
    // The string takes at most 4 + kMaxGamePathBytes + 1 bytes; what follows it is not read, so
    // a little more is let through unread, and nothing large is ever read.
    std::optional<RegularFile> opened = RegularFile::OpenIfPresent(file, int64_t(64) << 10, "GamePath.dat");
    if (!opened) return std::nullopt;
    MemoryStream stream(opened->ReadAll(), file.string());
    return ReadString(stream, kMaxGamePathBytes);
  } catch (const EZelvoError&) {
    return std::nullopt;
  }
}

}  // namespace zelvo
