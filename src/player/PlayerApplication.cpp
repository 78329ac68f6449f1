/*
 * Creates the player's TGuardedApplication, passing argc and argv through, under the name
 * "RunZelvo3".
 */
#include "player/PlayerApplication.h"

namespace zelvo {

std::unique_ptr<TGuardedApplication> MakePlayerApplication(int& argc, char** argv) {
  return std::make_unique<TGuardedApplication>(argc, argv, "RunZelvo3", false);
}

}  // namespace zelvo
