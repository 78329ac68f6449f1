// RunZelvo3: plays the game beside it in its one window.

#include <filesystem>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/gui/MessageBoxWarningSink.h"
#include "player/PlayerApplication.h"
#include "player/ZelvoForm.h"

// A failed Start has already reported itself, so main returns its exit code without showing the
// window; after the event loop, a nonzero Qt status wins over the form's code.
int main(int argc, char** argv) {
  const auto app = zelvo::MakePlayerApplication(argc, argv);
  zelvo::InstallMessageBoxWarningSink("RunZelvo3");
  zelvo::SteadyClock clock;
  zelvo::TZelvoFormWindow window(clock);
  std::error_code error;
  const std::filesystem::path start = std::filesystem::current_path(error);
  if (!window.Start(start)) return window.Form().ExitCode();
  window.show();
  const int status = app->exec();
  return status != 0 ? status : window.Form().ExitCode();
}
