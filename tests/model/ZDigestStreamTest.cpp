#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/ZDigestStream.h"
#include "model/ZStream.h"

namespace zelvo {
namespace {

std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 131 + (i >> 8));
  return bytes;
}

uint64_t digestWritten(const std::vector<uint8_t>& bytes, size_t chunk) {
  TZDigestStream d;
  for (size_t at = 0; at < bytes.size(); at += chunk)
    d.Write(bytes.data() + at, int32_t(std::min(chunk, bytes.size() - at)));
  return d.Digest();
}

// Reads the stream to its end in reads of the given size.
std::optional<uint64_t> digestRead(const std::vector<uint8_t>& bytes, int32_t chunk) {
  TZStream source(bytes, "source");
  TZDigestReader reader(source);
  std::vector<uint8_t> buffer(size_t(chunk), 0);
  while (reader.Read(buffer.data(), chunk) > 0) {
  }
  return reader.Digest();
}

// A map's file digested as it is read must match the digest of the same record written again,
// whatever the sizes of the reads and writes: that is how a save tells an unchanged map.
TEST(DigestReader, ReadingGivesTheDigestOfWritingTheSameBytes) {
  for (size_t size : {size_t(0), size_t(7), size_t(4096), size_t(4097), size_t(3 * 4096 + 45), size_t(100000)}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> bytes = pattern(size);
    const uint64_t written = digestWritten(bytes, 28);
    EXPECT_EQ(digestWritten(bytes, 1), written);
    EXPECT_EQ(digestWritten(bytes, 5000), written);
    for (int32_t chunk : {1, 4, 28, 4096, 70000}) EXPECT_EQ(digestRead(bytes, chunk), written) << chunk;
  }
}

TEST(DigestReader, OneByteChangedOrAddedChangesTheDigest) {
  const std::vector<uint8_t> bytes = pattern(3 * 4096 + 45);
  const uint64_t digest = digestWritten(bytes, 28);
  for (size_t at : {size_t(0), size_t(4095), size_t(4096), bytes.size() - 1}) {
    std::vector<uint8_t> changed = bytes;
    changed[at] ^= 1;
    EXPECT_NE(digestWritten(changed, 28), digest) << at;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_NE(digestWritten(longer, 28), digest);
}

// Bytes passed over or not yet read are not in the digest, so there is none to compare with.
TEST(DigestReader, ASkipOrAnUnreadRestGivesNoDigest) {
  const std::vector<uint8_t> bytes = pattern(10000);
  uint8_t buffer[100];
  {
    TZStream source(bytes, "source");
    TZDigestReader reader(source);
    reader.Read(buffer, 100);
    reader.Seek(5000);
    while (reader.Read(buffer, 100) > 0) {
    }
    EXPECT_EQ(reader.Digest(), std::nullopt);
  }
  {
    TZStream source(bytes, "source");
    TZDigestReader reader(source);
    reader.Read(buffer, 100);
    EXPECT_EQ(reader.Digest(), std::nullopt);
    while (reader.Read(buffer, 100) > 0) {
    }
    EXPECT_EQ(reader.Digest(), digestWritten(bytes, 100));
  }
}

}  // namespace
}  // namespace zelvo
