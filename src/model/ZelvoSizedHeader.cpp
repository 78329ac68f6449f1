/*
 * Reads a width and height header in either the marked or the older unmarked form, and writes it
 * only in the marked form.
 */
#include "model/ZelvoSizedHeader.h"

namespace zelvo {

namespace {
constexpr int32_t kMarker = -1;
}

TZelvoSizedHeader TZelvoSizedHeader::Read(BinaryReader& r) {
  TZelvoSizedHeader header;
  header.width = r.readInt32();
  // An unmarked record leaves version at its default of 0.
  if (header.width == kMarker) {
    header.version = r.readInt32();
    r.readInt32();
    header.width = r.readInt32();
  }
  header.height = r.readInt32();
  return header;
}

void TZelvoSizedHeader::Write(BinaryWriter& w) const {
  w.writeInt32(kMarker);
  w.writeInt32(version);
  w.writeInt32(0);
  w.writeInt32(width);
  w.writeInt32(height);
}

}  // namespace zelvo
