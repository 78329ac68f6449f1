#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/ZDigestStream.h"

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

// The same bytes give the same digest whatever the sizes of the writes that brought them: a
// record written field by field matches one written in blocks.
TEST(DigestStream, TheDigestDoesNotDependOnHowTheBytesWereSplit) {
  for (size_t size : {size_t(0), size_t(7), size_t(4096), size_t(4097), size_t(3 * 4096 + 45), size_t(100000)}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> bytes = pattern(size);
    const uint64_t digest = digestWritten(bytes, 28);
    for (size_t chunk : {size_t(1), size_t(4), size_t(4096), size_t(5000), size_t(70000)})
      EXPECT_EQ(digestWritten(bytes, chunk), digest) << chunk;
  }
}

TEST(DigestStream, OneByteChangedOrAddedChangesTheDigest) {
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

}  // namespace
}  // namespace zelvo
