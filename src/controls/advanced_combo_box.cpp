/*
 * An editable combo box whose value is the text in its edit field, not a chosen list item. Both
 * picking an item and typing report through the OnChange callback. SetText, SetItems and
 * SetEditable work with the box's signals blocked. The new line edit made by a switch to editable
 * gets the same connection and length lift again.
 */
#include "controls/advanced_combo_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/line_field.h"
#include "foundation/qt/qt_strings.h"

TAdvancedComboBox::TAdvancedComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // A typed text is the value; it never becomes an item of the list.
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange(this);
  });
  BindLineEdit();
}

void TAdvancedComboBox::BindLineEdit() {
  // Every switch to editable makes a new line edit.
  LiftLineFieldLimit(lineEdit());
  if (QLineEdit* edit = lineEdit())
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (OnChange) OnChange(this);
    });
}

void TAdvancedComboBox::SetEditable(bool editable) {
  // Returning early matters: a repeated SetEditable(true) would otherwise bind the same line edit
  // a second time, and each edit would call OnChange twice.
  if (editable == isEditable()) return;
  const QSignalBlocker quiet(this);
  setEditable(editable);
  if (editable) {
    setInsertPolicy(QComboBox::NoInsert);
    BindLineEdit();
  }
}

std::string TAdvancedComboBox::Text() const {
  return lineEdit() != nullptr ? LineFieldValue(lineEdit()) : FromQString(currentText());
}

void TAdvancedComboBox::SetText(const std::string& text) {
  const QSignalBlocker quiet(this);
  if (lineEdit() != nullptr)
    SetLineFieldValue(lineEdit(), text);
  else
    setEditText(ToQString(text));
}

void TAdvancedComboBox::SetItems(const TStrArray& items) {
  const QSignalBlocker quiet(this);
  // clear() also empties the edit text, so the typed value is saved and put back after the list is
  // refilled.
  const QString shown = currentText();
  clear();
  for (const std::string& item : items) addItem(ToQString(item));
  setEditText(shown);
}
