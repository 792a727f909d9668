#include "wordgen/counter/shown_count_table.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstring>

#include "foundation/utf8.h"

namespace {

constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";     // U+2068
constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069
constexpr std::string_view kDottedCircle = "\xE2\x97\x8C";           // U+25CC
constexpr std::string_view kArabicLetterMark = "\xD8\x9C";           // U+061C
constexpr char16_t kFirstStrongIsolateUnit = 0x2068;
constexpr char16_t kPopDirectionalIsolateUnit = 0x2069;
constexpr char16_t kDottedCircleUnit = 0x25CC;
constexpr char16_t kArabicLetterMarkUnit = 0x061C;

// The bytes a UTF-8 sequence takes by its first byte, and the UTF-16 units
// of its character (an invalid byte stands for itself: one and one).
inline size_t SequenceBytes(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}
inline uint32_t SequenceUnits(size_t bytes) { return bytes == 4 ? 2 : 1; }

}  // namespace

TShownCellShape ShapeOfShownCell(std::string_view cell) {
  TShownCellShape shape;
  // On screen a mark sits on the letter before it (a first one on the
  // display's circle), a format character is not drawn, and lam with alef is
  // one ligature: the display pads a blank of its own for each, so that the
  // table's columns, counted in characters, line up.
  bool afterLam = false;
  bool onlyMarks = true;  // nonspacing or enclosing marks, nothing else
  for (size_t at = 0; at < cell.size();) {
    const bool first = at == 0;
    if (static_cast<unsigned char>(cell[at]) < 0x80) {
      ++at;
      ++shape.Units;
      ++shape.CodePoints;
      afterLam = false;
      onlyMarks = false;
      continue;
    }
    const char32_t c = UTF8DecodeAt(cell, at);
    ++shape.CodePoints;
    shape.Units += c > 0xFFFF ? 2 : 1;
    const auto category = U_GET_GC_MASK(static_cast<UChar32>(c));
    onlyMarks = onlyMarks && (category & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0;
    if (first && (category & U_GC_M_MASK) != 0)
      // The circle belongs to no script, and a line of circle, mark and
      // digits would be shaped without the mark's script, which sets an
      // Arabic mark beside the circle, out of its column: the invisible
      // ARABIC LETTER MARK before the circle gives the cell the Arabic script.
      shape.BaseUnits = uscript_hasScript(static_cast<UChar32>(c), USCRIPT_ARABIC) ? 2 : 1;
    if ((category & U_GC_CF_MASK) != 0 || (!first && (category & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0)) {
      ++shape.Unshown;
      continue;
    }
    if (afterLam && (c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627)) ++shape.Unshown;
    afterLam = c == 0x0644;
  }
  // Marks alone on the circle, of any script: a right-to-left row drops a
  // mark that its font draws beside the circle rather than on it, and the
  // letter mark before the circle has the marks set on it in either
  // direction. Other text after a mark would be reordered by it, and keeps
  // the circle alone.
  if (shape.BaseUnits == 1 && onlyMarks) shape.BaseUnits = 2;
  return shape;
}

TDocTXT::TCellMarks IsolatingMarks(std::string_view cell) {
  TDocTXT::TCellMarks marks;
  if (cell.empty()) return marks;
  const TShownCellShape shape = ShapeOfShownCell(cell);
  marks.Before = kFirstStrongIsolate;
  if (shape.BaseUnits == 2) marks.Before += kArabicLetterMark;
  if (shape.BaseUnits >= 1) marks.Before += kDottedCircle;
  marks.After = kPopDirectionalIsolate;
  marks.UnshownColumns = shape.Unshown;
  return marks;
}

char32_t ShownStandIn(char32_t counted) {
  switch (counted) {
    case 0x2028: return 0x2424;  // LINE SEPARATOR: SYMBOL FOR NEWLINE
    case 0x2029: return 0x00B6;  // PARAGRAPH SEPARATOR: PILCROW SIGN
    case 0xFDD0:                 // the text document's frame marks
    case 0xFDD1: return 0xFFFD;
    default: return 0;
  }
}

std::string CellWithStandIns(std::string_view cell) {
  // Every character with a stand-in is three bytes beginning with E2 or EF.
  bool any = false;
  for (size_t at = 0; at + 2 < cell.size() && !any; ++at) {
    const auto b = static_cast<unsigned char>(cell[at]);
    if (b != 0xE2 && b != 0xEF) continue;
    size_t pos = at;
    any = ShownStandIn(UTF8DecodeAt(cell, pos)) != 0;
  }
  if (!any) return {};
  std::string out;
  out.reserve(cell.size() + 4);
  for (size_t at = 0; at < cell.size();) {
    const size_t start = at;
    const char32_t c = UTF8DecodeAt(cell, at);
    if (const char32_t standIn = ShownStandIn(c))
      out += UTF8Encode(standIn);
    else
      out.append(cell.substr(start, at - start));
  }
  return out;
}

// --- Layout --------------------------------------------------------------------

TShownTableLayout::TShownTableLayout(std::vector<int32_t> widths, size_t dataCells)
    : FWidths(std::move(widths)), FDataCells(std::max<size_t>(dataCells, 1)) {}

void TShownTableLayout::Reserve(size_t rows) {
  FFirstUnits.reserve(rows);
  FNumberUnits.reserve(rows * (FDataCells - 1));
}

void TShownTableLayout::AddRow(const std::vector<std::string_view>& cells, std::string_view countedFirst) {
  const size_t row = FRows++;
  std::vector<TShownCellShape> shapes;
  shapes.reserve(cells.size());
  bool plain = cells.size() == FDataCells && countedFirst.empty();
  for (size_t c = 0; c < cells.size(); ++c) {
    shapes.push_back(ShapeOfShownCell(cells[c]));
    const TShownCellShape& s = shapes.back();
    plain = plain && s.Units == s.CodePoints && s.BaseUnits == 0 && s.Unshown == 0 && (c == 0 || s.Units <= 255);
  }
  if (plain) {
    FFirstUnits.push_back(shapes.empty() ? 0 : shapes[0].Units);
    for (size_t c = 1; c < shapes.size(); ++c) FNumberUnits.push_back(static_cast<uint8_t>(shapes[c].Units));
    return;
  }
  FFirstUnits.push_back(kInFull);
  FNumberUnits.insert(FNumberUnits.end(), FDataCells - 1, 0);
  TRowInFull full{row, std::move(shapes), {}};
  if (!countedFirst.empty() && !cells.empty()) {
    // Where the shown cell holds a stand-in, the counted one holds the character.
    uint32_t units = 0;
    for (size_t at = 0, counted = 0; at < cells[0].size() && counted < countedFirst.size();) {
      const char32_t shown = UTF8DecodeAt(cells[0], at);
      const char32_t original = UTF8DecodeAt(countedFirst, counted);
      if (shown != original) full.StandIns.push_back({units, original});
      units += shown > 0xFFFF ? 2 : 1;
    }
  }
  FInFull.push_back(std::move(full));
}

const TShownTableLayout::TRowInFull* TShownTableLayout::InFull(size_t row) const {
  if (row >= FFirstUnits.size() || FFirstUnits[row] != kInFull) return nullptr;
  const auto it = std::lower_bound(FInFull.begin(), FInFull.end(), row,
                                   [](const TRowInFull& r, size_t wanted) { return r.Row < wanted; });
  return it != FInFull.end() && it->Row == row ? &*it : nullptr;
}

// Calls visit(offset, standsFor) for every mark of the row in order; returns
// the row's units. The same walk as the table writer's: cells two blanks
// apart, the first padded after it, the others before, each cell between
// its isolates with the display's blanks on its padding side.
template <typename Visit>
uint32_t TShownTableLayout::WalkRow(size_t row, const Visit& visit) const {
  if (row >= FRows) return 0;
  const TRowInFull* full = InFull(row);
  const size_t cells = full ? full->Cells.size() : FDataCells;
  uint32_t at = 0;
  for (size_t c = 0; c < cells; ++c) {
    TShownCellShape shape;
    if (full) {
      shape = full->Cells[c];
    } else {
      shape.Units = c == 0 ? FFirstUnits[row] : FNumberUnits[row * (FDataCells - 1) + c - 1];
      shape.CodePoints = shape.Units;
    }
    if (c > 0) at += 2;
    const int64_t width = c < FWidths.size() ? FWidths[c] : 0;
    const auto pad = static_cast<uint32_t>(std::max<int64_t>(width - static_cast<int64_t>(shape.CodePoints), 0));
    const bool right = c > 0;
    if (right) at += pad;
    if (shape.CodePoints == 0) {
      if (!right) at += pad;
      continue;
    }
    auto blanks = [&] {
      for (uint32_t k = 0; k < shape.Unshown; ++k) visit(at++, char32_t{0}, u' ');
    };
    if (right) blanks();
    visit(at++, char32_t{0}, kFirstStrongIsolateUnit);  // the isolate
    if (shape.BaseUnits == 2) visit(at++, char32_t{0}, kArabicLetterMarkUnit);
    if (shape.BaseUnits >= 1) visit(at++, char32_t{0}, kDottedCircleUnit);
    if (full && c == 0)
      for (const TStandIn& s : full->StandIns)
        visit(at + s.Offset, s.Counted, static_cast<char16_t>(ShownStandIn(s.Counted)));
    at += shape.Units;
    visit(at++, char32_t{0}, kPopDirectionalIsolateUnit);  // its end
    if (!right) {
      blanks();
      at += pad;
    }
  }
  return at;
}

uint32_t TShownTableLayout::RowUnits(size_t row) const {
  return WalkRow(row, [](uint32_t, char32_t, char16_t) {});
}

void TShownTableLayout::RowMarks(size_t row, TFieldMarks& marks) const {
  marks.clear();
  WalkRow(row, [&](uint32_t offset, char32_t standsFor, char16_t unit) { marks.push_back({offset, standsFor, unit}); });
}

size_t TShownTableLayout::HeldBytes() const {
  size_t bytes = FFirstUnits.capacity() * sizeof(uint32_t) + FNumberUnits.capacity() +
                 FInFull.capacity() * sizeof(TRowInFull) + FWidths.capacity() * sizeof(int32_t);
  for (const TRowInFull& r : FInFull)
    bytes += r.Cells.capacity() * sizeof(TShownCellShape) + r.StandIns.capacity() * sizeof(TStandIn);
  return bytes;
}

// --- Text without marks --------------------------------------------------------

void AppendWithoutMarks(std::string_view line, const TFieldMarks& marks, std::string& out) {
  size_t at = 0;
  uint32_t units = 0;
  for (const TFieldMark& mark : marks) {
    const size_t from = at;
    while (units < mark.Offset && at < line.size()) {
      const size_t bytes = SequenceBytes(static_cast<unsigned char>(line[at]));
      units += SequenceUnits(bytes);
      at = std::min(at + bytes, line.size());
    }
    out.append(line.substr(from, at - from));
    // A mark that does not begin a character here is not one: its place
    // keeps what the line holds.
    if (at >= line.size() || units != mark.Offset) continue;
    const size_t bytes = SequenceBytes(static_cast<unsigned char>(line[at]));
    if (mark.StandsFor != 0) out += UTF8Encode(mark.StandsFor);
    units += SequenceUnits(bytes);
    at = std::min(at + bytes, line.size());
  }
  out.append(line.substr(at));
}

std::string TShownCountTable::Stored() const {
  std::string out;
  out.reserve(Shown.size());
  TFieldMarks marks;
  size_t row = 0;
  for (size_t start = 0; start < Shown.size();) {
    size_t end = Shown.find('\n', start);
    if (end == std::string::npos) end = Shown.size();
    if (Layout)
      Layout->RowMarks(row++, marks);
    else
      marks.clear();
    AppendWithoutMarks(std::string_view(Shown).substr(start, end - start), marks, out);
    if (end < Shown.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// --- The field's marks through edits -------------------------------------------

namespace {

template <typename Pieces>
size_t LinesIn(const Pieces& pieces) {
  size_t lines = 0;
  for (const auto& p : pieces) lines += p.Count;
  return lines;
}

}  // namespace

TCountFieldMarks::TCountFieldMarks() { ShowText(1); }

void TCountFieldMarks::ShowTable(std::shared_ptr<const TShownTableLayout> layout) {
  FLayout = std::move(layout);
  FPieces.clear();
  const size_t rows = FLayout ? FLayout->RowCount() : 0;
  Append(FPieces, {0, rows, nullptr});
  Append(FPieces, {-1, 1, nullptr});
  CountLines();
  FSteps.clear();
  FDone = 0;
  FBasePlace = 0;
}

void TCountFieldMarks::ShowText(size_t lineCount) {
  FLayout.reset();
  FPieces.clear();
  Append(FPieces, {-1, std::max<size_t>(lineCount, 1), nullptr});
  CountLines();
  FSteps.clear();
  FDone = 0;
  FBasePlace = 0;
}

size_t TCountFieldMarks::LineCount() const { return FEnds.empty() ? 0 : FEnds.back(); }

size_t TCountFieldMarks::PieceOf(size_t line) const {
  return static_cast<size_t>(std::upper_bound(FEnds.begin(), FEnds.end(), line) - FEnds.begin());
}

void TCountFieldMarks::Append(TPieces& pieces, TPiece piece) {
  if (piece.Count == 0) return;
  if (!pieces.empty()) {
    TPiece& last = pieces.back();
    const bool plain = last.Row < 0 && !last.Line && piece.Row < 0 && !piece.Line;
    const bool rows = last.Row >= 0 && piece.Row >= 0 && last.Row + static_cast<int64_t>(last.Count) == piece.Row;
    if (plain || rows) {
      last.Count += piece.Count;
      return;
    }
  }
  pieces.push_back(std::move(piece));
}

TCountFieldMarks::TPieces TCountFieldMarks::PiecesOf(size_t first, size_t count) const {
  TPieces out;
  size_t line = first;
  const size_t end = std::min(first + count, LineCount());
  for (size_t p = PieceOf(first); p < FPieces.size() && line < end; ++p) {
    const size_t pieceStart = FEnds[p] - FPieces[p].Count;
    const size_t from = line - pieceStart, to = std::min(FEnds[p], end) - pieceStart;
    TPiece part = FPieces[p];
    if (part.Row >= 0) part.Row += static_cast<int64_t>(from);
    part.Count = to - from;
    Append(out, std::move(part));
    line = pieceStart + to;
  }
  return out;
}

void TCountFieldMarks::Replace(size_t first, size_t count, const TPieces& pieces) {
  TPieces next = PiecesOf(0, first);
  for (const TPiece& p : pieces) Append(next, p);
  const size_t lines = LineCount();
  if (first + count < lines)
    for (TPiece& p : PiecesOf(first + count, lines - first - count)) Append(next, std::move(p));
  FPieces = std::move(next);
  CountLines();
}

void TCountFieldMarks::CountLines() {
  FEnds.resize(FPieces.size());
  size_t end = 0;
  for (size_t p = 0; p < FPieces.size(); ++p) FEnds[p] = end += FPieces[p].Count;
}

uint32_t TCountFieldMarks::LineUnits(size_t line) const {
  const size_t p = PieceOf(line);
  if (p >= FPieces.size()) return 0;
  const TPiece& piece = FPieces[p];
  if (piece.Line) return piece.Line->Units;
  if (piece.Row >= 0 && FLayout)
    return FLayout->RowUnits(static_cast<size_t>(piece.Row) + line - (FEnds[p] - piece.Count));
  return 0;  // a line without marks: its length tells nothing
}

void TCountFieldMarks::LineMarks(size_t line, TFieldMarks& marks) const {
  marks.clear();
  const size_t p = PieceOf(line);
  if (p >= FPieces.size()) return;
  const TPiece& piece = FPieces[p];
  if (piece.Line)
    marks = piece.Line->Marks;
  else if (piece.Row >= 0 && FLayout)
    FLayout->RowMarks(static_cast<size_t>(piece.Row) + line - (FEnds[p] - piece.Count), marks);
}

TCountFieldMarks::TEditPlace TCountFieldMarks::PlaceOf(size_t position, size_t removed, size_t added,
                                                       const TField& field, TFieldMarks& oldFirst,
                                                       TFieldMarks& oldLast) const {
  TEditPlace place;
  const size_t oldLines = LineCount(), newLines = field.LineCount();
  place.First = field.LineOf(position);
  place.Last = field.LineOf(position + added);
  const size_t addedBreaks = place.Last >= place.First ? place.Last - place.First : 0;
  // Lines [First, First + Replaced] were replaced by lines [First, Last].
  place.Replaced = oldLines + addedBreaks >= newLines ? oldLines + addedBreaks - newLines : oldLines;
  place.Head = position - field.LineStart(place.First);
  place.LastStart = field.LineStart(place.Last);
  place.Tail = place.LastStart + field.LineUnits(place.Last) - (position + added);
  oldFirst.clear();
  oldLast.clear();
  place.Fits = place.Last >= place.First && place.First + place.Replaced < oldLines;
  if (place.Fits) {
    const size_t k = place.Replaced;
    LineMarks(place.First, oldFirst);
    LineMarks(place.First + k, oldLast);
    // A line without marks tells nothing of its length, and needs not.
    const uint32_t firstUnits = LineUnits(place.First), lastUnits = LineUnits(place.First + k);
    place.Fits = (oldFirst.empty() || place.Head <= firstUnits) && (oldLast.empty() || place.Tail <= lastUnits) &&
                 (k > 0 || oldFirst.empty() || place.Head + removed + place.Tail == firstUnits);
  }
  return place;
}

void TCountFieldMarks::TailMarks(const TEditPlace& place, const TFieldMarks& oldLast, size_t at,
                                 TFieldMarks& marks) const {
  const size_t cut = oldLast.empty() ? 0 : LineUnits(place.First + place.Replaced) - place.Tail;
  for (const TFieldMark& m : oldLast)
    if (m.Offset >= cut) marks.push_back({static_cast<uint32_t>(m.Offset - cut + at), m.StandsFor, m.Unit});
}

bool TCountFieldMarks::Follows(size_t position, size_t removed, size_t added, const TField& field) const {
  if (removed == 0 && added == 0) return true;
  TFieldMarks oldFirst, oldLast;
  const TEditPlace place = PlaceOf(position, removed, added, field, oldFirst, oldLast);
  if (!place.Fits) return false;
  const size_t firstStart = field.LineStart(place.First);
  for (const TFieldMark& m : oldFirst)
    if (m.Offset < place.Head && field.UnitAt(firstStart + m.Offset) != m.Unit) return false;
  TFieldMarks tail;
  TailMarks(place, oldLast, position + added - place.LastStart, tail);
  for (const TFieldMark& m : tail)
    if (field.UnitAt(place.LastStart + m.Offset) != m.Unit) return false;
  return true;
}

bool TCountFieldMarks::Explains(const TChange& edit, const TChange& reported, const TField& field) const {
  // No edit at all leaves as many lines as there were.
  if (edit.Removed == 0 && edit.Added == 0 && field.LineCount() != LineCount()) return false;
  if (!Follows(edit.Position, edit.Removed, edit.Added, field)) return false;
  // The rest of the report is as it was: its lines before the edit's hold
  // their marks in place, those after it where the edit moved them.
  TFieldMarks oldFirst, oldLast, marks;
  const TEditPlace place = PlaceOf(edit.Position, edit.Removed, edit.Added, field, oldFirst, oldLast);
  const size_t first = field.LineOf(reported.Position), last = field.LineOf(reported.Position + reported.Added);
  auto stand = [&](size_t oldLine, size_t newLine) {
    LineMarks(oldLine, marks);
    const size_t start = field.LineStart(newLine), units = field.LineUnits(newLine);
    for (const TFieldMark& m : marks)
      if (m.Offset >= units || field.UnitAt(start + m.Offset) != m.Unit) return false;
    return true;
  };
  for (size_t line = first; line < place.First; ++line)
    if (!stand(line, line)) return false;
  for (size_t line = place.Last + 1; line <= last; ++line) {
    const size_t oldLine = line - place.Last + place.First + place.Replaced;
    if (oldLine >= LineCount() || !stand(oldLine, line)) return false;
  }
  return true;
}

TCountFieldMarks::TChange TCountFieldMarks::Narrowed(const TChange& reported, size_t editFrom, size_t editTo,
                                                     const TField& field) const {
  // What the edit took: the net change of the report beside what it put in.
  const auto gone = static_cast<int64_t>(editTo - std::min(editFrom, editTo)) + static_cast<int64_t>(reported.Removed) -
                    static_cast<int64_t>(reported.Added);
  if (editFrom <= editTo && editFrom >= reported.Position && editTo <= reported.Position + reported.Added &&
      gone >= 0) {
    const TChange edit{editFrom, static_cast<size_t>(gone), editTo - editFrom};
    if (Explains(edit, reported, field)) return edit;
  }
  // A change of the lines' layout alone (a text being composed) reports
  // lines that are as they were.
  if (reported.Removed == reported.Added) {
    const TChange none{reported.Position, 0, 0};
    if (Explains(none, reported, field)) return none;
  }
  return reported;
}

bool TCountFieldMarks::Edit(size_t position, size_t removed, size_t added, const TField& field) {
  if (removed == 0 && added == 0) return true;
  const size_t oldLines = LineCount(), newLines = field.LineCount();
  TFieldMarks oldFirst, oldLast;
  const TEditPlace place = PlaceOf(position, removed, added, field, oldFirst, oldLast);
  const size_t first = place.First, last = place.Last, k = place.Replaced;
  const size_t head = place.Head, tail = place.Tail, lastStart = place.LastStart;
  const size_t addedBreaks = last >= first ? last - first : 0;
  if (!place.Fits) {
    // The change does not match the lines as known: from its first line on,
    // the field's lines count as the user's, so that nothing is dropped from
    // a save.
    const size_t from = std::min(first, oldLines);
    TPieces rest;
    Append(rest, {-1, newLines - std::min(from, newLines), nullptr});
    Record({from, PiecesOf(from, oldLines - from), rest});
    return false;
  }

  TPieces after;
  auto lineWith = [&](TFieldMarks marks, size_t line) {
    if (marks.empty()) {
      Append(after, {-1, 1, nullptr});
      return;
    }
    auto kept = std::make_shared<TLine>();
    kept->Units = static_cast<uint32_t>(field.LineUnits(line));
    kept->Marks = std::move(marks);
    Append(after, {-1, 1, std::move(kept)});
  };
  auto headMarks = [&] {
    TFieldMarks marks;
    for (const TFieldMark& m : oldFirst)
      if (m.Offset < head) marks.push_back(m);
    return marks;
  };
  auto tailMarks = [&](size_t at, TFieldMarks marks) {
    TailMarks(place, oldLast, at, marks);
    return marks;
  };
  auto keep = [&](size_t line) {
    for (TPiece& p : PiecesOf(line, 1)) Append(after, std::move(p));
  };

  if (addedBreaks == 0) {
    if (head == 0 && added == 0 && tail == LineUnits(first + k))
      keep(first + k);  // whole lines before it went
    else if (tail == 0 && added == 0 && head == LineUnits(first))
      keep(first);  // whole lines after it went
    else
      lineWith(tailMarks(head + added, headMarks()), first);
  } else {
    if (head == LineUnits(first) && field.LineUnits(first) == head)
      keep(first);  // the line stays as it was, new lines follow it
    else
      lineWith(headMarks(), first);
    Append(after, {-1, addedBreaks - 1, nullptr});
    if (lastStart == position + added && tail == LineUnits(first + k))
      keep(first + k);  // new lines came before it
    else
      lineWith(tailMarks(position + added - lastStart, {}), last);
  }
  Record({first, PiecesOf(first, k + 1), std::move(after)});
  return true;
}

void TCountFieldMarks::Record(TEdit edit) {
  Replace(edit.First, LinesIn(edit.Before), edit.After);
  if (FDone == 0 || FDone > FSteps.size()) BeginStep();
  FSteps[FDone - 1].Edits.push_back(std::move(edit));
}

void TCountFieldMarks::BeginStep() {
  FSteps.resize(std::min(FDone, FSteps.size()));
  FSteps.emplace_back();
  FDone = FSteps.size();
}

bool TCountFieldMarks::Undo() {
  if (FDone == 0) return false;
  const TStep& step = FSteps[--FDone];
  for (auto e = step.Edits.rbegin(); e != step.Edits.rend(); ++e) Replace(e->First, LinesIn(e->After), e->Before);
  return true;
}

bool TCountFieldMarks::Redo() {
  if (FDone >= FSteps.size()) return false;
  const TStep& step = FSteps[FDone++];
  for (const TEdit& e : step.Edits) Replace(e.First, LinesIn(e.Before), e.After);
  return true;
}

void TCountFieldMarks::EndStepAt(int64_t place) {
  if (FDone == 0 || FDone > FSteps.size()) BeginStep();
  FSteps[FDone - 1].Place = place;
}

int64_t TCountFieldMarks::Place() const { return FDone == 0 ? FBasePlace : FSteps[FDone - 1].Place; }

void TCountFieldMarks::UndoTo(int64_t place) {
  while (FDone > 0 && FSteps[FDone - 1].Place > place) Undo();
}

void TCountFieldMarks::RedoTo(int64_t place) {
  while (FDone < FSteps.size() && FSteps[FDone].Place <= place) Redo();
}

void TCountFieldMarks::ForgetHistory(int64_t place) {
  FSteps.clear();
  FDone = 0;
  FBasePlace = place;
}

size_t TCountFieldMarks::HeldBytes() const {
  size_t bytes = FPieces.capacity() * sizeof(TPiece) + FEnds.capacity() * sizeof(size_t);
  for (const TPiece& p : FPieces)
    if (p.Line) bytes += sizeof(TLine) + p.Line->Marks.capacity() * sizeof(TFieldMark);
  for (const TStep& s : FSteps)
    for (const TEdit& e : s.Edits) bytes += (e.Before.capacity() + e.After.capacity()) * sizeof(TPiece);
  return bytes;
}

TSplicedField::TSplicedField(const TCountFieldMarks::TField& field, size_t at, size_t units, std::u16string text)
    : FField(field), FAt(at), FUnits(units), FText(std::move(text)) {
  for (size_t i = 0; i < FText.size(); ++i)
    if (FText[i] == u'\n' || FText[i] == u'\u2029') FBreaks.push_back(i);
  FFirstLine = field.LineOf(at);
  FFieldBreaks = field.LineOf(at + units) - FFirstLine;
}

size_t TSplicedField::LineCount() const { return FField.LineCount() - FFieldBreaks + FBreaks.size(); }

size_t TSplicedField::LineOf(size_t position) const {
  if (position <= FAt) return FField.LineOf(position);
  if (position < FAt + FText.size())
    return FFirstLine +
           static_cast<size_t>(std::lower_bound(FBreaks.begin(), FBreaks.end(), position - FAt) - FBreaks.begin());
  return FField.LineOf(InField(position)) - FFieldBreaks + FBreaks.size();
}

size_t TSplicedField::LineStart(size_t line) const {
  if (line <= FFirstLine) return FField.LineStart(line);
  if (line <= FFirstLine + FBreaks.size()) return FAt + FBreaks[line - FFirstLine - 1] + 1;
  return FField.LineStart(line - FBreaks.size() + FFieldBreaks) - FUnits + FText.size();
}

size_t TSplicedField::LineEnd(size_t line) const {
  if (line < FFirstLine) return FField.LineStart(line) + FField.LineUnits(line);
  if (line < FFirstLine + FBreaks.size()) return FAt + FBreaks[line - FFirstLine];
  const size_t last = FFirstLine + FFieldBreaks;
  return FField.LineStart(last) + FField.LineUnits(last) - FUnits + FText.size();
}

size_t TSplicedField::LineUnits(size_t line) const {
  if (line < FFirstLine) return FField.LineUnits(line);
  if (line <= FFirstLine + FBreaks.size()) return LineEnd(line) - LineStart(line);
  return FField.LineUnits(line - FBreaks.size() + FFieldBreaks);
}

char16_t TSplicedField::UnitAt(size_t position) const {
  if (position < FAt) return FField.UnitAt(position);
  if (position < FAt + FText.size()) return FText[position - FAt];
  return FField.UnitAt(InField(position));
}
