// Helpers of the count table field's window tests.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include "controls/zoom_memo.h"

namespace countfieldtest {

// The field's own context menu, as a right click opens it (the window puts
// a menu of its commands in its place; the field's own is what any field of
// the kind shows): the action of that name triggered, the menu closed.
inline bool TriggerMenuAction(TAdvancedMemo* field, const char* name) {
  const Qt::ContextMenuPolicy policy = field->contextMenuPolicy();
  field->setContextMenuPolicy(Qt::DefaultContextMenu);
  bool found = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String(name)) continue;
      found = action->isEnabled();
      if (found) action->trigger();
    }
    menu->close();
  });
  const QPoint at = field->cursorRect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
  QApplication::sendEvent(field->viewport(), &event);
  QApplication::processEvents();
  field->setContextMenuPolicy(policy);
  return found;
}

}  // namespace countfieldtest
