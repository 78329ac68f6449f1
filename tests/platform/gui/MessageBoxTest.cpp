/*
 * Tests how messages and questions reach whichever message service is installed. A
 * MessageBoxRecorder installs itself for its lifetime, records each message's text, caption, kind
 * and buttons, and answers from its answers queue, then with the first button; recorders and
 * ScreenMessageBoxes stack, and the one created last answers until it is destroyed. ShowMessage
 * and AskInstalled ask that stack, while the warning sink and TGuardedApplication turn warnings
 * and escaped exceptions into messages. Tests that need the offscreen platform create one
 * QApplication, which stays alive for the rest of the process.
 */
#include "platform/gui/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <deque>
#include <memory>
#include <vector>

#include "model/ZelvoMapTreeControl.h"
#include "platform/gui/MessageBoxWarningSink.h"

namespace zelvo {
namespace {

TEST(MessageBox, RecorderAnswersFromItsScriptThenWithTheFirstButton) {
  MessageBoxRecorder recorder;
  // Only the first question takes the scripted No; the second finds the queue empty and gets the
  // first button, Yes.
  recorder.answers = {MessageAnswer::No};
  EXPECT_EQ(ShowMessage("続けますか", "確認", MessageKind::Question, {MessageAnswer::Yes, MessageAnswer::No}),
            MessageAnswer::No);
  EXPECT_EQ(ShowMessage("もう一度", "確認", MessageKind::Question, {MessageAnswer::Yes, MessageAnswer::No}),
            MessageAnswer::Yes);
  // With text alone, the message is recorded as Information and answers Ok.
  EXPECT_EQ(ShowMessage("x.map が存在しません"), MessageAnswer::Ok);
  ASSERT_EQ(recorder.shown.size(), 3u);
  EXPECT_EQ(recorder.shown[0].text, "続けますか");
  EXPECT_EQ(recorder.shown[0].caption, "確認");
  EXPECT_EQ(recorder.shown[2].kind, MessageKind::Information);
}

TEST(MessageBox, AnInnerRecorderHandsBackToTheOuterOne) {
  MessageBoxRecorder outer;
  {
    MessageBoxRecorder inner;
    // While inner lives it alone records; outer gets nothing until inner is destroyed.
    ShowMessage("inner");
    EXPECT_EQ(inner.shown.size(), 1u);
  }
  ShowMessage("outer");
  ASSERT_EQ(outer.shown.size(), 1u);
  EXPECT_EQ(outer.shown[0].text, "outer");
}

// Under the offscreen platform nobody can answer a box: the first button answers at once instead
// of a window that would wait for ever; the warning sink tells stderr instead.
TEST(MessageBox, WithoutAScreenTheFirstButtonAnswersAtOnce) {
  int argc = 1;
  char name[] = "test_platform_gui";
  char* argv[] = {name, nullptr};
  // Only one application object may exist, so it is created on first use and left alive for the
  // later tests.
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  // With no recorder installed and no screen, nobody can answer.
  EXPECT_FALSE(SomebodyAnswers());
  EXPECT_EQ(ShowMessage("上書きしますか", "確認", MessageKind::Question, {MessageAnswer::No, MessageAnswer::Yes}),
            MessageAnswer::No);
  testing::internal::CaptureStderr();
  TZelvoMessageBoxWarningSink sink("RunZelvo3");
  // Backslashes are written as slashes, and the repeated warning goes to stderr only once.
  sink.Warn("/g\\Maps\\3.map");
  sink.Warn("/g\\Maps\\3.map");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "RunZelvo3: /g/Maps/3.map\n");
  MessageBoxRecorder recorder;
  // Installing a recorder makes an answer possible again.
  EXPECT_TRUE(SomebodyAnswers());
}

// Code without widgets asks only the installed service: with none, the first button answers and no
// box can open, whatever the platform.
TEST(MessageBox, AskInstalledReachesOnlyTheInstalledService) {
  struct Case {
    std::vector<MessageAnswer> buttons;
    std::deque<MessageAnswer> script;
    MessageAnswer answer;
  };
  const std::vector<Case> cases = {
      {{MessageAnswer::Ok, MessageAnswer::Cancel}, {MessageAnswer::Cancel}, MessageAnswer::Cancel},
      {{MessageAnswer::No, MessageAnswer::Yes}, {}, MessageAnswer::No},
      {{}, {}, MessageAnswer::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // With no service installed the answer is the first button, or Ok when there are no buttons.
    EXPECT_EQ(AskInstalled("削除しても構いませんか？", {}, MessageKind::Question, c.buttons),
              c.buttons.empty() ? MessageAnswer::Ok : c.buttons.front());
    MessageBoxRecorder recorder;
    // The deque is consumed from the front; an empty one falls back to the first button.
    recorder.answers = c.script;
    EXPECT_EQ(AskInstalled("削除しても構いませんか？", "確認", MessageKind::Question, c.buttons), c.answer);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].caption, "確認");
    EXPECT_EQ(recorder.shown[0].buttons, c.buttons);
  }
}

// The real boxes stand where the program installs them: a recorder above them answers, and they
// come back when it goes; without a screen they answer with the first button.
TEST(MessageBox, ScreenBoxesAnswerUntilARecorderStandsAboveThem) {
  int argc = 1;
  char name[] = "test_platform_gui";
  char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  MessageBoxRecorder outer;
  {
    // The screen boxes stand above the outer recorder, and inner stands above them.
    ScreenMessageBoxes screen;
    {
      MessageBoxRecorder inner;
      inner.answers = {MessageAnswer::Yes};
      EXPECT_EQ(AskInstalled("上書きしますか", {}, MessageKind::Question, {MessageAnswer::No, MessageAnswer::Yes}),
                MessageAnswer::Yes);
      EXPECT_EQ(inner.shown.size(), 1u);
    }
    // With inner gone the screen boxes answer again, and offscreen they take the first button, No.
    EXPECT_EQ(AskInstalled("上書きしますか", {}, MessageKind::Question, {MessageAnswer::No, MessageAnswer::Yes}),
              MessageAnswer::No);
    EXPECT_EQ(ShowMessage("x.map が存在しません", {}, MessageKind::Warning, {MessageAnswer::Ok}), MessageAnswer::Ok);
  }
  // With the screen boxes gone as well, the outer recorder receives messages again.
  ShowMessage("outer");
  ASSERT_EQ(outer.shown.size(), 1u);
  EXPECT_EQ(outer.shown[0].text, "outer");
}

TEST(MessageBox, DisplayTextShowsGamePathsWithSlashes) {
  // Only backslashes are replaced; text without them comes back unchanged.
  EXPECT_EQ(DisplayText("/home/a\\Default\\Maps\\表.map"), "/home/a/Default/Maps/表.map");
  EXPECT_EQ(DisplayText("Stream生成に失敗しました！"), "Stream生成に失敗しました！");
}

TEST(MessageBoxWarningSink, ShowsEachWarningOnceInAWarningBoxWithOk) {
  MessageBoxRecorder boxes;
  TZelvoMessageBoxWarningSink sink("RunZelvo3");
  // kMissingFileSuffix marks a missing file, which the box shows as the path followed by its own
  // wording.
  const std::string missing = std::string("/g\\Maps\\\x95\x5C.map") + kMissingFileSuffix;
  sink.Warn(missing);
  sink.Warn(missing);
  // A different warning gets its own box, so three calls give two boxes.
  sink.Warn("/g\\Maps\\3.map: truncated");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "/g/Maps/表.mapが存在しません");
  EXPECT_EQ(boxes.shown[0].caption, "RunZelvo3");
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(boxes.shown[0].buttons, std::vector<MessageAnswer>{MessageAnswer::Ok});
  EXPECT_EQ(boxes.shown[1].text, "/g/Maps/3.map: truncated");
}

TEST(MessageBoxWarningSink, InstallingItSendsTheDataLayersWarningsToBoxes) {
  MessageBoxRecorder boxes;
  auto sink = InstallMessageBoxWarningSink("ZelvoEditor");
  // Once installed, the data layer's default sink reaches the boxes; the repeat shows nothing.
  DefaultWarningSink()->Warn("x.map");
  DefaultWarningSink()->Warn("x.map");
  // A game opened again tells again.
  sink->ForgetShown();
  DefaultWarningSink()->Warn("x.map");
  // The default sink is cleared before the recorder goes, so no later warning reaches this sink.
  SetDefaultWarningSink(nullptr);
  // The first x.map box and the one after ForgetShown.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, "ZelvoEditor");
}

}  // namespace
}  // namespace zelvo

#include <QEvent>
#include <QObject>
#include <stdexcept>

#include "platform/gui/GuardedApplication.h"
#include "support/EscapingEvents.h"

namespace zelvo {
namespace {

TEST(MessageBoxWarningSink, AThousandsOfWarningsLoadIsOneBoxListingTheFirstFewAndHowManyMore) {
  MessageBoxRecorder boxes;
  TZelvoMessageBoxWarningSink sink("ZelvoEditor");
  std::vector<std::string> missing;
  for (int i = 1; i <= 20000; ++i) missing.push_back("/g\\Maps\\" + std::to_string(i) + ".map" + kMissingFileSuffix);
  // WarnAll gathers the whole list into one box instead of one box per warning.
  sink.WarnAll(missing);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& text = boxes.shown[0].text;
  EXPECT_NE(text.find("/g/Maps/1.mapが存在しません"), std::string::npos);
  EXPECT_NE(text.find("/g/Maps/10.mapが存在しません"), std::string::npos);
  EXPECT_EQ(text.find("/g/Maps/11.map"), std::string::npos) << "only the first few are listed";
  // The first ten are listed and the other 20000 - 10 = 19990 are only counted.
  EXPECT_NE(text.find("ほか19990件"), std::string::npos) << text;
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
  sink.WarnAll(missing);
  EXPECT_EQ(boxes.shown.size(), 1u) << "what was shown is not shown again";
}

// The editor installs the screen's boxes; with no screen to show them on, the message goes to
// stderr instead of nowhere.
TEST(MessageBox, TheScreensBoxesWithoutAScreenWriteTheMessageToStderr) {
  int argc = 1;
  char name[] = "test_platform_gui";
  char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  // Installed as the editor installs them; offscreen, the message goes to stderr as the caption, a
  // colon, then the text with slashes.
  ScreenMessageBoxes boxes;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessage("ゲームを開けませんでした。\n/g\\Default\\Data\\Chara.Dat", "ZelvoEditor", MessageKind::Warning),
            MessageAnswer::Ok);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZelvoEditor: ゲームを開けませんでした。\n/g/Default/Data/Chara.Dat\n");
}

// An exception escaping an event handler is reported naming what failed; the editor asks whether
// to go on, the player says so and ends.
TEST(GuardedApplication, AnExceptionEscapingAHandlerIsShownNamingWhatFailed) {
  int argc = 1;
  char name[] = "test_platform_gui";
  char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  test::ThrowingReceiver receiver;
  receiver.setObjectName("mapTree");
  QEvent event(QEvent::User);
  // deliver sends the event through the application's notify, so the receiver's handler runs
  // inside Guard.
  const auto deliver = [&] { return QCoreApplication::instance()->notify(&receiver, &event); };
  struct Case {
    bool offerToGoOn;
    MessageAnswer answer;
    MessageKind kind;
    bool ends;
  };
  // Offering to go on asks a Question, where Yes keeps the program and No ends it; without the
  // offer, an Error box answered Ok always ends it.
  for (const Case& c : {Case{true, MessageAnswer::Yes, MessageKind::Question, false},
                        Case{true, MessageAnswer::No, MessageKind::Question, true},
                        Case{false, MessageAnswer::Ok, MessageKind::Error, true}}) {
    MessageBoxRecorder boxes;
    boxes.answers = {c.answer};
    bool ended = false;
    EXPECT_FALSE(TGuardedApplication::Guard(deliver, &receiver, &event, "ZelvoEditor", c.offerToGoOn,
                                            [&] { ended = true; }));
    EXPECT_EQ(ended, c.ends);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string& text = boxes.shown[0].text;
    // The box names both the exception's message and the receiver's object name.
    EXPECT_NE(text.find(test::ThrowingReceiver::kWhat), std::string::npos) << text;
    EXPECT_NE(text.find("mapTree"), std::string::npos) << text;
    // The extra sentence checked here appears only when going on is offered.
    EXPECT_EQ(text.find("直前の操作は完了していない可能性があります。") != std::string::npos, c.offerToGoOn) << text;
    EXPECT_EQ(boxes.shown[0].kind, c.kind);
    EXPECT_EQ(boxes.shown[0].caption, "ZelvoEditor");
  }
  MessageBoxRecorder quiet;
  // An event of type None raises nothing in this receiver, so Guard shows no box and does not end,
  // though it still returns false.
  QEvent other(QEvent::None);
  bool ended = false;
  EXPECT_FALSE(TGuardedApplication::Guard([&] { return QCoreApplication::instance()->notify(&receiver, &other); },
                                          &receiver, &other, "ZelvoEditor", true, [&] { ended = true; }));
  EXPECT_FALSE(ended);
  EXPECT_TRUE(quiet.shown.empty()) << "an event handled without an exception shows nothing";
}

// Where nobody can answer, going on would take the first button, and an exception that repeats
// would never end the program: both programs write what failed to stderr and end.
TEST(GuardedApplication, WithNobodyToAnswerWhatFailedGoesToStderrAndTheProgramEnds) {
  int argc = 1;
  char name[] = "test_platform_gui";
  char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  test::ThrowingReceiver receiver;
  QEvent event(QEvent::User);
  for (const bool offerToGoOn : {true, false}) {
    // Made anew for each case, so both cases meet the offscreen screen boxes.
    ScreenMessageBoxes boxes;  // as the editor installs them
    bool ended = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TGuardedApplication::Guard([&] { return QCoreApplication::instance()->notify(&receiver, &event); },
                                            &receiver, &event, "ZelvoEditor", offerToGoOn, [&] { ended = true; }));
    const std::string written = testing::internal::GetCapturedStderr();
    // Both values end the program, since with nobody to answer, going on cannot be chosen.
    EXPECT_TRUE(ended) << offerToGoOn;
    // rfind at position 0 checks that the output starts with the caption, the header line and the
    // exception's message.
    EXPECT_EQ(written.rfind("ZelvoEditor: 処理中にエラーが発生しました\n" + std::string(test::ThrowingReceiver::kWhat), 0), 0u)
        << written;
    EXPECT_EQ(written.find("続けますか"), std::string::npos) << "nobody is asked: " << written;
  }
}

}  // namespace
}  // namespace zelvo
