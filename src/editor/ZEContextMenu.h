#pragma once
// The one way a list or tree of the editor gets its context menu.

#include <QList>

class QAbstractScrollArea;
class QAction;
class QMenu;
class QWidget;

namespace zelvo {

// A menu owned by owner holding actions, the first of them its default (shown in bold), that pops
// up over view where the platform asks for a context menu (a right click, the menu key).
QMenu* AttachContextMenu(QWidget& owner, QAbstractScrollArea& view, const QList<QAction*>& actions);

}  // namespace zelvo
