/*
 * Builds the editor's guarded application object under the name ZelvoEditor, and sets Qt's
 * application name to match.
 */
#include "editor/ZEEditorApplication.h"

namespace zelvo {

std::unique_ptr<TGuardedApplication> MakeEditorApplication(int& argc, char** argv) {
  auto app = std::make_unique<TGuardedApplication>(argc, argv, "ZelvoEditor", true);
  QApplication::setApplicationName(QStringLiteral("ZelvoEditor"));
  return app;
}

}  // namespace zelvo
