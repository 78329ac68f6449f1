#pragma once
// The folder globals (GameBaseDir, GameFolder) pointed at a start folder of a test while one
// lives, and put back as they were after.

#include <filesystem>
#include <string>

#include "model/ZelvoPrivateTypes.h"

namespace zelvo::test {

class GameFolderGlobals {
 public:
  explicit GameFolderGlobals(const std::filesystem::path& base, const std::string& folder = "Game\\")
      : savedBase_(GameBaseDirNative()), savedBaseText_(GameBaseDir), savedFolder_(GameFolder) {
    SetGameBaseDirNative(base);
    GameFolder = folder;
  }
  ~GameFolderGlobals() {
    SetGameBaseDirNative(savedBase_);
    GameBaseDir = savedBaseText_;
    GameFolder = savedFolder_;
  }
  GameFolderGlobals(const GameFolderGlobals&) = delete;
  GameFolderGlobals& operator=(const GameFolderGlobals&) = delete;

 private:
  std::filesystem::path savedBase_;
  std::string savedBaseText_, savedFolder_;
};

}  // namespace zelvo::test
