// Every editor window test needs the one widget application, often already while its fixture's
// members are built; a test environment makes it before the first fixture. A modal or pop-up
// answer a test scheduled and never used ends with that test, which fails for it, instead of
// answering a window of a later test.
#include <gtest/gtest.h>

#include "input/UserInput.h"
#include "platform/gui/Fonts.h"

namespace {

class UnusedAnswerCheck final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override { zelvo::test::input::endUnusedAnswers(); }
};

class WidgetApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    zelvo::Fonts::ensureGuiApplication();
    // Added once the flags have set up the result printer, so that the check runs before the
    // printer reports the test's end (the listeners hear of a test's end in reverse order).
    static const bool added = [] {
      ::testing::UnitTest::GetInstance()->listeners().Append(new UnusedAnswerCheck);
      return true;
    }();
    (void)added;
  }
};

[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace
