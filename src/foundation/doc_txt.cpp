/*
 * Lays out tables of text cells in AsText as fixed-width plain text. AddTable hands its rows to
 * AddRows through a row callback. AddRows first widens ColumnWidths over every row, then builds
 * the divider line and reserves room, then writes each row, putting a divider before the rows
 * listed in Dividers and padding each cell by GetColAlignment through AppendCell. ColumnWidths and
 * ColumnAlignments persist between calls, so a table added later lines up with earlier ones, and
 * CalcColumWidths can widen columns beforehand.
 */
#include "foundation/doc_txt.h"

#include <algorithm>

#include "foundation/code_pages.h"
#include "foundation/utf8.h"

namespace {

// The repeated pattern cut to exactly `length` characters.
std::string RepeatToLength(const std::string& pattern, size_t length) {
  // Counts characters, not bytes. With "=-" and length 5, two whole copies give "=-=-" and a
  // remainder of one character adds "=", giving "=-=-=". An empty pattern or a zero length gives
  // "".
  std::string out;
  size_t patternChars = UTF8Length(pattern);
  if (length == 0 || patternChars == 0) return out;
  size_t whole = length / patternChars;
  out.reserve(pattern.size() * (whole + 1));
  for (size_t i = 0; i < whole; ++i) out += pattern;
  size_t rest = length % patternChars;
  out.append(pattern, 0, UTF8CharToByteIndex(pattern, rest));
  return out;
}

}  // namespace

void TDocTXT::SetDividers(const TIntArray& dividers) { Dividers = dividers; }

void TDocTXT::SetColAlignment(int32_t col, int32_t alignment) {
  // Only 0, 1 or 2 is ever stored. Entries created between the old end and col become 0, which is
  // left-aligned.
  if (col < 0 || alignment < taLeftJustify || alignment > taCenter) return;
  auto& items = ColumnAlignments.Items;
  if (static_cast<size_t>(col) >= items.size()) items.resize(static_cast<size_t>(col) + 1, 0);
  items[static_cast<size_t>(col)] = alignment;
}

int32_t TDocTXT::GetColAlignment(int32_t col) const {
  // Columns past the stored entries, and any stored value other than right or centre, read as
  // left-aligned.
  if (col < 0 || col >= ColumnAlignments.Count()) return taLeftJustify;
  int32_t a = ColumnAlignments.Items[static_cast<size_t>(col)];
  return (a == taRightJustify || a == taCenter) ? a : taLeftJustify;
}

void TDocTXT::CalcColumWidths(const TStrArray2D& table) {
  for (const auto& row : table)
    for (size_t c = 0; c < row.size(); ++c)
      ColumnWidths.UpdateIfLarger(static_cast<int32_t>(c), static_cast<int32_t>(UTF8Length(row[c])));
}

// Widths were measured on the bare cell, so the UnshownColumns blanks go on the padding side:
// before the cell when right-justified, after it otherwise.
void TDocTXT::AppendCell(std::string_view cell, size_t before, size_t after, bool padBefore) {
  AsText.append(before, ' ');
  if (CellMarks == nullptr) {
    AsText += cell;
    AsText.append(after, ' ');
    return;
  }
  const TCellMarks marks = CellMarks(cell);
  auto appendMark = [this](std::string_view mark) {
    if (mark.empty()) return;
    // The offset is taken before the mark is appended, so it points at the mark's first byte. An
    // empty mark leaves no range.
    if (RecordMarkRanges) MarkRanges.push_back({AsText.size(), mark.size()});
    AsText += mark;
  };
  const std::string blanks(marks.UnshownColumns, ' ');
  if (padBefore) appendMark(blanks);
  appendMark(marks.Before);
  AsText += cell;
  appendMark(marks.After);
  if (!padBefore) appendMark(blanks);
  AsText.append(after, ' ');
}

void TDocTXT::AddTable(const TStrArray2D& table) {
  AddRows(table.size(), [&table](size_t row, std::vector<std::string_view>& cells) {
    cells.assign(table[row].begin(), table[row].end());
  });
}

void TDocTXT::AddRows(size_t rowCount, const TRowCells& cellsOf) {
  std::vector<std::string_view> row;
  for (size_t r = 0; r < rowCount; ++r) {
    cellsOf(r, row);
    for (size_t c = 0; c < row.size(); ++c)
      ColumnWidths.UpdateIfLarger(static_cast<int32_t>(c), static_cast<int32_t>(UTF8Length(row[c])));
  }

  std::string dividerLine;
  size_t nextDivider = 0;
  if (!Dividers.empty()) {
    int64_t length = 0;
    for (int32_t w : ColumnWidths.Items) length += w;
    // The divider spans the columns and the two-blank gaps between them: widths 3 and 5 give 3 + 5
    // + 2 = 10 characters of DividerChar.
    if (ColumnWidths.Count() > 0) length += 2 * (static_cast<int64_t>(ColumnWidths.Count()) - 1);
    if (length > 0) dividerLine = RepeatToLength(DividerChar, static_cast<size_t>(length));
  }

  // The room the table takes, asked for at once: a large table grown step by
  // step copies itself and touches every page anew at each step. Each cell
  // takes its column's width, its bytes beyond its characters and, with
  // marks, as many bytes of marks as the first cell that has them.
  size_t bytes = 0, cells = 0;
  for (size_t d = 0; d < Dividers.size(); ++d)
    if (Dividers[d] >= 0 && static_cast<size_t>(Dividers[d]) < rowCount) bytes += dividerLine.size() + 1;
  size_t markBytes = 0, marksPerCell = 0;
  bool marksSeen = CellMarks == nullptr;
  for (size_t r = 0; r < rowCount; ++r) {
    cellsOf(r, row);
    for (size_t c = 0; c < row.size(); ++c) {
      const size_t characters = UTF8Length(row[c]);
      bytes += (c > 0 ? 2 : 0) + row[c].size() - characters +
               std::max(characters, static_cast<size_t>(ColumnWidths.Items[c]));
      if (row[c].empty()) continue;
      ++cells;
      if (!marksSeen) {
        const TCellMarks marks = CellMarks(row[c]);
        markBytes = marks.Before.size() + marks.After.size();
        marksPerCell = (marks.Before.empty() ? 0 : 1) + (marks.After.empty() ? 0 : 1);
        marksSeen = true;
      }
    }
    ++bytes;
  }
  if (CellMarks != nullptr && RecordMarkRanges) MarkRanges.reserve(MarkRanges.size() + marksPerCell * cells);
  AsText.reserve(AsText.size() + bytes + markBytes * cells);

  // Dividers is walked with a single cursor that advances only when its entry equals the current
  // row, which relies on the ascending order.
  for (size_t r = 0; r < rowCount; ++r) {
    if (nextDivider < Dividers.size() && Dividers[nextDivider] >= 0 &&
        static_cast<size_t>(Dividers[nextDivider]) == r) {
      AsText += dividerLine;
      AsText += '\n';
      ++nextDivider;
    }
    cellsOf(r, row);
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) AsText += "  ";
      const std::string_view measured = row[c];
      const int64_t shortfall =
          static_cast<int64_t>(ColumnWidths.Items[c]) - static_cast<int64_t>(UTF8Length(measured));
      // A cell wider than its column gets no padding instead of a negative count.
      const auto pad = static_cast<size_t>(std::max<int64_t>(shortfall, 0));
      size_t before = 0, after = 0;
      switch (GetColAlignment(static_cast<int32_t>(c))) {
        case taRightJustify: before = pad; break;
        case taCenter:
          // Centring puts the odd blank after the cell: a pad of 5 gives 2 blanks before and 3
          // after.
          before = pad / 2;
          after = pad - pad / 2;
          break;
        default: after = pad;
      }
      AppendCell(measured, before, after, GetColAlignment(static_cast<int32_t>(c)) == taRightJustify);
    }
    AsText += '\n';
  }
}
