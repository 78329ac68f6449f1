// ZelvoEditor: the game editor, started in the folder that holds the games.

#include "editor/ZEEditorApplication.h"
#include "editor/ZEEditorProgram.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageBoxWarningSink.h"

int main(int argc, char** argv) {
  const auto app = zelvo::MakeEditorApplication(argc, argv);
  // The editor's rules ask only through an installed service; these are the boxes the user sees.
  zelvo::ScreenMessageBoxes boxes;
  zelvo::InstallMessageBoxWarningSink("ZelvoEditor");
  zelvo::TZEEditorProgram program;
  program.view.show();
  return app->exec();
}
