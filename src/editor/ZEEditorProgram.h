#pragma once
// What the editor's program block makes, in its order: the owners of the windows it opens, the
// main window (which opens the first game), then every other window of the editor (the skin
// dialog applies the stored skin).

#include "editor/ZEEditorWindows.h"
#include "editor/ZEView.h"
#include "editor/ZEWindowOwners.h"

namespace zelvo {

class TZEEditorProgram {
 public:
  TZEEditorProgram();

  // Members are made in this order.
  TZEWindowOwners owners;
  TZEView view;
  TZEEditorWindows windows;
};

}  // namespace zelvo
