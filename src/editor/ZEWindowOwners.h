#pragma once
// Every window the editor opens belongs to the window that opens it: the layer window to the map
// editor, the order list to the event editing window, every modal editor and message box to the
// window in front when it opens. The owned window is transient for its owner, so the window
// manager keeps it above it, and the first time it opens without a place of its own it goes to its
// designed place by its owner. Installed on the application for the program's lifetime.

#include <QObject>

class QWidget;

namespace zelvo {

class TZEWindowOwners final : public QObject {
 public:
  TZEWindowOwners();
  ~TZEWindowOwners() override;
  TZEWindowOwners(const TZEWindowOwners&) = delete;
  TZEWindowOwners& operator=(const TZEWindowOwners&) = delete;

  // The window a window opening now belongs to: its parent's window while that is shown, else the
  // modal window in front, else the active window; nullptr for none (the main window).
  static QWidget* OwnerFor(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Opening(QWidget& window, QEvent& show);
};

}  // namespace zelvo
