// The editor's own application object, made in a child process as its program block makes it:
// an exception escaping an event handler asks whether to go on, saying that the command may be
// half done; where nobody can answer, the editor ends with status 1 instead of going on.

#include <gtest/gtest.h>

#include "editor/ZEEditorApplication.h"
#include "platform/gui/MessageBox.h"
#include "support/EscapingEvents.h"

namespace zelvo::test {
namespace {

TEST(ZEEditorApplication, AnEscapedExceptionAsksWhetherToGoOnAndNoEndsTheEditor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string question = "\\[ZelvoEditor\\] " + kEscapedReport + kGoOnQuestion;
  EXPECT_EXIT(
      {
        StderrMessageBoxRecorder boxes;
        boxes.answers.push_back(MessageAnswer::Yes);
        boxes.answers.push_back(MessageAnswer::No);
        RunOverThrowingEvents(MakeEditorApplication);
      },
      ::testing::ExitedWithCode(1), "(" + question + "){2}");
}

TEST(ZEEditorApplication, WithNobodyToAnswerAnEscapedExceptionEndsTheEditorWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The boxes the program block installs, on a platform without a screen.
        ScreenMessageBoxes boxes;
        RunOverThrowingEvents(MakeEditorApplication);
      },
      ::testing::ExitedWithCode(1), "ZelvoEditor: " + kEscapedReport + "\n");
}

}  // namespace
}  // namespace zelvo::test
