#pragma once
// The versioned start of the map and the floor picture records: the marker -1, a version and a
// reserved 0, then the width and the height. Older records have no marker: they begin with the
// width (version 0).

#include <cstdint>

#include "platform/core/BinaryReader.h"

namespace zelvo {

struct TZelvoSizedHeader {
  int32_t version = 0;
  int32_t width = 0;
  int32_t height = 0;

  // Either form; the reserved field is passed over.
  static TZelvoSizedHeader Read(BinaryReader& r);
  // Always the marked form.
  void Write(BinaryWriter& w) const;
};

}  // namespace zelvo
