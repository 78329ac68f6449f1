#pragma once
// The editor's application object, as its program block makes it.

#include <memory>

#include "platform/gui/GuardedApplication.h"

namespace zelvo {

// An exception escaping an event handler is shown, and the user may go on and save.
std::unique_ptr<TGuardedApplication> MakeEditorApplication(int& argc, char** argv);

}  // namespace zelvo
