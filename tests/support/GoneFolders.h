#pragma once
// The ways a folder a program has open can go from under it: moved away (to "Moved" beside it)
// or deleted.

#include <array>
#include <filesystem>

namespace zelvo::test {

struct FolderGoing {
  const char* what;
  void (*gone)(const std::filesystem::path& folder);
};

inline constexpr std::array<FolderGoing, 2> kFolderGoings{{
    {"moved", [](const std::filesystem::path& f) { std::filesystem::rename(f, f.parent_path() / "Moved"); }},
    {"deleted", [](const std::filesystem::path& f) { std::filesystem::remove_all(f); }},
}};

}  // namespace zelvo::test
