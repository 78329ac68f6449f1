#pragma once
// Exceptions escaping event handlers, for the programs' guard: a receiver that throws from its
// handler, and a program's application object run in a child process over such events (the
// death tests' "threadsafe" style, so the child is a fresh run of the test binary).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

namespace zelvo::test {

// Throws from its handler of every user event, naming a file under a Japanese folder.
class ThrowingReceiver : public QObject {
 public:
  static constexpr const char* kWhat = "Stream生成に失敗しました！ /g/ゲーム/Maps/3.map";
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error(kWhat);
    return QObject::event(e);
  }
};

// The recorder, writing each box to stderr as "[caption] text" for the parent process to read.
class StderrMessageBoxRecorder : public MessageBoxRecorder {
 public:
  MessageAnswer show(const MessageBoxRequest& request) override {
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    return MessageBoxRecorder::show(request);
  }
};

// The text of a report of ThrowingReceiver's exception, as a pattern of the death tests.
inline const std::string kEscapedReport =
    "処理中にエラーが発生しました\nStream生成に失敗しました！ /g/ゲーム/Maps/3\\.map\n\\([^)]*\\)";
// The editor's question after it.
inline const std::string kGoOnQuestion =
    "\n\n直前の操作は完了していない可能性があります。\n保存していない作業を保存できるよう、続けますか？\n";

using ApplicationFactory = std::function<std::unique_ptr<TGuardedApplication>(int&, char**)>;

// In a child process, in place of the test binary's own application: makes the program's one,
// queues three failing events and a request to end with status 0, runs the event loop and ends
// the process with its status. The caller installs the message boxes the program block does.
[[noreturn]] inline void RunOverThrowingEvents(const ApplicationFactory& make) {
  delete QCoreApplication::instance();
  qputenv("QT_QPA_PLATFORM", "offscreen");  // never a screen, whatever the parent had
  static int argc = 1;
  static char name[] = "zelvo";
  static char* argv[] = {name, nullptr};
  const std::unique_ptr<TGuardedApplication> app = make(argc, argv);
  ThrowingReceiver receiver;
  for (int i = 0; i < 3; ++i) QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  QMetaObject::invokeMethod(app.get(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  const int status = app->exec();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace zelvo::test
