// The desktop check runs the editor's windows on a real X display with a window manager, which
// its wrapper script starts; it refuses any other platform, so it never runs offscreen unseen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>

#include "editor/ZEEditorApplication.h"
#include "input/UserInput.h"

namespace {

class UnusedAnswerCheck final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override { zelvo::test::input::endUnusedAnswers(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "the desktop check runs on an X display of its own: start it through on-xvfb.sh\n");
    return 1;
  }
  const auto app = zelvo::MakeEditorApplication(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnusedAnswerCheck);
  return RUN_ALL_TESTS();
}
