#pragma once
// The programs' application object. An exception that escapes the handling of an event would end
// the program at once, with every unsaved edit gone; here it is caught, the user is told what
// failed, and (in the editor) asked whether to go on, knowing that the command may be half done.
// A program the user lets end ends as closing its window ends it, with status 1: its event loops
// return and its windows are destroyed by their owners, writing what they write then. Where
// nobody can answer (no screen), what failed goes to stderr and the program ends at once with
// status 1.

#include <QApplication>
#include <exception>
#include <string>

namespace zelvo {

class TGuardedApplication final : public QApplication {
 public:
  // caption (UTF-8) is the program's name on the box; offerToGoOn lets the user carry on.
  TGuardedApplication(int& argc, char** argv, std::string caption, bool offerToGoOn);

  bool notify(QObject* receiver, QEvent* event) override;

  // QApplication::exec, except that a program ending on an escaped exception ends with status 1
  // whatever was still queued (a request to end with another status among it), and that a loop
  // asked to run after that returns at once.
  static int exec();

  // Runs deliver; when it throws, reports what failed in receiver's handling of event and, unless
  // the user goes on, calls end (notify's is EndAfterEscape). Returns deliver's result, or false.
  // A template, so that every event's delivery stays a plain call.
  template <class Deliver, class End>
  static bool Guard(Deliver&& deliver, const QObject* receiver, const QEvent* event, const std::string& caption,
                    bool offerToGoOn, End&& end) {
    try {
      return deliver();
    } catch (...) {
      if (!ReportEscaped(std::current_exception(), receiver, event, caption, offerToGoOn)) end();
      return false;
    }
  }

  // Tells the user of an exception that escaped receiver's handling of event; true when the
  // user chose to go on, never where nobody can answer.
  static bool ReportEscaped(std::exception_ptr escaped, const QObject* receiver, const QEvent* event,
                            const std::string& caption, bool offerToGoOn);

 private:
  // Ends the program after a reported exception: as closing does when someone answered the
  // report, else at once.
  void EndAfterEscape();

  std::string caption_;
  bool offerToGoOn_;
  bool ending_ = false;
};

}  // namespace zelvo
