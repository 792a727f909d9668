/*
 * Stores list items column-wise: each item is a fixed slot plus FStrCount references into a shared
 * text arena and FIntCount 64-bit integers, kept in flat arrays indexed item * count + cell.
 * Taking an item through the non-const operator[] promotes it to a heap record in FFull, reached
 * from its slot through Full, and from then on the field accessors read and write that record
 * instead of the packed cells. Replaced or dropped texts are counted in FGarbage, and MaybeCompact
 * rewrites the arena once they dominate; sort keys live in a separate arena, FKeys, that only
 * ResetSortKeyStrs and clear empty. Removal, reordering and cell-count changes move the three
 * arrays in step, so item i always owns the same range in each.
 */
#include "controls/list_view_item_store.h"

#include <new>
#include <stdexcept>
#include <string>

#include <algorithm>

#include "foundation/apply_order.h"

namespace {

// Compaction runs once the dropped texts outweigh the live ones and a MiB,
// so that its cost stays a fixed share of the texts written.
constexpr size_t kCompactionFloor = size_t{1} << 20;

}  // namespace

// Copying goes through operator=, which deep-copies each full record so two stores never share
// one.
TVirtualListViewItems::TVirtualListViewItems(const TVirtualListViewItems& other) { *this = other; }

TVirtualListViewItems& TVirtualListViewItems::operator=(const TVirtualListViewItems& other) {
  if (this == &other) return *this;
  FSlots = other.FSlots;
  FStrCells = other.FStrCells;
  FIntCells = other.FIntCells;
  FStrCount = other.FStrCount;
  FIntCount = other.FIntCount;
  FTexts = other.FTexts;
  FKeys = other.FKeys;
  FGarbage = other.FGarbage;
  // Empty places in FFull stay empty in the copy, so the Full indices copied with the slots and
  // the copied FFreeFull point at the same places.
  FFull.clear();
  for (const auto& full : other.FFull) {
    FFull.push_back(full ? std::make_unique<TVirtualListViewItem>(*full) : nullptr);
  }
  FFreeFull = other.FFreeFull;
  return *this;
}

// Also empties both text arenas and the garbage count, so a cleared store holds no text bytes.
void TVirtualListViewItems::clear() {
  FSlots.clear();
  FStrCells.clear();
  FIntCells.clear();
  FTexts.Clear();
  FKeys.Clear();
  FGarbage = 0;
  FFull.clear();
  FFreeFull.clear();
}

void TVirtualListViewItems::reserve(size_t count) {
  FSlots.reserve(count);
  FStrCells.reserve(count * FStrCount);
  FIntCells.reserve(count * FIntCount);
}

// Capacity grows geometrically: with 10 slots at capacity 10, asking for 1 more reserves 20 rather
// than 11, keeping repeated single appends amortised constant.
void TVirtualListViewItems::ReserveMore(size_t count) {
  const size_t needed = FSlots.size() + count;
  if (needed <= FSlots.capacity()) return;
  reserve(std::max(needed, 2 * FSlots.capacity()));
}

// Builds a standalone copy of item i: from its full record if promoted, otherwise gathered from
// the slot, its text cells in the arena, its integer run and the sort-key arena.
TVirtualListViewItem TVirtualListViewItems::Unpack(size_t i) const {
  if (const TVirtualListViewItem* full = FullOf(i)) return *full;
  const TSlot& s = FSlots[i];
  TVirtualListViewItem item;
  item.ImageIndex = s.ImageIndex;
  item.ID = s.ID;
  item.ExtraValue = s.ExtraValue;
  item.StrValues.reserve(FStrCount);
  for (size_t c = 0; c < FStrCount; ++c) item.StrValues.push_back(FTexts.Str(FStrCells[i * FStrCount + c]));
  item.IntValues.assign(FIntCells.begin() + static_cast<std::ptrdiff_t>(i * FIntCount),
                        FIntCells.begin() + static_cast<std::ptrdiff_t>((i + 1) * FIntCount));
  item.SortKeyStr = FKeys.Str(s.SortKeyStr);
  item.SortKeyInt = s.SortKeyInt;
  item.FontStyle = s.FontStyle;
  item.FontColor = s.FontColor;
  item.PositionBeforeSort = s.PositionBeforeSort;
  item.Editable = (s.Flags & kFlagEditable) != 0;
  item.Checked = (s.Flags & kFlagChecked) != 0;
  return item;
}

TVirtualListViewItem TVirtualListViewItems::operator[](size_t index) const { return Unpack(index); }

// Bounds-checked; this non-const form promotes the item to a full record just as operator[] does.
TVirtualListViewItem& TVirtualListViewItems::at(size_t index) {
  if (index >= size()) throw std::out_of_range("list view item " + std::to_string(index));
  return (*this)[index];
}

TVirtualListViewItem TVirtualListViewItems::at(size_t index) const {
  if (index >= size()) throw std::out_of_range("list view item " + std::to_string(index));
  return (*this)[index];
}

// A returned reference must point at a lasting object, so the item is promoted into a heap record
// and its slot routed there through Full. Unpack has to run before ForgetCells, which zeroes the
// text references Unpack reads and counts those texts as garbage.
TVirtualListViewItem& TVirtualListViewItems::operator[](size_t index) {
  if (TVirtualListViewItem* full = FullOf(index)) return *full;
  auto made = std::make_unique<TVirtualListViewItem>(Unpack(index));
  ForgetCells(index);
  uint32_t f;
  // A place freed by DropFull or Truncate is reused before FFull grows.
  if (!FFreeFull.empty()) {
    f = FFreeFull.back();
    FFreeFull.pop_back();
    FFull[f] = std::move(made);
  } else {
    f = static_cast<uint32_t>(FFull.size());
    FFull.push_back(std::move(made));
  }
  FSlots[index].Full = f;
  return *FFull[f];
}

// Resetting each reference to 0 means a later compaction no longer keeps the item's old texts
// alive.
void TVirtualListViewItems::ForgetCells(size_t i) {
  for (size_t c = 0; c < FStrCount; ++c) {
    TArenaStr& ref = FStrCells[i * FStrCount + c];
    FGarbage += FTexts.View(ref).size();
    ref = 0;
  }
}

void TVirtualListViewItems::DropFull(TSlot& slot) {
  if (slot.Full == kNoFull) return;
  FFull[slot.Full].reset();
  FFreeFull.push_back(slot.Full);
  slot.Full = kNoFull;
}

// Compacts only when garbage reaches kCompactionFloor and at least half of BytesAdded. Example: 3
// MiB garbage with 5 MiB added compacts (6 >= 5); 2 MiB does not (4 < 5). Only FStrCells
// references are visited, so FKeys and full records are untouched.
void TVirtualListViewItems::MaybeCompact() {
  const size_t added = FTexts.BytesAdded();
  if (FGarbage < kCompactionFloor || FGarbage * 2 < added) return;
  FTexts.Compact(
      [this](auto&& fn) {
        for (TArenaStr& ref : FStrCells) fn(ref);
      },
      false);
  FGarbage = 0;
}

// Negative counts are taken as 0, and each array is rebuilt only if its count changed. Example:
// going from 3 to 2 text cells keeps cells 0 and 1 of each item and counts cell 2's bytes as
// garbage; integers past a smaller count are lost and new cells start at 0.
void TVirtualListViewItems::SetCellCounts(int32_t strCount, int32_t intCount) {
  const auto newStr = static_cast<size_t>(std::max(strCount, 0));
  const auto newInt = static_cast<size_t>(std::max(intCount, 0));
  const size_t n = FSlots.size();
  if (newStr != FStrCount) {
    std::vector<TArenaStr> cells(n * newStr, 0);
    for (size_t i = 0; i < n; ++i) {
      for (size_t c = 0; c < FStrCount; ++c) {
        TArenaStr ref = FStrCells[i * FStrCount + c];
        if (c < newStr) {
          cells[i * newStr + c] = ref;
        } else {
          FGarbage += FTexts.View(ref).size();
        }
      }
    }
    FStrCells = std::move(cells);
    FStrCount = newStr;
  }
  if (newInt != FIntCount) {
    std::vector<int64_t> cells(n * newInt, 0);
    for (size_t i = 0; i < n; ++i) {
      for (size_t c = 0; c < std::min(FIntCount, newInt); ++c) cells[i * newInt + c] = FIntCells[i * FIntCount + c];
    }
    FIntCells = std::move(cells);
    FIntCount = newInt;
  }
  // Full records are resized to the same counts so StrCount and IntCount agree for every item.
  for (auto& full : FFull) {
    if (!full) continue;
    full->StrValues.resize(FStrCount);
    full->IntValues.resize(FIntCount, 0);
  }
}

size_t TVirtualListViewItems::Append(int32_t id) {
  TSlot slot;
  slot.ID = id;
  FSlots.push_back(slot);
  // Each new item gets its whole run of zeroed cells, keeping the index arithmetic i * count +
  // cell valid.
  FStrCells.resize(FStrCells.size() + FStrCount, 0);
  FIntCells.resize(FIntCells.size() + FIntCount, 0);
  return FSlots.size() - 1;
}

size_t TVirtualListViewItems::AppendFilled(int32_t id, int32_t extraValue, std::span<const std::string> strs,
                                           std::span<const int32_t> ints) {
  TSlot slot;
  slot.ID = id;
  slot.ExtraValue = extraValue;
  FSlots.push_back(slot);
  // Written once, straight into place: a new cell has no old text to drop.
  // More values than cells are left out as a whole.
  const size_t strBase = FStrCells.size();
  FStrCells.resize(strBase + FStrCount, 0);
  // Example: with 3 text cells, 2 given texts fill cells 0 and 1; 4 given texts write none and all
  // three keep their initial value.
  if (strs.size() <= FStrCount) {
    for (size_t c = 0; c < strs.size(); ++c) FStrCells[strBase + c] = FTexts.Add(strs[c]);
  }
  const size_t intBase = FIntCells.size();
  FIntCells.resize(intBase + FIntCount, 0);
  if (ints.size() <= FIntCount) {
    for (size_t c = 0; c < ints.size(); ++c) FIntCells[intBase + c] = ints[c];
  }
  return FSlots.size() - 1;
}

// Every existing item's cells shift by one run; Full indices stay valid because FFull itself does
// not move.
void TVirtualListViewItems::InsertFront(int32_t id) {
  TSlot slot;
  slot.ID = id;
  FSlots.insert(FSlots.begin(), slot);
  FStrCells.insert(FStrCells.begin(), FStrCount, 0);
  FIntCells.insert(FIntCells.begin(), FIntCount, 0);
}

// Stable in-place removal: drop needs one entry per item, and kept items slide down to write index
// w in their order, slot and cells together, while dropped ones give up their texts and full
// records.
void TVirtualListViewItems::Keep(const std::vector<uint8_t>& drop) {
  size_t w = 0;
  for (size_t i = 0; i < FSlots.size(); ++i) {
    if (drop[i]) {
      ForgetCells(i);
      DropFull(FSlots[i]);
      continue;
    }
    if (w != i) {
      FSlots[w] = FSlots[i];
      std::copy_n(FStrCells.begin() + static_cast<std::ptrdiff_t>(i * FStrCount), FStrCount,
                  FStrCells.begin() + static_cast<std::ptrdiff_t>(w * FStrCount));
      std::copy_n(FIntCells.begin() + static_cast<std::ptrdiff_t>(i * FIntCount), FIntCount,
                  FIntCells.begin() + static_cast<std::ptrdiff_t>(w * FIntCount));
    }
    ++w;
  }
  FSlots.resize(w);
  FStrCells.resize(w * FStrCount);
  FIntCells.resize(w * FIntCount);
  // With nothing left every text is garbage, so clear resets the arenas outright instead of
  // compacting.
  if (w == 0) {
    clear();
    return;
  }
  MaybeCompact();
}

void TVirtualListViewItems::Truncate(size_t count) {
  if (count >= FSlots.size()) return;
  if (count == 0) {
    clear();
    return;
  }
  for (size_t i = count; i < FSlots.size(); ++i) {
    ForgetCells(i);
    TSlot& slot = FSlots[i];
    if (slot.Full == kNoFull) continue;
    FFull[slot.Full].reset();
    // A record whose place the free list has no room for stays an empty place.
    try {
      FFreeFull.push_back(slot.Full);
    } catch (const std::bad_alloc&) {
    }
    slot.Full = kNoFull;
  }
  FSlots.resize(count);
  FStrCells.resize(count * FStrCount);
  FIntCells.resize(count * FIntCount);
}

void TVirtualListViewItems::Permute(const std::vector<int32_t>& order) {
  // The three arrays move together in one pass whose room is made first: a
  // permutation that runs out of memory moves nothing, and one that starts
  // moves every array.
  std::vector<TArenaStr> heldStrs(FStrCount);
  std::vector<int64_t> heldInts(FIntCount);
  TSlot heldSlot;
  // ApplyOrderInPlace drives three callbacks: the first saves one item aside, the second copies
  // the item at from into place to, the third writes the saved item back. A slot's Full index
  // travels with it, so promoted items keep their records.
  ApplyOrderInPlace(
      order,
      [&](size_t k) {
        heldSlot = FSlots[k];
        std::copy_n(FStrCells.begin() + static_cast<std::ptrdiff_t>(k * FStrCount), FStrCount, heldStrs.begin());
        std::copy_n(FIntCells.begin() + static_cast<std::ptrdiff_t>(k * FIntCount), FIntCount, heldInts.begin());
      },
      [&](size_t to, size_t from) {
        FSlots[to] = FSlots[from];
        std::copy_n(FStrCells.begin() + static_cast<std::ptrdiff_t>(from * FStrCount), FStrCount,
                    FStrCells.begin() + static_cast<std::ptrdiff_t>(to * FStrCount));
        std::copy_n(FIntCells.begin() + static_cast<std::ptrdiff_t>(from * FIntCount), FIntCount,
                    FIntCells.begin() + static_cast<std::ptrdiff_t>(to * FIntCount));
      },
      [&](size_t to) {
        FSlots[to] = heldSlot;
        std::copy(heldStrs.begin(), heldStrs.end(), FStrCells.begin() + static_cast<std::ptrdiff_t>(to * FStrCount));
        std::copy(heldInts.begin(), heldInts.end(), FIntCells.begin() + static_cast<std::ptrdiff_t>(to * FIntCount));
      });
}

// --- Fields ------------------------------------------------------------------

int32_t TVirtualListViewItems::ID(size_t i) const {
  // Each accessor checks FullOf first because a promoted item's packed slot and cells are no
  // longer kept up to date.
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->ID : FSlots[i].ID;
}

void TVirtualListViewItems::SetID(size_t i, int32_t value) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->ID = value;
  } else {
    FSlots[i].ID = value;
  }
}

int32_t TVirtualListViewItems::ExtraValue(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->ExtraValue : FSlots[i].ExtraValue;
}

void TVirtualListViewItems::SetExtraValue(size_t i, int32_t value) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->ExtraValue = value;
  } else {
    FSlots[i].ExtraValue = value;
  }
}

int32_t TVirtualListViewItems::ImageIndex(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->ImageIndex : FSlots[i].ImageIndex;
}

bool TVirtualListViewItems::Checked(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->Checked : (FSlots[i].Flags & kFlagChecked) != 0;
}

void TVirtualListViewItems::SetChecked(size_t i, bool value) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->Checked = value;
    return;
  }
  uint8_t& flags = FSlots[i].Flags;
  flags = static_cast<uint8_t>(value ? flags | kFlagChecked : flags & ~kFlagChecked);
}

bool TVirtualListViewItems::Editable(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->Editable : (FSlots[i].Flags & kFlagEditable) != 0;
}

TVirtualListViewFontStyles TVirtualListViewItems::FontStyle(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->FontStyle : FSlots[i].FontStyle;
}

// A packed item has one font color for all columns; only a full record colours cells one by one,
// falling back to its FontColor past the end of CellFontColors.
TGraphicsColor TVirtualListViewItems::CellFontColor(size_t i, size_t column) const {
  const TVirtualListViewItem* full = FullOf(i);
  if (!full) return FSlots[i].FontColor;
  return column < full->CellFontColors.size() ? full->CellFontColors[column] : full->FontColor;
}

size_t TVirtualListViewItems::StrCount(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->StrValues.size() : FStrCount;
}

std::string_view TVirtualListViewItems::Str(size_t i, size_t cell) const {
  if (const TVirtualListViewItem* full = FullOf(i)) return full->StrValues[cell];
  return FTexts.View(FStrCells[i * FStrCount + cell]);
}

// Unchanged text is skipped so the arena does not grow; otherwise the old bytes become garbage and
// the new text is appended, which may trigger a compaction.
void TVirtualListViewItems::SetStr(size_t i, size_t cell, std::string_view text) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->StrValues[cell] = std::string(text);
    return;
  }
  TArenaStr& ref = FStrCells[i * FStrCount + cell];
  const std::string_view old = FTexts.View(ref);
  if (old == text) return;
  FGarbage += old.size();
  ref = FTexts.Add(text);
  MaybeCompact();
}

size_t TVirtualListViewItems::IntCount(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->IntValues.size() : FIntCount;
}

int64_t TVirtualListViewItems::Int(size_t i, size_t cell) const {
  if (const TVirtualListViewItem* full = FullOf(i)) return full->IntValues[cell];
  return FIntCells[i * FIntCount + cell];
}

void TVirtualListViewItems::SetInt(size_t i, size_t cell, int64_t value) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->IntValues[cell] = value;
  } else {
    FIntCells[i * FIntCount + cell] = value;
  }
}

std::string_view TVirtualListViewItems::SortKeyStr(size_t i) const {
  if (const TVirtualListViewItem* full = FullOf(i)) return full->SortKeyStr;
  return FKeys.View(FSlots[i].SortKeyStr);
}

// Clearing FKeys voids every packed key reference, so each slot is reset in the same step; full
// records keep their own strings.
void TVirtualListViewItems::ResetSortKeyStrs() {
  FKeys.Clear();
  for (TSlot& slot : FSlots) slot.SortKeyStr = 0;
}

void TVirtualListViewItems::SetSortKeyStr(size_t i, std::string_view key) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->SortKeyStr = std::string(key);
  } else {
    // Replaced packed keys are not counted as garbage; their bytes are reclaimed only by
    // ResetSortKeyStrs or clear.
    FSlots[i].SortKeyStr = FKeys.Add(key);
  }
}

int64_t TVirtualListViewItems::SortKeyInt(size_t i) const {
  const TVirtualListViewItem* full = FullOf(i);
  return full ? full->SortKeyInt : FSlots[i].SortKeyInt;
}

void TVirtualListViewItems::SetSortKeyInt(size_t i, int64_t key) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->SortKeyInt = key;
  } else {
    FSlots[i].SortKeyInt = key;
  }
}

void TVirtualListViewItems::SetPositionBeforeSort(size_t i, int32_t position) {
  if (TVirtualListViewItem* full = FullOf(i)) {
    full->PositionBeforeSort = position;
  } else {
    FSlots[i].PositionBeforeSort = position;
  }
}
