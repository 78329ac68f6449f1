// resave SOURCE DEST: loads the game folder SOURCE and saves it into the folder DEST.
// Exits 1 when the game could not be resaved, and also when something of SOURCE was not resaved
// as it is: a map or chip-set file that could not be parsed (copied unchanged) or not read at all
// (left out, and "tree.map" still lists the map), or a link that leads nowhere (left out). The
// warnings are printed.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/Resave.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE DEST\n", argv[0]);
    return 2;
  }
  try {
    // The warnings themselves were printed as they came.
    if (size_t warned = zelvo::tools::resaveGame(argv[1], argv[2]).size(); warned > 0) {
      std::fprintf(stderr, "resave: '%s' was resaved with %zu warning(s)\n", argv[1], warned);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resave: '%s' could not be resaved: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
