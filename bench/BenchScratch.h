#pragma once
// A fresh folder of its own for a benchmark's games, made on first use under the system's
// temporary folder; the benchmark removes it when it ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zelvo::bench {

// The one folder of this program; name tells the folder of one benchmark from another's.
inline const std::filesystem::path& scratchFolder(const char* name) {
  static const std::filesystem::path folder = [name] {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("zelvo-bench-") + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace zelvo::bench
