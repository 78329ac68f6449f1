/*
 * Reads one game file: the opened file is wrapped in a stream (in memory when its kind says
 * whole), the reader runs, and leftover bytes are refused. Any other model error is turned into an
 * EFormatError at the position the reader had reached.
 */
#include "model/ZelvoGameFile.h"

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/Errors.h"

namespace zelvo {
namespace {

void readOpened(RegularFile file, const TZelvoFileKind& kind, const std::function<void(IZStream&)>& read) {
  TZStream stream(std::move(file), kind.whole);
  try {
    read(stream);
    RequireReadToEnd(stream);
  } catch (const EFormatError&) {
    throw;
  } catch (const EFileError&) {
    throw;
  } catch (const EZelvoError& e) {
    // A value the models refuse (a size, an index) is a fault of the file like any other.
    throw EFormatError(stream.GetName(), stream.GetPosition(), e.what());
  }
}

}  // namespace

bool ReadGameFile(const std::string& path, const TZelvoFileKind& kind, const std::function<void(IZStream&)>& read) {
  // An empty result means nothing is at path; a file larger than kind.maxBytes is refused before
  // it is read.
  std::optional<RegularFile> file = RegularFile::OpenIfPresent(RequireNativePath(path, "read"), kind.maxBytes, kind.name);
  if (!file) return false;
  readOpened(std::move(*file), kind, read);
  return true;
}

void RequireGameFile(const std::string& path, const TZelvoFileKind& kind, const std::function<void(IZStream&)>& read) {
  readOpened(RegularFile(RequireNativePath(path, "read"), kind.maxBytes, kind.name), kind, read);
}

}  // namespace zelvo
