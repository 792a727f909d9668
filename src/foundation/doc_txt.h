// Writer of tables of text as an aligned plain-text layout: every column as
// wide as its widest cell (in UTF-8 characters), cells padded left, right or
// centred, two blanks between columns, divider lines before chosen rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/containers_lists.h"
#include "foundation/types.h"

// A run of bytes of a text.
struct TTextMark {
  size_t Offset = 0;
  size_t Length = 0;
  bool operator==(const TTextMark&) const = default;
};

class TDocTXT {
 public:
  // The widget library's alignment values.
  static constexpr int32_t taLeftJustify = 0;
  static constexpr int32_t taRightJustify = 1;
  static constexpr int32_t taCenter = 2;

  TDocTXT() = default;

  // The text built so far.
  std::string AsText;
  // Repeated and cut to form divider lines.
  std::string DividerChar = "=";
  // Width of each column in UTF-8 characters; widths only grow.
  TIntArrayObj ColumnWidths;
  // Row indexes (ascending) before which a divider line is written.
  TIntArray Dividers;
  // Alignment by column index; a column without an entry is left-aligned.
  TIntArrayObj ColumnAlignments;
  // What a display writes around a cell: marks that take no room on screen.
  struct TCellMarks {
    std::string Before;
    std::string After;
    // Characters of the cell that take no place on screen (a mark on a
    // letter, a ligature's second letter): the display pads that many
    // blanks of its own on the padding's side, so the columns line up.
    size_t UnshownColumns = 0;
  };
  // When set, every cell is written between the marks it returns, after its
  // width was measured on the cell itself, so that the columns do not move;
  // MarkRanges receives the bytes of AsText that the marks take, in order.
  // AsText without those bytes is the table as written without marks.
  TCellMarks (*CellMarks)(std::string_view cell) = nullptr;
  std::vector<TTextMark> MarkRanges;
  // Off: the marks are written but their runs not kept (a caller that knows
  // where they stand spares a record per mark).
  bool RecordMarkRanges = true;

  void SetDividers(const TIntArray& dividers);
  // Stores 0, 1 or 2 for the column; any other value changes nothing.
  void SetColAlignment(int32_t col, int32_t alignment);
  int32_t GetColAlignment(int32_t col) const;
  void CalcColumWidths(const TStrArray2D& table);
  // Appends the table, laid out with the widths kept so far, to AsText.
  void AddTable(const TStrArray2D& table);
  // The same for a table handed over row by row: cellsOf(row, cells) puts
  // the cells of a row into cells, which must stay valid until the next
  // call; each row is asked for more than once. A large table need not be
  // built as strings of its own first.
  using TRowCells = std::function<void(size_t row, std::vector<std::string_view>& cells)>;
  void AddRows(size_t rowCount, const TRowCells& cellsOf);

 private:
  void AppendCell(std::string_view cell, size_t before, size_t after, bool padBefore);
};
