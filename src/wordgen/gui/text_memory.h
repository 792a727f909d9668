// Whether a file's text can be loaded into a field of the window and counted
// in the memory the process may still take, decided before any of it is
// loaded, and what counting a text and showing its table take. A text field
// holds every line as a block of its own, so the lines weigh as much as the
// bytes; a count table weighs by its rows and the bytes it shows.
//
// The costs below are peaks above what the process held before, measured by
// bench_window_memory in fresh processes of the real window (Release, the
// program's allocator settings), the resident and the address-space peak each
// on its own. Tables that grow by doubling (a field's blocks, the count's
// items) hold address space by where their number of entries falls between
// two powers of two: a row of a shown table took 345 address-space bytes at
// 0.93 million rows and 478 at 2.2 million. The rates are those of the worst
// place, so that no estimate falls below its peak; a text whose lines or items
// fall at the best place is estimated above its peak by more (six-letter
// groups with positions of 10 MB, 0.93 million rows: 1.46 times the address
// space).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/available_memory.h"
#include "foundation/field_lines.h"
#include "wordgen/counter/count_estimate.h"

struct TTextFileShape {
  // The file's bytes, as the refusal names them.
  uint64_t Bytes = 0;
  // Its text in UTF-8 as the field gets it, whatever the file's code page.
  uint64_t TextBytes = 0;
  // The field's block ends in that text.
  uint64_t LineBreaks = 0;
  // What reading the file holds beside the field while the text goes in: the
  // text's buffer, with the room a decoder reserves for it, and the file's
  // bytes where the whole file is decoded at once.
  uint64_t LoadBufferBytes = 0;
  // The bytes of its longest block.
  uint64_t LongestLine = 0;
  // The text's UTF-16 units, as the field holds it, and those of its longest block.
  uint64_t TextUnits = 0;
  uint64_t LongestLineUnits = 0;
  // Its line separators (U+2028), each a line inside its block.
  uint64_t LineSeparators = 0;
};

// Reads and decodes the file once, a piece at a time, as LoadString reads it;
// alsoText, when given, receives the text's pieces too. A missing file has
// no bytes; raises EFileError when the file cannot be read.
TTextFileShape ScanTextFileShape(const std::string& fileName,
                                 const std::function<void(std::string_view text)>& alsoText = {});

// Memory is judged twice over: the pages a step touches, against the memory
// the machine has available, and the address space it takes (freed blocks
// the allocator keeps, room reserved and never written), against the
// process's limit (RLIMIT_AS). The second is the larger, often by half.
struct TMemoryNeed {
  uint64_t Resident = 0;
  uint64_t AddressSpace = 0;
};
TMemoryNeed operator+(const TMemoryNeed& a, const TMemoryNeed& b);
TMemoryNeed Max(const TMemoryNeed& a, const TMemoryNeed& b);
// Bytes per unit of each kind.
struct TMemoryRate {
  uint64_t Resident = 0;
  uint64_t AddressSpace = 0;
};
TMemoryNeed operator*(uint64_t units, const TMemoryRate& rate);

// Loading: a field's document takes this much per UTF-16 unit of its text
// and per line (block) it holds, the layout of every line included, which
// the field makes once it is shown. Measured: 2.07 and 4.07 bytes per unit
// in lines of 10 KB; per line 403 and 495 bytes in 1.0 million lines of 67
// bytes, 472 and 598 in 2.1 million one-letter lines (just past a power of
// two), about 470 and 550 in ten million.
inline constexpr TMemoryRate kFieldBytesPerTextUnit{2, 4};
inline constexpr TMemoryRate kFieldBytesPerLine{500, 610};
// Of the line's cost, the layout, made after the text is in.
inline constexpr TMemoryRate kFieldLayoutBytesPerLine{320, 570};
// The field lays out a block whole (the line breaks, shaping and glyphs of
// all its characters at once) when it shows it: per unit of the longest block.
inline constexpr TMemoryRate kFieldLayoutBytesPerLongestLineUnit{36, 36};
// A line separator breaks a line inside its block: the block's layout keeps
// a line for it, and while it lays the block out it holds the separator's
// own run of text beside the glyphs. Measured with ten million one-letter
// lines in one block: 222 and 276 bytes a line, the block's glyphs included.
inline constexpr TMemoryRate kFieldBytesPerLineSeparator{64, 128};
inline constexpr TMemoryRate kFieldLayoutBytesPerLineSeparator{96, 96};
// The memory a field holding the text keeps.
TMemoryNeed MemoryOfFieldText(uint64_t textUnits, uint64_t lines, uint64_t lineSeparators = 0);
// The peak of reading the file, putting its text into an empty field and
// laying out its longest block.
TMemoryNeed MemoryToLoad(const TTextFileShape& shape);
// The shape of a text the window puts into a field, as a file of it would have.
TTextFileShape TextShape(std::string_view text);
// The same of a text that comes a piece at a time (UTF-8, split anywhere).
class TTextShapeCounter {
 public:
  void Feed(std::string_view piece);
  TTextFileShape Finish();

 private:
  TFieldLineCounter FLines;
  uint64_t FBytes = 0;
};
// What putting a text of that shape, made by the window and held already,
// into a field that holds fieldBytes of text takes at its peak (the field's
// old text is kept aside until the new one is in), with the reserve.
TMemoryNeed MemoryToPutTextIntoField(const TTextFileShape& text, uint64_t fieldBytes);
// What copying a text of that many bytes (UTF-8) to the clipboard takes at
// its peak, with the reserve: the text in UTF-8 as the window makes it, and
// in UTF-16 (two bytes for each byte, as Qt makes it of UTF-8) as the
// clipboard keeps it. The UTF-8 the clipboard hands on to a program that
// pastes it is made once the window's own is gone. A copy whose text is made
// already, heldBytes of it, needs the rest: every way of copying a text
// (a menu command, the keys, a drag) is judged alike.
TMemoryNeed MemoryToCopyText(uint64_t bytes, uint64_t heldBytes = 0);

// Pasting or dropping a text into a field takes what its load takes, but for
// the reading buffer: beside the field, the toolkit makes the text a document
// of its own first (its text and blocks, without their layout), and its
// history keeps a step for each block put in, in a table that grows by
// doubling. Measured beside the load's rates: 2 bytes per unit of 10 KB
// lines; per line 32 and 117 to 134 bytes in 2.1 and 4.2 million one-letter
// lines (just past a power of two). It is never estimated below a load of the
// same text from a UTF-8 file, whose buffer weighs more in characters of
// three bytes.
inline constexpr TMemoryRate kPasteBytesPerTextUnit{2, 2};
inline constexpr TMemoryRate kPasteBytesPerLine{48, 160};
// What pasting a text of that shape, held already, into a field that holds
// fieldBytes of text takes at its peak, with the reserve: judged as a load of
// the same text is, and with countBy, counted by those settings into a table
// of that estimate too.
TMemoryNeed MemoryToPasteText(const TTextFileShape& text, uint64_t fieldBytes,
                              const TCountTableEstimate* table = nullptr, const TCounterSettings* countBy = nullptr);

// Taking a selection out of a field, as a paste, a drop or a cut over it
// does: the document keeps what it took out for its history, two steps of 32
// bytes for each block it takes out, in a table that grows by doubling and so
// takes address space by the steps it holds already; a field whose text was
// pasted holds about two for each of its lines. Measured in the counter's
// field, a pasted text of one-letter lines all replaced by a letter: 64
// resident bytes a line taken out; as address space, the least room it was
// done in was 80 MB for 1 million lines, 140 for 2, 290 for 3 and 280 for 4
// million, and 160 MB for 1 of 2 million lines (10 and 30 MB where the text
// was loaded, without a history). Lines of 100 characters took no more
// than the reserve.
struct TSelectionShape {
  // The selection's UTF-16 units and the block ends within it.
  uint64_t Units = 0;
  uint64_t LineBreaks = 0;
  // The blocks of the field it is taken out of.
  uint64_t FieldLines = 0;
};
inline constexpr TMemoryRate kRemoveBytesPerLine{80, 64};
inline constexpr TMemoryRate kRemoveBytesPerFieldLine{0, 64};
// What taking out a selection of that shape takes at its peak (nothing for
// an empty one), on top of what the text that replaces it takes.
TMemoryNeed MemoryToRemoveText(const TSelectionShape& removed);

// Counting: the field's text read out once more, per byte of text (the
// count's pieces beside it are a megabyte); per different item of the count
// (the table, its index, sorting, the layout of the shown table) and per byte
// of the items (those too long to be held in place; the items measured here
// were short, so this rate is the earlier one); the table written as
// text, per byte of the shown table. Measured: 104 to 158 and 115 to 196
// bytes per item, the written table of 44 bytes an item included, with 0.56
// to 5.5 million different words and 0.93 million six-letter groups.
inline constexpr TMemoryRate kCountBytesPerTextByte{1, 1};
inline constexpr TMemoryRate kCountBytesPerItem{120, 160};
inline constexpr TMemoryRate kCountBytesPerItemByte{2, 2};
inline constexpr TMemoryRate kCountBytesPerShownByte{1, 1};
// The peak of counting textBytes of text into a table of that estimate and
// writing it out (not showing it), above the field that holds the text.
TMemoryNeed MemoryToCount(uint64_t textBytes, const TCountTableEstimate& table, uint64_t shownBytes);
// Of it, what is still held once the table is written, while the table is
// shown: the table and its layout, per item (measured: 45 to 59 and 45 to 95
// bytes), and the written table. The text read out and the index are gone.
inline constexpr TMemoryRate kCountTableBytesPerItem{60, 100};
TMemoryNeed MemoryOfCountTable(uint64_t items, uint64_t shownBytes);

// Showing: a count table of rows rows and shownBytes bytes (UTF-8 of the
// shown table) put into the result field a piece at a time, the field's
// blocks and their layout included, at its peak. Measured with 0.56 to 5.5
// million rows of 44 bytes: 381 to 405 resident bytes a row at 2 a byte, 345
// to 478 address-space bytes a row at 4 a byte.
inline constexpr TMemoryRate kShowBytesPerRow{420, 480};
inline constexpr TMemoryRate kShowBytesPerShownByte{2, 4};
TMemoryNeed MemoryToShowCountTable(uint64_t rows, uint64_t shownBytes);

// Beside them: the stacks of Qt's painting helpers, which come and go
// (8 MB each), the heap's slack, the settings.
inline constexpr uint64_t kFieldMemoryReserve = uint64_t{64} << 20;

// The most memory that loading a text of that shape into the counter's field
// and then counting it by the settings, the table shown, takes at its peak,
// with the reserve.
TMemoryNeed MemoryToLoadAndCount(const TTextFileShape& shape, const TCountTableEstimate& table,
                                 const TCounterSettings& settings);

// What loading a file into a field that holds fieldBytes of text now takes
// (the field's old text is kept aside until the new one is in); with countBy,
// counting the text by those settings and showing its table too.
struct TLoadNeed {
  TTextFileShape Shape;
  TMemoryNeed Memory;
};
TLoadNeed MemoryToLoadFile(const std::string& fileName, uint64_t fieldBytes, const TCounterSettings* countBy);

// The memory the machine has available ("MemAvailable") and the address space
// the process may still take under its limit (RLIMIT_AS); UINT64_MAX where
// there is no figure.
struct TMemoryRoom {
  uint64_t Resident = UINT64_MAX;
  uint64_t AddressSpace = UINT64_MAX;
};
TMemoryRoom MemoryRoom();
// The same for the judgement of an edit, which must cost no more than the
// edit: the machine's figure as read recently (MachineMemoryAvailableRecently).
TMemoryRoom MemoryRoomForEdit();
bool Fits(const TMemoryNeed& need, const TMemoryRoom& room);

// Judges an edit of a field in time that grows with the edit, not with the
// field: whether need(fieldBytes) fits, where need grows with the bytes of
// text the field holds. Those are known at first only between least and
// most (read off the field's counts of characters and lines); exact() reads
// the field's whole text, which in a field of millions of lines takes a
// second. The room is first the one quickRoom() gives (MemoryRoomForEdit by
// default), and the most bytes; only where that does not fit are the room
// read anew (freshRoom, MemoryRoom by default), which then answers every
// question of the judge, and, where the bounds still leave the answer open,
// the exact bytes, read once. A refusal is thus always one by the room read
// anew and the exact bytes.
class TEditMemoryJudge {
 public:
  TEditMemoryJudge(uint64_t least, uint64_t most, std::function<uint64_t()> exact,
                   std::function<TMemoryRoom()> quickRoom = MemoryRoomForEdit,
                   std::function<TMemoryRoom()> freshRoom = MemoryRoom)
      : FLeast(least),
        FMost(most),
        FExact(std::move(exact)),
        FQuickRoom(std::move(quickRoom)),
        FFreshRoom(std::move(freshRoom)) {}
  bool Fits(const std::function<TMemoryNeed(uint64_t fieldBytes)>& need);

 private:
  uint64_t FLeast;
  uint64_t FMost;
  std::function<uint64_t()> FExact;
  std::function<TMemoryRoom()> FQuickRoom;
  std::function<TMemoryRoom()> FFreshRoom;
  std::optional<TMemoryRoom> FFresh;
  bool FKnown = false;
};

// Whether the memory left still takes the rest of a text that goes into a
// field piece by piece: restBytes still to come, of a text of totalLines
// lines of which blocksIn are in, and the layout of all of them, which the
// field makes afterwards. The document of a text field does not survive
// running out of memory (it writes through the null pointer that a failed
// allocation of its tables returns), so the load stops before.
bool RoomForRestOfText(uint64_t restBytes, uint64_t totalLines, uint64_t blocksIn);

// Where a text was to go: the counter's input is counted once it is there,
// the syllable list only holds it, and the refusal says which was refused.
enum class TTextDestination { CounterInput, SyllableList };

// The refusal of a text too large for memory, with the text's size in bytes
// and the file's name on a line of its own (left out when empty).
std::string TextTooLargeText(const std::string& fileName, uint64_t bytes,
                             TTextDestination destination = TTextDestination::CounterInput);
