#include "platform/gui/GuardedApplication.h"

#include <QEvent>
#include <QMetaEnum>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/gui/MessageBox.h"

namespace zelvo {
namespace {

std::string whereOf(const QObject* receiver, const QEvent* event) {
  std::string where = receiver ? receiver->metaObject()->className() : "?";
  if (receiver && !receiver->objectName().isEmpty()) where += " \"" + receiver->objectName().toStdString() + "\"";
  if (event) {
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    where += std::string(", ") + (type ? type : std::to_string(int(event->type())).c_str());
  }
  return where;
}

// True when the user chose to go on.
bool report(const std::string& what, const std::string& where, const std::string& caption, bool offerToGoOn) {
  const std::string failed = "処理中にエラーが発生しました\n" + what + "\n(" + where + ")";
  if (!SomebodyAnswers()) {
    // Nobody can choose to go on, and the next event may fail the same way: whoever started the
    // program reads what failed, and the program ends.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), DisplayText(failed).c_str());
    return false;
  }
  if (!offerToGoOn) {
    ShowMessage(failed, caption, MessageKind::Error, {MessageAnswer::Ok});
    return false;
  }
  const std::string question = failed +
                               "\n\n直前の操作は完了していない可能性があります。"
                               "\n保存していない作業を保存できるよう、続けますか？";
  return ShowMessage(question, caption, MessageKind::Question, {MessageAnswer::Yes, MessageAnswer::No}) ==
         MessageAnswer::Yes;
}

// Nobody chose to end, and nobody could be asked about the events still queued, which may fail
// again: the program ends at once.
[[noreturn]] void endAtOnce() {
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

TGuardedApplication::TGuardedApplication(int& argc, char** argv, std::string caption, bool offerToGoOn)
    : QApplication(argc, argv), caption_(std::move(caption)), offerToGoOn_(offerToGoOn) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
  if (ending_) {
    // The user has been told and the program is on its way out: what fails on the way is not
    // asked about again.
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      return false;
    }
  }
  return Guard([&] { return QApplication::notify(receiver, event); }, receiver, event, caption_, offerToGoOn_,
               [this] { EndAfterEscape(); });
}

void TGuardedApplication::EndAfterEscape() {
  if (!SomebodyAnswers()) endAtOnce();
  ending_ = true;
  QCoreApplication::exit(1);
}

int TGuardedApplication::exec() {
  const auto* self = dynamic_cast<const TGuardedApplication*>(QCoreApplication::instance());
  if (self && self->ending_) return 1;
  const int status = QApplication::exec();
  return self && self->ending_ ? 1 : status;
}

bool TGuardedApplication::ReportEscaped(std::exception_ptr escaped, const QObject* receiver, const QEvent* event,
                                        const std::string& caption, bool offerToGoOn) {
  std::string what = "不明なエラー";
  try {
    std::rethrow_exception(escaped);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  return report(what, whereOf(receiver, event), caption, offerToGoOn);
}

}  // namespace zelvo
