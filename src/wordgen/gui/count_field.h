// The counter tab's result field: it shows the count table with marks of the
// display's own (each cell isolated, lone marks on a circle, blanks for
// characters that take no place, stand-ins for separators), stays editable
// as a memo, and gives saves and copies exactly what it holds less those
// marks. The marks follow what really changed through every edit, paste,
// drop, input method, undo and redo, so that every character the user typed
// or pasted is kept, isolates included, and a mark the user deleted is gone;
// nothing the view does (direction, room at its edges, font, zoom) is an edit.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "wordgen/counter/shown_count_table.h"

class QTextCursor;
class TAdvancedMemo;
struct TInputMethodEdit;

class TCountField : public QObject {
  Q_OBJECT
 public:
  // Takes over the field's copies, drags, undo and redo.
  explicit TCountField(TAdvancedMemo* field);
  ~TCountField() override;

  // Whether the process has the memory that showing the table takes at its
  // peak: Qt does not survive running out of memory inside the field, so a
  // table goes in only when there is room.
  static bool HasRoomFor(const TShownCountTable& table);
  // Every row runs in the interface's direction, whatever character it
  // begins with; a right-to-left table stands at the field's right edge.
  void SetDirection(Qt::LayoutDirection direction);

  // The field's text becomes the table, its undo history new, unmodified.
  void ShowTable(TShownCountTable table);

  // The field's text less the display's marks: of its positions
  // [begin, end) (UTF-16 units), or all of it.
  std::string StoredText(int begin, int end) const;
  std::string StoredText() const;

  // The marks as the field keeps them (for tests).
  const TCountFieldMarks& Marks() const { return FMarks; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed(int position, int removed, int added);
  // The edit that really happened within a change the document reports.
  TCountFieldMarks::TChange Narrowed(int position, int removed, int added) const;
  void RememberSelection();
  // The field is about to make an input method's edit (null: it made it).
  void ExpectInputMethodEdit(const TInputMethodEdit* edit);
  void UndoOrRedo(bool undo);
  // Room at the field's edges for a mark that its font draws beside the
  // display's circle rather than on it: at the right edge, where a
  // right-to-left table's rows begin, it would be cut off.
  void FitEdges();

  TAdvancedMemo* FField;
  TCountFieldMarks FMarks;
  // Set while the field's changes are known already (the table put in, an
  // undo or redo): they are not taken as edits.
  bool FKnownChange = false;
  // Set while the field's changes are our own, exactly as reported.
  bool FExactChange = false;
  bool FRightToLeft = false;
  // Where the selection began before the change now reported (the caret
  // where none): an edit of the user's replaced it, and the caret stands
  // after what came.
  int FSelectionStart = 0;
  int FSelectionEnd = 0;
  // Whether the document announced a new undo step since its last change.
  bool FStepAnnounced = false;
  // The edit an input method's event makes, as the field told it before:
  // the document reports it with the line the input method composes in.
  struct TToldEdit {
    TCountFieldMarks::TChange Steps[2];
    int Count = 0;
    // Where there are two steps, the units the second replaced.
    std::u16string SecondReplaced;
  };
  std::optional<TToldEdit> FToldEdit;
};
