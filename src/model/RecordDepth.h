#pragma once
// Records that nest (orders in orders, folders in folders) are read recursively; a hostile file
// could nest deep enough to overflow the stack, so every nested read holds one of these. Every
// nested write holds one too, at the same places, so that nothing is ever written that the
// reader would refuse.

#include <cstdint>

#include "platform/core/BinaryReader.h"

namespace zelvo {

class RecordDepthGuard {
 public:
  static constexpr int kLimit = 200;
  // Reading: a record past the limit is an EFormatError of the reader's stream.
  explicit RecordDepthGuard(BinaryReader& reader);
  // Writing: a record past the limit is an EZelvoError, before any of it is written.
  explicit RecordDepthGuard(BinaryWriter& writer);
  ~RecordDepthGuard();
  RecordDepthGuard(const RecordDepthGuard&) = delete;
  RecordDepthGuard& operator=(const RecordDepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace zelvo
