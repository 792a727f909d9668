// The count table as the result field shows it, and where the display's own
// marks stand in it while the user edits the field.
//
// The field isolates every cell between FIRST STRONG ISOLATE and POP
// DIRECTIONAL ISOLATE, so that each row reads in the window's direction
// whatever its cells begin with; a combining mark counted alone stands on a
// dotted circle; characters that take no place on screen get blanks of the
// display's own, so that the columns line up; and a counted character that
// would break the row (a line or paragraph separator, a text frame mark)
// is shown by a stand-in. Saves and copies take the field's text without the
// display's marks and with every stand-in back as the character it stands
// for, so they hold the table as counted, in every interface language.
//
// Where the marks stand is not kept one record per mark: it follows from the
// table's columns (their widths and each cell's length), a few bytes a row.
// Positions and lengths here count UTF-16 units, as the field does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/doc_txt.h"

// A unit of the field's text that is the display's, not the table's: a
// mark (StandsFor 0) or a stand-in for the counted character StandsFor.
struct TFieldMark {
  uint32_t Offset = 0;  // in its line
  char32_t StandsFor = 0;
  char16_t Unit = 0;  // what the display put there
  bool operator==(const TFieldMark&) const = default;
};
using TFieldMarks = std::vector<TFieldMark>;

// How the display writes a cell.
struct TShownCellShape {
  uint32_t Units = 0;       // UTF-16 units of the cell's own text
  uint32_t CodePoints = 0;  // its characters, as the column widths count them
  uint8_t BaseUnits = 0;    // the display's base before a leading mark: circle, letter mark before it
  uint32_t Unshown = 0;     // the display's blanks for characters that take no place
  bool operator==(const TShownCellShape&) const = default;
};
TShownCellShape ShapeOfShownCell(std::string_view cell);

// The marks the display writes around a cell (for the table writer).
TDocTXT::TCellMarks IsolatingMarks(std::string_view cell);

// The stand-in the display shows for a counted character that would break
// its row, or 0 when the character shows as itself.
char32_t ShownStandIn(char32_t counted);
// The cell with its stand-ins; "" when it needs none.
std::string CellWithStandIns(std::string_view cell);

// Where the display's marks stand in every row of a shown table.
class TShownTableLayout {
 public:
  // A table whose columns have these widths (in characters, as the writer
  // measured them), most rows of dataCells cells; the first cell of a row is
  // left aligned, the others right aligned.
  TShownTableLayout(std::vector<int32_t> widths, size_t dataCells);
  TShownTableLayout() = default;

  // Room for that many rows.
  void Reserve(size_t rows);
  // The next row's cells as handed to the writer (after their stand-ins)
  // and, for the first, the counted text (empty when it needs no stand-in).
  void AddRow(const std::vector<std::string_view>& cells, std::string_view countedFirst = {});

  size_t RowCount() const { return FRows; }
  // The row's length in UTF-16 units, without its line break.
  uint32_t RowUnits(size_t row) const;
  // The display's marks of the row, in order of their offsets.
  void RowMarks(size_t row, TFieldMarks& marks) const;
  // The memory the layout holds.
  size_t HeldBytes() const;

 private:
  struct TStandIn {
    uint32_t Offset;  // in the first cell's text
    char32_t Counted;
  };
  // A row that is not plain: its cells' shapes and stand-ins in full.
  struct TRowInFull {
    size_t Row;
    std::vector<TShownCellShape> Cells;
    std::vector<TStandIn> StandIns;
  };
  static constexpr uint32_t kInFull = UINT32_MAX;

  // The row kept in full, or nullptr.
  const TRowInFull* InFull(size_t row) const;
  template <typename Visit>
  uint32_t WalkRow(size_t row, const Visit& visit) const;

  std::vector<int32_t> FWidths;
  size_t FDataCells = 1;
  size_t FRows = 0;
  // Plain rows (every cell as many units as characters, without marks of
  // its own or stand-ins, numbers of at most 255 units): the first cell's
  // units, kInFull for a row kept in full; and the other cells' units.
  std::vector<uint32_t> FFirstUnits;
  std::vector<uint8_t> FNumberUnits;
  std::vector<TRowInFull> FInFull;  // by row
};

// The table as the field shows it: its text (UTF-8, a line feed after every
// row) and where the display's marks stand in it.
struct TShownCountTable {
  std::string Shown;
  std::shared_ptr<const TShownTableLayout> Layout;

  // The table as counted: the shown text without its marks and with its
  // stand-ins back.
  std::string Stored() const;
};

// Appends the UTF-8 line less the marks (offsets in UTF-16 units), each
// stand-in as the character it stands for.
void AppendWithoutMarks(std::string_view line, const TFieldMarks& marks, std::string& out);

// The display's marks of the count table field through every edit, undo
// and redo. Its lines are the field's blocks: at first the table's rows,
// then whatever the user's edits make of them. A line keeps the marks the
// user left in it; what is typed or pasted is the user's own, whatever
// characters it holds. Only the lines an edit touches are looked at.
class TCountFieldMarks {
 public:
  // The field as it stands after an edit.
  class TField {
   public:
    virtual ~TField() = default;
    virtual size_t LineCount() const = 0;
    virtual size_t LineOf(size_t position) const = 0;
    virtual size_t LineStart(size_t line) const = 0;
    virtual size_t LineUnits(size_t line) const = 0;
    // The unit at a position of the text (a line break between lines).
    virtual char16_t UnitAt(size_t position) const = 0;
  };

  TCountFieldMarks();
  // The field shows the table and then an empty line; its history is new.
  void ShowTable(std::shared_ptr<const TShownTableLayout> layout);
  // The field holds lineCount lines of the user's own; its history is new.
  void ShowText(size_t lineCount);

  // The field's units [position, position + removed) were replaced by added
  // units; field answers as it is now. False when the edit does not fit the
  // lines as known (the lines it touched then count as the user's).
  bool Edit(size_t position, size_t removed, size_t added, const TField& field);
  // Whether such an edit fits the lines as known and leaves every mark it
  // keeps on the unit the display put there, as the field now holds it. A
  // field reports more than changed (a line an input method wrote into, the
  // first line when a text is put before it): what really changed is the
  // edit within the report that passes this.
  bool Follows(size_t position, size_t removed, size_t added, const TField& field) const;

  // A change as the field reports it: units [Position, Position + Removed)
  // replaced by Added units.
  struct TChange {
    size_t Position = 0;
    size_t Removed = 0;
    size_t Added = 0;
    bool operator==(const TChange&) const = default;
  };
  // The edit that really happened within a reported change: the user's edit,
  // which put what the field now holds at [editFrom, editTo) in place of the
  // units from editFrom on, where the marks follow it; no edit where the
  // lines reported hold their marks as they were (a change of their layout);
  // else the change as reported. An edit with editFrom beyond editTo is none
  // the field knows of.
  TChange Narrowed(const TChange& reported, size_t editFrom, size_t editTo, const TField& field) const;
  // The field's own undo history: a new step begins (the next edits belong
  // to it); undoing or redoing one takes its edits back or does them again.
  void BeginStep();
  bool Undo();
  bool Redo();
  // The same against a field whose history counts its places (a document's
  // undo steps): the step being made ends at place; an undo or redo of the
  // field's that brought it to place takes back or does again the steps
  // beyond or up to it, however the field grouped them.
  void EndStepAt(int64_t place);
  int64_t Place() const;
  void UndoTo(int64_t place);
  void RedoTo(int64_t place);
  // The field forgot its history: the marks stand at place, with no step
  // to undo or redo.
  void ForgetHistory(int64_t place);

  size_t LineCount() const;
  void LineMarks(size_t line, TFieldMarks& marks) const;
  // The memory the marks hold beside the table's layout.
  size_t HeldBytes() const;

 private:
  struct TLine {
    uint32_t Units = 0;
    TFieldMarks Marks;
  };
  // Lines [first line of the piece, next piece's): rows [Row, Row + Count)
  // of the table, Count lines without marks (Row < 0, no Line), or one line
  // with marks of its own.
  struct TPiece {
    int64_t Row = -1;
    size_t Count = 0;
    std::shared_ptr<const TLine> Line;
  };
  using TPieces = std::vector<TPiece>;
  struct TEdit {
    size_t First = 0;
    TPieces Before;
    TPieces After;
  };
  struct TStep {
    std::vector<TEdit> Edits;
    int64_t Place = 0;  // where the field's history stands after it
  };

  // Where an edit stands against the lines as known.
  struct TEditPlace {
    size_t First = 0;      // the field's line where it begins
    size_t Last = 0;       // the field's line where what it added ends
    size_t Replaced = 0;   // lines [First, First + Replaced] of the known ones it replaced
    size_t Head = 0;       // units of line First before it
    size_t Tail = 0;       // units of line Last after it
    size_t LastStart = 0;  // where line Last begins
    bool Fits = false;     // whether it matches the lines as known
  };
  TEditPlace PlaceOf(size_t position, size_t removed, size_t added, const TField& field, TFieldMarks& oldFirst,
                     TFieldMarks& oldLast) const;
  // Whether the edit, where the field reported the change, leaves every mark
  // of the reported lines where the field holds its unit.
  bool Explains(const TChange& edit, const TChange& reported, const TField& field) const;
  // The old last line's marks in its tail, which now begins at `at`.
  void TailMarks(const TEditPlace& place, const TFieldMarks& oldLast, size_t at, TFieldMarks& marks) const;

  size_t PieceOf(size_t line) const;
  // Replaces the edit's lines and adds it to the step being made.
  void Record(TEdit edit);
  TPieces PiecesOf(size_t first, size_t count) const;
  void Replace(size_t first, size_t count, const TPieces& pieces);
  void CountLines();
  uint32_t LineUnits(size_t line) const;
  static void Append(TPieces& pieces, TPiece piece);

  std::shared_ptr<const TShownTableLayout> FLayout;
  TPieces FPieces;
  std::vector<size_t> FEnds;  // per piece: the line after its last
  std::vector<TStep> FSteps;
  size_t FDone = 0;        // steps done; those after it can be redone
  int64_t FBasePlace = 0;  // the field's place before the first step
};

// A field as it stood before a later edit: the field's units [at, at + units)
// read as text, which that edit replaced (its line breaks are LF or U+2029).
// Edits made together, after the fact, are each told the field they left.
class TSplicedField : public TCountFieldMarks::TField {
 public:
  TSplicedField(const TCountFieldMarks::TField& field, size_t at, size_t units, std::u16string text);
  size_t LineCount() const override;
  size_t LineOf(size_t position) const override;
  size_t LineStart(size_t line) const override;
  size_t LineUnits(size_t line) const override;
  char16_t UnitAt(size_t position) const override;

 private:
  // A position after the text, in the field.
  size_t InField(size_t position) const { return position - FText.size() + FUnits; }
  // Where line `line` ends (its break, or the end of the text), for a line
  // that begins at or before the text's end.
  size_t LineEnd(size_t line) const;

  const TCountFieldMarks::TField& FField;
  size_t FAt, FUnits;
  std::u16string FText;
  std::vector<size_t> FBreaks;  // offsets of the text's line breaks
  size_t FFirstLine = 0;        // the field's line where the text begins
  size_t FFieldBreaks = 0;      // line breaks among the field's units replaced
};
