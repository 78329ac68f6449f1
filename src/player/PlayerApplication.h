#pragma once
// The player's application object, as its program block makes it.

#include <memory>

#include "platform/gui/GuardedApplication.h"

namespace zelvo {

// An exception escaping an event handler is shown before the program ends.
std::unique_ptr<TGuardedApplication> MakePlayerApplication(int& argc, char** argv);

}  // namespace zelvo
