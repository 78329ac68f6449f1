// The player's own application object, made in a child process as its program block makes it:
// an exception escaping an event handler is shown and the player ends with status 1, also where
// nobody can see it, whatever events were still queued.

#include <gtest/gtest.h>

#include "platform/gui/MessageBox.h"
#include "player/PlayerApplication.h"
#include "support/EscapingEvents.h"

namespace zelvo::test {
namespace {

TEST(PlayerApplication, AnEscapedExceptionIsShownOnceAndEndsThePlayer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StderrMessageBoxRecorder boxes;
        RunOverThrowingEvents(MakePlayerApplication);
      },
      ::testing::ExitedWithCode(1), "\\[RunZelvo3\\] " + kEscapedReport + "\n$");
}

TEST(PlayerApplication, WithNobodyToSeeItAnEscapedExceptionEndsThePlayerWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunOverThrowingEvents(MakePlayerApplication), ::testing::ExitedWithCode(1),
              "RunZelvo3: " + kEscapedReport + "\n$");
}

}  // namespace
}  // namespace zelvo::test
