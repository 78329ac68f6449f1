#pragma once
// The editor pictures' blend arithmetic, channel by channel as the pictures document it, for
// working out the pixels a test expects.

#include <cstdint>

namespace zelvo::test {

// Each channel (s x a + d x (255 - a)) shr 8.
inline uint32_t Blend(uint32_t s, uint32_t d, uint32_t a) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((s >> shift & 0xFF) * a + (d >> shift & 0xFF) * (255 - a)) >> 8) << shift;
  return out;
}
// Blended by the source pixel's own alpha.
inline uint32_t Over(uint32_t s, uint32_t d) { return Blend(s, d, s >> 24); }
// The alpha fill: each channel ((d x (255 - a)) shr 8) + ((color x a) shr 8).
inline uint32_t Fill(uint32_t d, uint32_t color) {
  const uint32_t a = color >> 24;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((d >> shift & 0xFF) * (255 - a) >> 8) + ((color >> shift & 0xFF) * a >> 8)) << shift;
  return out;
}

}  // namespace zelvo::test
