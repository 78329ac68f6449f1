/*
 * Folds every byte written into one 64-bit digest. Writes are cut into blocks of kBlock bytes
 * counted from the stream's start: each full block is hashed with hashOf and mixed into state_,
 * and a partial block waits in block_ until it fills. Digest hashes that waiting tail and the byte
 * count into a copy of the state without changing anything, so it can be asked at any point and
 * writing can go on after it.
 */
#include "model/ZDigestStream.h"

#include <algorithm>
#include <cstring>

namespace zelvo {
namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

// Callers pass only shift counts between 1 and 31; a count of 0 would shift by 64.
uint64_t rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

uint64_t load64(const char* p) {
  uint64_t v;
  // memcpy reads unaligned input without fault; the word takes the machine's byte order, so the
  // digest follows it too.
  std::memcpy(&v, p, 8);
  return v;
}

uint64_t stepLane(uint64_t acc, uint64_t input) { return rotl(acc + input * kPrime2, 31) * kPrime1; }

uint64_t mix(uint64_t state, uint64_t value) {
  state ^= value + 0x9E3779B97F4A7C15ull + (state << 6) + (state >> 2);
  return state * 0xFF51AFD7ED558CCDull;
}

// A map's cells run to tens of megabytes: four independent lanes keep the multiplier busy, so
// digesting them costs little beside reading them.
uint64_t hashOf(const char* bytes, size_t count) {
  uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  size_t i = 0;
  // Stripes of 32 bytes, one 8-byte word per lane: for 45 bytes one stripe takes bytes 0 to 31,
  // the word loop takes 32 to 39, and the byte loop takes 40 to 44.
  for (; i + 32 <= count; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = stepLane(lane[k], load64(bytes + i + 8 * size_t(k)));
  uint64_t h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
  for (; i + 8 <= count; i += 8) h = rotl(h ^ stepLane(0, load64(bytes + i)), 27) * kPrime1 + kPrime3;
  for (; i < count; ++i) h = rotl(h ^ (uint64_t(uint8_t(bytes[i])) * kPrime3), 11) * kPrime1;
  // Folding in the length makes inputs that reach the same mixing state at different lengths give
  // different hashes.
  h ^= count;
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  return h;
}

}  // namespace

int32_t TZDigestStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const char* in = static_cast<const char*>(buffer);
  size_t left = size_t(count);
  while (left > 0) {
    // The direct path runs only when nothing is buffered, so block edges stay at multiples of
    // kBlock and the digest is the same however the bytes are split over calls.
    if (used_ == 0 && left >= kBlock) {
      // Whole blocks are digested where they lie.
      state_ = mix(state_, hashOf(in, kBlock));
      in += kBlock;
      left -= kBlock;
      continue;
    }
    const size_t take = std::min(left, kBlock - used_);
    std::memcpy(block_.data() + used_, in, take);
    used_ += take;
    in += take;
    left -= take;
    if (used_ == kBlock) Flush();
  }
  // Only positive counts reach this line, so written_ counts each byte once.
  written_ += count;
  return count;
}

void TZDigestStream::Flush() {
  state_ = mix(state_, hashOf(block_.data(), used_));
  used_ = 0;
}

uint64_t TZDigestStream::Digest() const {
  return mix(mix(state_, hashOf(block_.data(), used_)), uint64_t(written_));
}

}  // namespace zelvo
