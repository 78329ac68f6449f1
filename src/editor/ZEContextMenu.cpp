/*
 * Gives a list or tree view a pop-up menu, owned by a given widget, that opens where the view asks
 * for a context menu.
 */
#include "editor/ZEContextMenu.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>

namespace zelvo {

QMenu* AttachContextMenu(QWidget& owner, QAbstractScrollArea& view, const QList<QAction*>& actions) {
  auto* menu = new QMenu(&owner);
  menu->addActions(actions);
  if (!actions.isEmpty()) menu->setDefaultAction(actions.front());
  view.setContextMenuPolicy(Qt::CustomContextMenu);
  QAbstractScrollArea* area = &view;
  QObject::connect(area, &QWidget::customContextMenuRequested, menu,
                   [menu, area](const QPoint& at) { menu->popup(area->viewport()->mapToGlobal(at)); });
  return menu;
}

}  // namespace zelvo
