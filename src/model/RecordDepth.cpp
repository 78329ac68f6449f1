#include "model/RecordDepth.h"

#include "platform/core/Errors.h"

namespace zelvo {
namespace {
// Apart: a write may read a file on its way (a map not yet in memory), and the other's depth
// must not count against it.
thread_local int gReadDepth = 0;
thread_local int gWriteDepth = 0;

std::string tooDeep() { return "records nest deeper than " + std::to_string(RecordDepthGuard::kLimit); }
}  // namespace

RecordDepthGuard::RecordDepthGuard(BinaryReader& reader) : depth_(gReadDepth) {
  if (depth_ >= kLimit) reader.fail(tooDeep());
  ++depth_;
}

RecordDepthGuard::RecordDepthGuard(BinaryWriter&) : depth_(gWriteDepth) {
  if (depth_ >= kLimit) throw EZelvoError(tooDeep() + ", more than a reader takes: they are not written");
  ++depth_;
}

RecordDepthGuard::~RecordDepthGuard() { --depth_; }

}  // namespace zelvo
