#include "wordgen/gui/text_memory.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "foundation/code_pages.h"
#include "foundation/number_format.h"
#include "foundation/paths.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "text/text_store.h"

namespace {

constexpr int32_t kTextTooLargeToCount = 133;
constexpr int32_t kTextTooLargeForSyllableList = 135;
constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();

uint64_t SaturatedSum(uint64_t a, uint64_t b) { return a > kUnknown - b ? kUnknown : a + b; }

uint64_t SaturatedProduct(uint64_t a, uint64_t b) { return b != 0 && a > kUnknown / b ? kUnknown : a * b; }

}  // namespace

TTextFileShape ScanTextFileShape(const std::string& fileName,
                                 const std::function<void(std::string_view text)>& alsoText) {
  TTextFileShape shape;
  struct stat st {};
  if (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode)) shape.Bytes = static_cast<uint64_t>(st.st_size);
  TFieldLineCounter lines;
  int32_t codePage = cpUTF8;
  ForEachTextPiece(
      fileName,
      [&](std::string_view piece) {
        shape.TextBytes += piece.size();
        lines.Feed(piece);
        if (alsoText) alsoText(piece);
      },
      &codePage);
  shape.LongestLine = lines.LongestLine();
  shape.LongestLineUnits = lines.LongestLineUnits();
  shape.TextUnits = lines.Units();
  shape.LineSeparators = lines.LineSeparators();
  shape.LineBreaks = lines.Finish();
  // What LoadString holds beside the text: a file of a code page it knows by
  // its mark is decoded piece by piece into room for the longest text its
  // bytes could give; any other file is read whole first and converted (in
  // place when it is valid UTF-8 or ASCII); UTF-7 goes through UTF-16 units.
  std::string head(4, '\0');
  {
    std::ifstream in(fileName, std::ios::binary);
    in.read(head.data(), 4);
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  }
  const uint64_t decoded =
      TCodePageDecoder::DecodesInPieces(codePage) ? TCodePageDecoder(codePage).MaxOutputSize(shape.Bytes) : 0;
  if (codePage == cpASCII || ((codePage == cpUTF8 || codePage == cpUTF8BOM) && shape.TextBytes <= shape.Bytes))
    shape.LoadBufferBytes = shape.Bytes;
  else if (decoded > 0 && CodePageMarkLength(head, codePage) > 0)
    shape.LoadBufferBytes = decoded;
  else if (decoded > 0)
    shape.LoadBufferBytes = SaturatedSum(shape.Bytes, decoded);
  else
    shape.LoadBufferBytes = SaturatedSum(shape.Bytes, SaturatedProduct(shape.TextBytes, 3));
  return shape;
}

TMemoryNeed operator+(const TMemoryNeed& a, const TMemoryNeed& b) {
  return {SaturatedSum(a.Resident, b.Resident), SaturatedSum(a.AddressSpace, b.AddressSpace)};
}

TMemoryNeed Max(const TMemoryNeed& a, const TMemoryNeed& b) {
  return {std::max(a.Resident, b.Resident), std::max(a.AddressSpace, b.AddressSpace)};
}

TMemoryNeed operator*(uint64_t units, const TMemoryRate& rate) {
  return {SaturatedProduct(units, rate.Resident), SaturatedProduct(units, rate.AddressSpace)};
}

TMemoryNeed MemoryOfFieldText(uint64_t textUnits, uint64_t lines, uint64_t lineSeparators) {
  return textUnits * kFieldBytesPerTextUnit + lines * kFieldBytesPerLine + lineSeparators * kFieldBytesPerLineSeparator;
}

TMemoryNeed MemoryToLoad(const TTextFileShape& shape) {
  // The buffer is written as far as the text goes; the room beyond is address space alone.
  const TMemoryNeed buffer{shape.TextBytes, shape.LoadBufferBytes};
  // Every separator's block laid out at once is the most its layout can hold.
  return buffer + MemoryOfFieldText(shape.TextUnits, SaturatedSum(shape.LineBreaks, 1), shape.LineSeparators) +
         shape.LongestLineUnits * kFieldLayoutBytesPerLongestLineUnit +
         shape.LineSeparators * kFieldLayoutBytesPerLineSeparator;
}

TTextFileShape TextShape(std::string_view text) {
  TTextShapeCounter shape;
  shape.Feed(text);
  return shape.Finish();
}

void TTextShapeCounter::Feed(std::string_view piece) {
  FBytes += piece.size();
  FLines.Feed(piece);
}

TTextFileShape TTextShapeCounter::Finish() {
  TTextFileShape shape;
  shape.Bytes = shape.TextBytes = FBytes;
  shape.LongestLine = FLines.LongestLine();
  shape.LongestLineUnits = FLines.LongestLineUnits();
  shape.TextUnits = FLines.Units();
  shape.LineSeparators = FLines.LineSeparators();
  shape.LineBreaks = FLines.Finish();
  return shape;
}

TMemoryNeed MemoryToPutTextIntoField(const TTextFileShape& text, uint64_t fieldBytes) {
  // The text is there already, and goes in a piece at a time: no buffer beside it.
  TTextFileShape shape = text;
  shape.TextBytes = shape.LoadBufferBytes = 0;
  return MemoryToLoad(shape) + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve} +
         TMemoryNeed{fieldBytes, fieldBytes};
}

TMemoryNeed MemoryToCopyText(uint64_t bytes, uint64_t heldBytes) {
  constexpr uint64_t kCopyBytesPerTextByte = 3;
  const uint64_t copy = SaturatedProduct(bytes, kCopyBytesPerTextByte);
  const uint64_t rest = copy > heldBytes ? copy - heldBytes : 0;
  return TMemoryNeed{rest, rest} + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
}

TMemoryNeed MemoryToRemoveText(const TSelectionShape& removed) {
  if (removed.Units == 0) return {};
  return SaturatedSum(removed.LineBreaks, 1) * kRemoveBytesPerLine + removed.FieldLines * kRemoveBytesPerFieldLine;
}

TMemoryNeed MemoryToCount(uint64_t textBytes, const TCountTableEstimate& table, uint64_t shownBytes) {
  return textBytes * kCountBytesPerTextByte + table.Items * kCountBytesPerItem +
         table.ItemBytes * kCountBytesPerItemByte + shownBytes * kCountBytesPerShownByte;
}

TMemoryNeed MemoryOfCountTable(uint64_t items, uint64_t shownBytes) {
  return items * kCountTableBytesPerItem + shownBytes * kCountBytesPerShownByte;
}

TMemoryNeed MemoryToShowCountTable(uint64_t rows, uint64_t shownBytes) {
  return rows * kShowBytesPerRow + shownBytes * kShowBytesPerShownByte;
}

namespace {

// The peak of a text going into the counter's field with that need and then
// being counted, the table shown, with the reserve.
TMemoryNeed PutInAndCount(const TMemoryNeed& putIn, const TTextFileShape& shape, const TCountTableEstimate& table,
                          const TCounterSettings& settings) {
  const uint64_t shown = ShownTableBytesBound(table, settings);
  const uint64_t lines = SaturatedSum(shape.LineBreaks, 1);
  // The count comes on top of the field that holds the text; the load's
  // buffer is gone by then, and the count's index and its copy of the text
  // are gone before the table is shown.
  const TMemoryNeed showing =
      MemoryOfCountTable(table.Items, shown) + MemoryToShowCountTable(SaturatedSum(table.Items, 1), shown);
  const TMemoryNeed count = MemoryOfFieldText(shape.TextUnits, lines, shape.LineSeparators) +
                            Max(MemoryToCount(shape.TextBytes, table, shown), showing);
  return Max(putIn, count) + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
}

}  // namespace

TMemoryNeed MemoryToLoadAndCount(const TTextFileShape& shape, const TCountTableEstimate& table,
                                 const TCounterSettings& settings) {
  return PutInAndCount(MemoryToLoad(shape), shape, table, settings);
}

TMemoryNeed MemoryToPasteText(const TTextFileShape& text, uint64_t fieldBytes, const TCountTableEstimate* table,
                              const TCounterSettings* countBy) {
  // The text is held already: the toolkit's copy of it and the steps of the
  // field's history stand where a load holds its reading buffer.
  TTextFileShape shape = text;
  shape.TextBytes = shape.LoadBufferBytes = 0;
  // A load of it reads a file of its UTF-8 bytes.
  TTextFileShape loaded = text;
  loaded.LoadBufferBytes = std::max(loaded.LoadBufferBytes, loaded.TextBytes);
  const TMemoryNeed paste = Max(MemoryToLoad(shape) + text.TextUnits * kPasteBytesPerTextUnit +
                                    SaturatedSum(text.LineBreaks, 1) * kPasteBytesPerLine,
                                MemoryToLoad(loaded));
  const TMemoryNeed need = table && countBy ? PutInAndCount(paste, text, *table, *countBy)
                                            : paste + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
  return need + TMemoryNeed{fieldBytes, fieldBytes};
}

TLoadNeed MemoryToLoadFile(const std::string& fileName, uint64_t fieldBytes, const TCounterSettings* countBy) {
  TLoadNeed need;
  if (countBy) {
    TCountTableEstimator table(*countBy);
    need.Shape = ScanTextFileShape(fileName, [&table](std::string_view text) { table.Feed(text); });
    need.Memory = MemoryToLoadAndCount(need.Shape, table.Finish(), *countBy);
  } else {
    need.Shape = ScanTextFileShape(fileName);
    need.Memory = MemoryToLoad(need.Shape) + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
  }
  need.Memory = need.Memory + TMemoryNeed{fieldBytes, fieldBytes};
  return need;
}

TMemoryRoom MemoryRoom() { return {MachineMemoryAvailable(), AddressSpaceLeft()}; }

TMemoryRoom MemoryRoomForEdit() { return {MachineMemoryAvailableRecently(), AddressSpaceLeft()}; }

bool Fits(const TMemoryNeed& need, const TMemoryRoom& room) {
  return need.Resident <= room.Resident && need.AddressSpace <= room.AddressSpace;
}

bool TEditMemoryJudge::Fits(const std::function<TMemoryNeed(uint64_t fieldBytes)>& need) {
  // Once read anew, the room read anew answers every question.
  if (!FFresh) {
    if (::Fits(need(FMost), FQuickRoom())) return true;
    FFresh = FFreshRoom();
  }
  if (::Fits(need(FMost), *FFresh)) return true;
  if (!::Fits(need(FLeast), *FFresh)) return false;
  if (!FKnown) {
    FLeast = FMost = FExact();
    FKnown = true;
  }
  return ::Fits(need(FLeast), *FFresh);
}

bool RoomForRestOfText(uint64_t restBytes, uint64_t totalLines, uint64_t blocksIn) {
  // Room for the step that a piece of the text may take beyond its average:
  // a table of the document that doubles when it grows.
  constexpr uint64_t kPieceReserve = uint64_t{32} << 20;
  const uint64_t restLines = totalLines > blocksIn ? totalLines - blocksIn : 0;
  // The document's tables of fragments and blocks grow by doubling, with
  // the old table still there while the new one is filled.
  constexpr TMemoryRate kTableGrowthPerLine{64, 128};
  const TMemoryNeed need = MemoryOfFieldText(restBytes, restLines) + blocksIn * kFieldLayoutBytesPerLine +
                           blocksIn * kTableGrowthPerLine + TMemoryNeed{kPieceReserve, kPieceReserve};
  return Fits(need, MemoryRoom());
}

std::string TextTooLargeText(const std::string& fileName, uint64_t bytes, TTextDestination destination) {
  const std::string size =
      FileSizeToStr(static_cast<int64_t>(std::min<uint64_t>(bytes, std::numeric_limits<int64_t>::max())), sizeTypeByte,
                    0, false, true, GlobalNumberFormat());
  const int32_t refusal =
      destination == TTextDestination::SyllableList ? kTextTooLargeForSyllableList : kTextTooLargeToCount;
  std::string text = StringReplaceFast(SprLocalText(refusal), "<N>", size);
  if (!fileName.empty()) text += "\n\n" + fileName;
  return text;
}
