/*
 * A line edit whose input can be limited to digits. A key whose text holds any other printable
 * character is swallowed whole. Keys with Ctrl or Meta pass untouched, so shortcuts still work.
 */
#include "controls/advanced_edit.h"

#include <QKeyEvent>

#include "controls/line_field.h"

// Any mode but acAllowAll lets through only ASCII digits, control characters below 32 and 127.
bool AdvancedEditAcceptsChar(TAllowedChars allowed, char32_t ch) {
  if (allowed == acAllowAll) return true;
  if (ch >= U'0' && ch <= U'9') return true;
  if (ch == 8 || ch == 127) return true;
  return ch < 32;
}

TAdvancedEdit::TAdvancedEdit(QWidget* parent) : QLineEdit(parent) { LiftLineFieldLimit(this); }

void TAdvancedEdit::SetAllowedCharacters(TAllowedChars value) {
  if (value != FAllowedCharacters) FAllowedCharacters = value;
}

void TAdvancedEdit::keyPressEvent(QKeyEvent* e) {
  if (FAllowedCharacters != acAllowAll && !e->text().isEmpty() &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    for (char32_t ch : e->text().toUcs4()) {
      if (!AdvancedEditAcceptsChar(FAllowedCharacters, ch)) {
        e->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(e);
}
