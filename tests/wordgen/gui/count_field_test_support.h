// Helpers of the count table field's window tests.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <string>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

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

// The window with a setting changed as the settings window changes it, and
// the letters of a text counted.
class TCountFieldFixture : public TWordGenFixture {
 protected:
  static void Set(Tprog& w, int32_t id, int32_t value) {
    w.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    w.SP().SettingsObj().Controls()[id].ValueInt = value;
  }
  static void CountLetters(Tprog& w, const std::string& text) {
    Set(w, kSettingCountType, ctLetters);
    w.pc()->setCurrentWidget(w.tab_counter());
    w.m_counter_in()->setPlainText(ToQString(text));
    w.bt_countClick(nullptr);
  }
};

}  // namespace countfieldtest
