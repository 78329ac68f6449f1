#pragma once
// The one way the data layer reads a file of a game folder: only a regular file (after links) is
// opened, one larger than its kind can hold is refused before a byte of it is read, the reader
// takes its records, and bytes it leaves over make the file corrupt (the next save would drop
// them without a word). Every failure names the file.

#include <cstdint>
#include <functional>
#include <string>

#include "model/ZStream.h"

namespace zelvo {

// A kind of file and the most its format can sensibly hold.
struct TZelvoFileKind {
  const char* name;  // as a refusal names the kind: "more than <name> can hold"
  int64_t maxBytes;
  // Read into memory before the reader starts; otherwise the reader reads from the file, for
  // files that are mostly passed over or are too large to hold twice.
  bool whole;
};

// The counter files: one int32; a little more is read, so bytes after it are refused as such,
// with the place they begin.
inline constexpr TZelvoFileKind kCounterFileKind{"an ID counter file", 4096, true};
// The record files of "Data\": a few thousand records of a few hundred bytes make a large game;
// this leaves room a hundred times over.
inline constexpr TZelvoFileKind kDataFileKind{"a data file", int64_t(256) << 20, true};
// "tree.map": its header, a count and one int32 per top-level map, for 4,194,304 maps.
inline constexpr TZelvoFileKind kTreeFileKind{"tree.map", 32 + 4 + (int64_t(4) << 22), true};
// "MapChip.dat": a thousand chip sets of 128 x 128 chips at 16 bytes each.
inline constexpr TZelvoFileKind kChipFileKind{"MapChip.dat", int64_t(256) << 20, true};
// A map file: read as the reader goes (its cells are mostly passed over), so only the stream's
// int32 positions bound it.
inline constexpr TZelvoFileKind kMapFileKind{"a map file", kMaxStreamBytes, false};

// Reads the file at path (a path as the programs build it) with read. False, and nothing read,
// when nothing is at path; otherwise EFileError (it cannot be opened, or is no regular file, or
// is too large) or EFormatError (read refused it, or left bytes over), each naming the file.
bool ReadGameFile(const std::string& path, const TZelvoFileKind& kind, const std::function<void(IZStream&)>& read);

// The same for a file that must be there: nothing at path is an EFileError too.
void RequireGameFile(const std::string& path, const TZelvoFileKind& kind, const std::function<void(IZStream&)>& read);

}  // namespace zelvo
