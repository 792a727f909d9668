// The one-line fields of the library hold every value a setting or a list
// stores. Qt cuts a line edit's text to 32,767 characters unless told
// otherwise, and lays out its whole line at every change, a few seconds for
// each megabyte: a field therefore edits a value of up to
// kLineFieldEditableChars characters, and holds a longer one whole while it
// shows its beginning read-only with a note, so that the value goes back
// unchanged wherever it is read through LineFieldValue.
#pragma once

#include <cstddef>
#include <string>

class QLineEdit;

inline constexpr size_t kLineFieldEditableChars = size_t{1} << 16;
// How much of a held value the field shows.
inline constexpr size_t kLineFieldShownChars = 1000;

// Lifts Qt's length limit off the field, so that nothing typed, pasted or set
// is cut.
void LiftLineFieldLimit(QLineEdit* edit);
// Shows value in the field (and lifts its limit): as its text when the field
// can edit it, else held whole until the field's text is set anew.
void SetLineFieldValue(QLineEdit* edit, const std::string& value);
// The field's value: the held one, else its text.
std::string LineFieldValue(const QLineEdit* edit);
bool LineFieldHoldsValue(const QLineEdit* edit);
// The note a field with a held value shows: read-only and its number of
// characters, in the language of the text store's last fill, with the
// number grouped by the program's number format.
std::string LineFieldHeldNote(size_t characters);
