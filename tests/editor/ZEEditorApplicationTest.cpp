// The editor's own application object, made in a child process as its program block makes it:
// an exception escaping an event handler asks whether to go on, saying that the command may be
// half done, and "No" ends the editor as closing it does; where nobody can answer, the editor
// ends with status 1 instead of going on.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "editor/ZEEditorApplication.h"
#include "editor/ZEEditorProgram.h"
#include "platform/core/Cp932.h"
#include "platform/gui/MessageBox.h"
#include "support/Bytes.h"
#include "support/EscapingEvents.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"
#include "tools/SkinPictures.h"

namespace zelvo::test {
namespace {

// The child process of a death test runs the test again from its start: the start folder the
// parent made reaches it through the environment.
constexpr const char* kStartFolderVariable = "ZELVO_TEST_GUARD_START";

// In the child: the editor as its program block runs it in start, its summary edited, over one
// event whose handler throws; every question is answered No.
[[noreturn]] void RunEditorAnsweringNo(const std::filesystem::path& start) {
  delete QCoreApplication::instance();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ZelvoEditor";
  static char* argv[] = {name, nullptr};
  const std::unique_ptr<TGuardedApplication> app = MakeEditorApplication(argc, argv);
  std::filesystem::current_path(start);
  MessageBoxRecorder boxes;
  boxes.answers = {MessageAnswer::No};
  int status = 0;
  {
    TZEEditorProgram program;
    program.view.show();
    program.view.SummaryBox()->setPlainText(QString::fromUtf8("書きかけの概要"));
    ThrowingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    status = app->exec();
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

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

// "No" ends the editor as closing its window does: the summary is written and the window places
// saved, and the status is 1.
TEST(ZEEditorApplication, NoAfterAnEscapedExceptionEndsTheEditorAsClosingDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<TempDir> made;
  std::filesystem::path start;
  if (const char* inherited = std::getenv(kStartFolderVariable)) {
    start = inherited;
  } else {
    made.emplace();
    start = made->path();
    tools::writeDefaultGame(start / "Default");
    tools::writeDefaultSkin(start / "Skin" / "Default");
    ::setenv(kStartFolderVariable, start.c_str(), 1);
  }
  EXPECT_EXIT(RunEditorAnsweringNo(start), ::testing::ExitedWithCode(1), "");
  ::unsetenv(kStartFolderVariable);
  EXPECT_BYTES_EQ(readFile(start / "Default" / "Readme.txt"), Bytes().text(Cp932::fromUtf8("書きかけの概要\r\n")).vec());
  std::ifstream places(start / "Editor" / "Desktop.INI");
  const std::string text((std::istreambuf_iterator<char>(places)), {});
  EXPECT_NE(text.find("[ZEView]"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelvo::test
