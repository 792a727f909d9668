/*
 * Keeps the column definitions (FColumnInfos), the visible columns that index them
 * (FVisibleColumns), the packed items (VirtualItems) and the shown rows (FRowCount, with FIndexMap
 * turning a row into an item index while the filter is on). Item changes write the packed form
 * through its accessors and then call RefreshItemCount, which rebuilds the row map, resizes the
 * rows and repaints, before the handlers are notified. While FUpdating is set between BeginUpdate
 * and EndUpdate, single adds skip that refresh and EndUpdate does it once. A cell is reached from
 * a column definition's ValueIndex into the item's string or integer cells. Changes that may
 * exhaust memory run inside WithinMemory, which turns std::bad_alloc into an OnOutOfMemory notice.
 */
#include "controls/list_view_items.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/available_memory.h"
#include "foundation/proportional_widths.h"
#include "foundation/str_transform.h"

namespace {

// True when a signed index lies in [0, size); the sign test runs before the cast, so -1 never
// turns into a huge size_t that passes.
template <typename T>
bool InRange(int32_t index, const T& v) {
  return index >= 0 && static_cast<size_t>(index) < v.size();
}

}  // namespace

// --- Properties ----------------------------------------------------------------

void TVirtualListViewStore::SetColumnAutoSize(bool value) {
  // Turning auto-size on lays the widths out at once; turning it off keeps the widths the columns
  // have now.
  if (FColumnAutoSize == value) return;
  FColumnAutoSize = value;
  if (value) RefreshColumns(false, true);
}

void TVirtualListViewStore::SetItemLimit(int32_t value) {
  // The limit is stored whatever its value, but only a limit in [0, item count) drops anything:
  // with 10 items and limit 7, items 7 to 9 get flag 1 and CompactItems keeps items 0 to 6.
  FItemLimit = value;
  if (value < 0 || value >= GetItemCount()) return;
  std::vector<uint8_t> drop(VirtualItems.size(), 0);
  std::fill(drop.begin() + value, drop.end(), 1);
  // Paired with the PlatformEndUpdate inside CompactItems.
  PlatformBeginUpdate();
  CompactItems(drop);
}

void TVirtualListViewStore::SetFilterOn(bool value) {
  if (FFilterOn == value) return;
  // The flag is set before the refresh because FilterRefresh and RefreshItemCount read it; on
  // bad_alloc it is set back and the exception goes on to WithinMemory, so the flag matches the
  // rows that are still shown.
  WithinMemory([this, value] {
    FFilterOn = value;
    try {
      if (value) {
        FilterRefresh();
      } else {
        RefreshItemCount();
      }
    } catch (const std::bad_alloc&) {
      FFilterOn = !value;
      throw;
    }
  });
}

// --- Definitions -------------------------------------------------------------------

void TVirtualListViewStore::ClearDataAndDefinitions() {
  // Everything is emptied before the platform hears of it, and RefreshItemCount then brings the
  // row count down to 0.
  VirtualItems.clear();
  FIndexMap.clear();
  FVisibleColumns.clear();
  FColumnInfos.clear();
  PlatformColumnsChanged();
  RefreshItemCount();
}

int32_t TVirtualListViewStore::GetColumnInfoIndex(TVirtualListViewColumnType ColumnType, int32_t ValueIndex,
                                                  bool AddIfMissing) {
  // Linear search on the pair of type and value index; since a definition is only appended on a
  // miss, each pair occurs at most once.
  for (size_t i = 0; i < FColumnInfos.size(); ++i) {
    if (FColumnInfos[i].ColumnType == ColumnType && FColumnInfos[i].ValueIndex == ValueIndex) {
      return static_cast<int32_t>(i);
    }
  }
  if (!AddIfMissing) return -1;
  TVirtualListViewColumnInfo info;
  info.ColumnType = ColumnType;
  info.ValueIndex = ValueIndex;
  FColumnInfos.push_back(std::move(info));
  return static_cast<int32_t>(FColumnInfos.size()) - 1;
}

void TVirtualListViewStore::WriteColumnInfo(int32_t index, TVirtualListViewColumnType ColumnType, int32_t ValueIndex,
                                            const std::string& Caption, int32_t Width, int32_t ColumnID,
                                            TAlignment Alignment, TVirtualListViewEditType EditType,
                                            TVirtualListViewFormatType FormatType, const TStrArray& Options) {
  // The index is not checked; callers pass one from GetColumnInfoIndex.
  TVirtualListViewColumnInfo& d = FColumnInfos[static_cast<size_t>(index)];
  d.ColumnType = ColumnType;
  d.Alignment = Alignment;
  d.Caption = Caption;
  d.Width = Width;
  d.ColumnID = ColumnID;
  d.ValueIndex = ValueIndex;
  d.EditType = EditType;
  d.FormatType = FormatType;
  // Empty options clear the list but leave OptionMap as it was; options for a column type other
  // than the two below leave both untouched.
  if (Options.empty()) {
    d.Options.clear();
  } else if (ColumnType == vlvColCustomInt) {
    // For an integer column an option's position is its value, which GetOptionStr and
    // GetValueFromOptionStr rely on.
    d.Options = Options;
  } else if (ColumnType == vlvColCustomStr) {
    d.OptionMap.Items.clear();
    d.Options.clear();
    for (const std::string& option : Options) {
      // Only the first '=' splits, and both sides are trimmed: " a = b=c " gives key "a" and shown
      // value "b=c"; an option without '=' maps to itself.
      const size_t eq = option.find('=');
      if (eq != std::string::npos) {
        const std::string key = Trim(std::string_view(option).substr(0, eq));
        const std::string value = Trim(std::string_view(option).substr(eq + 1));
        d.Options.push_back(value);
        d.OptionMap.Add(key, value);
      } else {
        d.Options.push_back(option);
        d.OptionMap.Add(option, option);
      }
    }
  }
}

void TVirtualListViewStore::GrowCells(TVirtualListViewColumnType ColumnType, int32_t ValueIndex) {
  // Cell counts only grow. A string column with value index 4 on items with 2 string cells raises
  // the count to 5, giving every item 3 empty cells; a negative index adds none.
  if (ValueIndex < 0) return;
  if (ColumnType == vlvColCustomStr || ColumnType == vlvColCustomStrDynamic) {
    if (FStrColCount < ValueIndex + 1) {
      FStrColCount = ValueIndex + 1;
      VirtualItems.SetCellCounts(FStrColCount, FIntColCount);
    }
  } else if (ColumnType == vlvColCustomInt) {
    if (FIntColCount < ValueIndex + 1) {
      FIntColCount = ValueIndex + 1;
      VirtualItems.SetCellCounts(FStrColCount, FIntColCount);
    }
  }
}

int32_t TVirtualListViewStore::AddColumn(TVirtualListViewColumnType ColumnType, int32_t ValueIndex,
                                         const std::string& Caption, int32_t Width, int32_t ColumnID,
                                         TAlignment Alignment, TVirtualListViewEditType EditType,
                                         TVirtualListViewFormatType FormatType, const TStrArray& Options) {
  // An existing definition with the same type and index is rewritten and reused, so one definition
  // can stand at several positions; the return value is the new position, not the definition
  // index.
  if (ColumnType == vlvColNone) return -1;
  const int32_t index = GetColumnInfoIndex(ColumnType, ValueIndex, true);
  WriteColumnInfo(index, ColumnType, ValueIndex, Caption, Width, ColumnID, Alignment, EditType, FormatType, Options);
  const auto position = static_cast<int32_t>(FVisibleColumns.size());
  FVisibleColumns.push_back(index);
  // The items get the cell before the platform is told of the column and sets its width.
  GrowCells(ColumnType, ValueIndex);
  PlatformColumnsChanged();
  PlatformSetColumnWidth(position, Width);
  return position;
}

int32_t TVirtualListViewStore::SetColumnInfo(TVirtualListViewColumnType ColumnType, int32_t ValueIndex,
                                             const std::string& Caption, int32_t Width, int32_t ColumnID,
                                             TAlignment Alignment, TVirtualListViewEditType EditType,
                                             TVirtualListViewFormatType FormatType, const TStrArray& Options) {
  // Defines or rewrites a definition without showing it, growing cells or telling the platform;
  // returns the definition index.
  const int32_t index = GetColumnInfoIndex(ColumnType, ValueIndex, true);
  WriteColumnInfo(index, ColumnType, ValueIndex, Caption, Width, ColumnID, Alignment, EditType, FormatType, Options);
  return index;
}

void TVirtualListViewStore::SetColumnCaption(TVirtualListViewColumnType ColumnType, int32_t ValueIndex,
                                             const std::string& Caption) {
  // Only an existing definition is renamed; none is created here.
  const int32_t index = GetColumnInfoIndex(ColumnType, ValueIndex, false);
  if (index < 0) return;
  FColumnInfos[static_cast<size_t>(index)].Caption = Caption;
  // Captions only; widths are laid out again just when auto-size is on, through the check in
  // RefreshColumns.
  RefreshColumns(true, false);
}

bool TVirtualListViewStore::GetColumnTypeAndIndex(int32_t Position, TVirtualListViewColumnType& ColumnType,
                                                  int32_t& ValueIndex) const {
  const TVirtualListViewColumnInfo* d = ColumnAt(Position);
  // The outputs are set even on failure, so a caller such as ColClick can test ColumnType for
  // vlvColNone without checking the result.
  if (d == nullptr) {
    ColumnType = vlvColNone;
    ValueIndex = 0;
    return false;
  }
  ColumnType = d->ColumnType;
  ValueIndex = d->ValueIndex;
  return true;
}

void TVirtualListViewStore::RefreshColumns(bool Captions, bool Widths) {
  if (Captions) PlatformColumnsChanged();
  // Automatic widths depend on the captions, which they fit.
  if (!Widths && !(Captions && FColumnAutoSize)) return;
  // One stored width per visible position; with auto-size the widths are spread over the client
  // width less 30, the caption widths taken into account.
  TIntArray widths, captionWidths;
  for (int32_t index : FVisibleColumns) {
    const TVirtualListViewColumnInfo& d = FColumnInfos[static_cast<size_t>(index)];
    widths.push_back(d.Width);
    if (FColumnAutoSize) captionWidths.push_back(PlatformCaptionWidth(d.Caption));
  }
  if (FColumnAutoSize) widths = ProportionalWidths(widths, PlatformClientWidth() - 30, captionWidths);
  for (size_t i = 0; i < widths.size(); ++i) PlatformSetColumnWidth(static_cast<int32_t>(i), widths[i]);
}

const TVirtualListViewColumnInfo* TVirtualListViewStore::ColumnAt(int32_t Position) const {
  // Both the position and the definition index it holds are checked, so a stale index gives null
  // rather than a bad reference.
  if (!InRange(Position, FVisibleColumns)) return nullptr;
  const int32_t index = FVisibleColumns[static_cast<size_t>(Position)];
  if (!InRange(index, FColumnInfos)) return nullptr;
  return &FColumnInfos[static_cast<size_t>(index)];
}

// --- Items ----------------------------------------------------------------------------

int32_t TVirtualListViewStore::NewItem(int32_t ID, bool AtTop) {
  // On an empty list an item "at top" is appended, which gives the same index 0.
  if (AtTop && !VirtualItems.empty()) {
    VirtualItems.InsertFront(ID);
    return 0;
  }
  return static_cast<int32_t>(VirtualItems.Append(ID));
}

void TVirtualListViewStore::AddingDone(int32_t index) {
  // During an update a single add neither refreshes nor fires OnAddingDone; EndUpdate refreshes
  // later but reports no adds.
  if (FUpdating) return;
  // After the cells are filled, so that a filter sees the new item's texts.
  RefreshItemCount();
  if (OnAddingDone) OnAddingDone(FSender, TIntArray{index});
  Notify(OnChange);
}

int32_t TVirtualListViewStore::AddItem(int32_t ID, const TStrArray& StrValues, const TIntArray& IntValues, bool AtTop) {
  // The form without an extra value stores 0 as the extra value.
  return AddItem(ID, 0, StrValues, IntValues, AtTop);
}

int32_t TVirtualListViewStore::AddItem(int32_t ID, int32_t ExtraValue, const TStrArray& StrValues,
                                       const TIntArray& IntValues, bool AtTop) {
  // Both paths keep the same rule: a text or number array longer than the item's cells is dropped
  // as a whole; with 3 string cells, 4 texts write none of them.
  if (!AtTop || VirtualItems.empty()) {
    const auto index = static_cast<int32_t>(VirtualItems.AppendFilled(ID, ExtraValue, StrValues, IntValues));
    AddingDone(index);
    return index;
  }
  const int32_t index = NewItem(ID, AtTop);
  const auto i = static_cast<size_t>(index);
  if (!StrValues.empty() && StrValues.size() <= VirtualItems.StrCount(i)) {
    for (size_t c = 0; c < StrValues.size(); ++c) VirtualItems.SetStr(i, c, StrValues[c]);
  }
  if (!IntValues.empty() && IntValues.size() <= VirtualItems.IntCount(i)) {
    for (size_t c = 0; c < IntValues.size(); ++c) VirtualItems.SetInt(i, c, IntValues[c]);
  }
  VirtualItems.SetExtraValue(i, ExtraValue);
  AddingDone(index);
  return index;
}

int32_t TVirtualListViewStore::AddItems(size_t Count, const TVirtualListViewItemSource& Item) {
  const auto first = static_cast<int32_t>(VirtualItems.size());
  if (Count == 0) return first;
  // Brackets the loop in BeginUpdate unless the caller is already updating, so the rows are
  // refreshed once for all Count items rather than once per item.
  const bool updating = FUpdating;
  if (!updating) BeginUpdate();
  // Reserving once lets the appends below run without growing the store per item.
  VirtualItems.ReserveMore(Count);
  for (size_t k = 0; k < Count; ++k) {
    // The source is called with k from 0 to Count - 1, in that order.
    const TVirtualListViewNewItem item = Item(k);
    VirtualItems.AppendFilled(item.ID, item.ExtraValue, item.StrValues, item.IntValues);
  }
  // Inside a caller's update the caller's EndUpdate refreshes, and no OnAddingDone or OnChange is
  // fired for these items.
  if (updating) return first;
  EndUpdate();
  if (OnAddingDone) {
    TIntArray added(Count);
    for (size_t k = 0; k < Count; ++k) added[k] = first + static_cast<int32_t>(k);
    OnAddingDone(FSender, added);
  }
  Notify(OnChange);
  return first;
}

int32_t TVirtualListViewStore::AddItem64(int32_t ID, const TInt64Array& IntValues, const TStrArray& StrValues,
                                         bool AtTop) {
  const int32_t index = NewItem(ID, AtTop);
  const auto i = static_cast<size_t>(index);
  // Unlike AddItem, as many values are written as there are cells: with 2 integer cells and 3
  // values the first 2 are stored and the third is dropped.
  for (size_t c = 0; c < std::min(IntValues.size(), VirtualItems.IntCount(i)); ++c) {
    VirtualItems.SetInt(i, c, IntValues[c]);
  }
  for (size_t c = 0; c < std::min(StrValues.size(), VirtualItems.StrCount(i)); ++c) {
    VirtualItems.SetStr(i, c, StrValues[c]);
  }
  AddingDone(index);
  return index;
}

int32_t TVirtualListViewStore::AddItem(bool Checked, int32_t ID, const std::string& S1, const std::string& S2,
                                       const std::string& S3, const std::string& S4, const std::string& S5,
                                       const std::string& S6) {
  const int32_t index = NewItem(ID, false);
  const auto i = static_cast<size_t>(index);
  VirtualItems.SetChecked(i, Checked);
  // Hosts define enough string cells; a host that did not loses the extra texts.
  auto put = [this, i](size_t cell, const std::string& s) {
    if (!IsNulMarker(s) && cell < VirtualItems.StrCount(i)) VirtualItems.SetStr(i, cell, s);
  };
  // S1 is written whenever a string cell exists, even when it is a nul marker; S2 to S4 are
  // skipped when IsNulMarker accepts them.
  if (VirtualItems.StrCount(i) > 0) VirtualItems.SetStr(i, 0, S1);
  put(1, S2);
  put(2, S3);
  put(3, S4);
  // S5 and S6 are only looked at when S4 is not a nul marker.
  if (!IsNulMarker(S4)) {
    put(4, S5);
    put(5, S6);
  }
  // Only the row count is refreshed here; no OnAddingDone or OnChange is fired.
  if (!FUpdating) RefreshItemCount();
  return index;
}

bool TVirtualListViewStore::ReplaceItem(int32_t Index, const TStrArray& StrValues, const TIntArray& IntValues) {
  if (!InRange(Index, VirtualItems)) return false;
  const auto i = static_cast<size_t>(Index);
  // Leading cells are overwritten as far as they fit; later cells keep their values.
  for (size_t c = 0; c < std::min(StrValues.size(), VirtualItems.StrCount(i)); ++c) {
    VirtualItems.SetStr(i, c, StrValues[c]);
  }
  for (size_t c = 0; c < std::min(IntValues.size(), VirtualItems.IntCount(i)); ++c) {
    VirtualItems.SetInt(i, c, IntValues[c]);
  }
  // Only a repaint: the row count and the filter's row map are left as they are.
  if (!FUpdating) PlatformRepaint();
  if (OnReplacingDone) OnReplacingDone(FSender, Index);
  Notify(OnChange);
  return true;
}

int32_t TVirtualListViewStore::ReplaceItemWithID(int32_t ID, const TStrArray& StrValues, const TIntArray& IntValues,
                                                 bool AddIfMissing) {
  // The first item with the ID, found by a linear scan; a missing ID is appended at the end when
  // AddIfMissing, else -1.
  const int32_t index = GetFirstItemIndexWithID(ID);
  if (index >= 0) {
    ReplaceItem(index, StrValues, IntValues);
    return index;
  }
  return AddIfMissing ? AddItem(ID, StrValues, IntValues, false) : -1;
}

void TVirtualListViewStore::CompactItems(const std::vector<uint8_t>& drop) {
  // The caller has called PlatformBeginUpdate, which the PlatformEndUpdate below closes; the
  // selection is cleared because the rows shift under it.
  VirtualItems.Keep(drop);
  PlatformSelectRows({});
  RefreshItemCount();
  PlatformEndUpdate();
  Notify(OnDeletionDone);
  Notify(OnChange);
}

void TVirtualListViewStore::RemoveRows(bool removeSelected) {
  const TIntArray selectedRows = PlatformSelectedRows();
  // Without a delete handler two cases skip the row walk: no selection (RemoveNotSelected then
  // removes all, RemoveSelected nothing) and a selection of every item with no row hidden by the
  // filter (the reverse).
  if (!OnDeleteItem) {
    if (selectedRows.empty()) {
      if (!removeSelected) RemoveAll();
      return;
    }
    if (static_cast<int32_t>(selectedRows.size()) == GetItemCount() && FRowCount == GetItemCount()) {
      if (removeSelected) RemoveAll();
      return;
    }
  }
  PlatformBeginUpdate();
  // Selected rows out of range are ignored, so a stale selection cannot index past the flags.
  std::vector<uint8_t> rowSelected(static_cast<size_t>(FRowCount), 0);
  for (int32_t r : selectedRows) {
    if (r >= 0 && r < FRowCount) rowSelected[static_cast<size_t>(r)] = 1;
  }
  std::vector<uint8_t> drop(VirtualItems.size(), 0);
  bool applyToAll = false;
  bool remembered = false;
  // Only shown rows are walked, so an item hidden by the filter keeps flag 0 and survives both
  // kinds of removal: with 3 of 5 items shown and row 1 selected, RemoveNotSelected drops just the
  // items of rows 0 and 2.
  for (int32_t row = 0; row < FRowCount; ++row) {
    const int32_t index = GetItemIndexForListItem(row);
    if (!InRange(index, VirtualItems)) continue;
    bool del = rowSelected[static_cast<size_t>(row)] != 0;
    if (!removeSelected) del = !del;
    // The handler is asked only for items about to go and may keep one by clearing del; once it
    // sets applyToAll, its last answer is reused for every later candidate without asking again.
    if (OnDeleteItem && del) {
      if (applyToAll) {
        del = remembered;
      } else {
        OnDeleteItem(FSender, row, index, VirtualItems.ID(static_cast<size_t>(index)), del, applyToAll);
        if (applyToAll) remembered = del;
      }
    }
    drop[static_cast<size_t>(index)] = del ? 1 : 0;
  }
  CompactItems(drop);
}

void TVirtualListViewStore::RemoveSelected() { RemoveRows(true); }
void TVirtualListViewStore::RemoveNotSelected() { RemoveRows(false); }

void TVirtualListViewStore::RemoveAll() {
  RemoveAllWithoutDeletionDoneNotification();
  Notify(OnDeletionDone);
  Notify(OnChange);
}

void TVirtualListViewStore::RemoveAllWithoutDeletionDoneNotification() {
  VirtualItems.clear();
  PlatformSelectRows({});
  RefreshItemCount();
}

void TVirtualListViewStore::SetRowCount(int32_t rows) {
  if (rows == FRowCount) return;
  const int32_t old = FRowCount;
  // Growing reserves the platform's rows before the count changes, so a failed reserve leaves
  // FRowCount as it was.
  if (rows > old) PlatformReserveRows(rows);
  FRowCount = rows;
  if (rows < old) {
    // Headless selection drops the rows that no longer exist.
    std::erase_if(FHeadlessSelection, [rows](int32_t r) { return r >= rows; });
    if (FHeadlessFocus >= rows) FHeadlessFocus = -1;
  }
  PlatformRowCountChanged(old, rows);
}

void TVirtualListViewStore::RefreshItemCount() {
  // The rows of a filtered list are always the items that pass the filter
  // now, so no row can point at an item that moved or no longer exists.
  // Rows that do not fit keep the old map, which the rows still show.
  TIntArray old;
  if (FFilterOn) {
    // The old map is copied before the rebuild so that the catch below can put it back.
    old = FIndexMap;
    RebuildIndexMap();
  }
  try {
    SetRowCount(FFilterOn ? static_cast<int32_t>(FIndexMap.size()) : GetItemCount());
  } catch (const std::bad_alloc&) {
    // SetRowCount is the step that can fail; swapping the copy back keeps FIndexMap matching the
    // FRowCount that did not change.
    if (FFilterOn) FIndexMap.swap(old);
    throw;
  }
  // Repaints on every refresh, also when the count stays, since cell contents may have changed.
  PlatformRepaint();
}

int32_t TVirtualListViewStore::GetNextFreeID(int32_t Start) const {
  // The larger of Start and one above the highest ID; int64 keeps the + 1 from overflowing. IDs
  // {3, 9} with Start 5 give 10; an ID of INT32_MAX gives INT32_MAX after the clamp.
  int64_t next = Start;
  for (size_t i = 0; i < VirtualItems.size(); ++i) {
    next = std::max<int64_t>(next, static_cast<int64_t>(VirtualItems.ID(i)) + 1);
  }
  return static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
}

int32_t TVirtualListViewStore::GetFirstItemIndexWithID(int32_t ID) const {
  for (size_t i = 0; i < VirtualItems.size(); ++i) {
    if (VirtualItems.ID(i) == ID) return static_cast<int32_t>(i);
  }
  return -1;
}

bool TVirtualListViewStore::HasSelectedItems() const { return !PlatformSelectedRows().empty(); }

void TVirtualListViewStore::BeginUpdate() {
  PlatformBeginUpdate();
  // A plain flag, not a count: one EndUpdate ends any number of BeginUpdate calls.
  FUpdating = true;
}

void TVirtualListViewStore::EndUpdate() {
  FUpdating = false;
  // The flag is cleared first so that the refresh is not skipped.
  RefreshItemCount();
  PlatformEndUpdate();
}

void TVirtualListViewStore::PlatformSelectRows(const TIntArray& Rows) {
  // Keeps the rows in range, sorted and without duplicates: {4, 1, 4, 9} with 5 rows gives {1, 4}.
  FHeadlessSelection.clear();
  for (int32_t r : Rows) {
    if (r >= 0 && r < FRowCount) FHeadlessSelection.push_back(r);
  }
  std::sort(FHeadlessSelection.begin(), FHeadlessSelection.end());
  FHeadlessSelection.erase(std::unique(FHeadlessSelection.begin(), FHeadlessSelection.end()), FHeadlessSelection.end());
}

void TVirtualListViewStore::SelectAll() {
  // Selects rows 0 to FRowCount - 1, i.e. every shown row, not every item.
  TIntArray rows(static_cast<size_t>(FRowCount));
  for (int32_t r = 0; r < FRowCount; ++r) rows[static_cast<size_t>(r)] = r;
  PlatformSelectRows(rows);
}

// --- Cell texts ---------------------------------------------------------------------------

std::string TVirtualListViewStore::CellRawText(size_t item, const TVirtualListViewColumnInfo& d) const {
  // Unformatted text: string cells as stored, integer cells in decimal; a negative or too large
  // value index gives an empty string, and a column of no type gives "?".
  const TVirtualListViewItems& items = VirtualItems;
  const auto cell = static_cast<size_t>(d.ValueIndex);
  switch (d.ColumnType) {
    case vlvColNone: return "?";
    case vlvColCustomStr:
    case vlvColCustomStrDynamic:
      return d.ValueIndex >= 0 && cell < items.StrCount(item) ? std::string(items.Str(item, cell)) : std::string();
    case vlvColCustomInt:
      return d.ValueIndex >= 0 && cell < items.IntCount(item) ? IntToStr(items.Int(item, cell)) : std::string();
  }
  return std::string();
}

std::string TVirtualListViewStore::GetCellContentAsString(int32_t ItemIndex, int32_t Position) const {
  const TVirtualListViewColumnInfo* d = ColumnAt(Position);
  if (d == nullptr || !InRange(ItemIndex, VirtualItems)) return std::string();
  return CellRawText(static_cast<size_t>(ItemIndex), *d);
}

// Writes a cell from text; fails without change for a missing column or item, a cell the item
// lacks or text that does not parse.
bool TVirtualListViewStore::SetCellContentFromString(int32_t ItemIndex, int32_t Position, const std::string& Text) {
  const TVirtualListViewColumnInfo* d = ColumnAt(Position);
  if (d == nullptr || !InRange(ItemIndex, VirtualItems)) return false;
  const auto i = static_cast<size_t>(ItemIndex);
  const auto cell = static_cast<size_t>(d->ValueIndex);
  if (d->ColumnType == vlvColCustomStr || d->ColumnType == vlvColCustomStrDynamic) {
    if (d->ValueIndex < 0 || cell >= VirtualItems.StrCount(i)) return false;
    VirtualItems.SetStr(i, cell, Text);
    return true;
  }
  if (d->ColumnType == vlvColCustomInt) {
    int32_t value = 0;
    // The text is trimmed and must parse as an int32, so " 42 " is stored as 42 and "4x" is
    // refused.
    if (d->ValueIndex < 0 || cell >= VirtualItems.IntCount(i) || !TryStrToInt(Trim(Text), value)) return false;
    VirtualItems.SetInt(i, cell, value);
    return true;
  }
  return false;
}

std::string TVirtualListViewStore::GetCustomIntContent(int32_t ItemIndex, int32_t ColumnInfoIndex) const {
  // Takes a definition index, not a visible position, and formats the value as the column's format
  // type says.
  if (!InRange(ItemIndex, VirtualItems) || !InRange(ColumnInfoIndex, FColumnInfos)) return std::string();
  const TVirtualListViewColumnInfo& d = FColumnInfos[static_cast<size_t>(ColumnInfoIndex)];
  const TVirtualListViewItems& items = VirtualItems;
  const auto i = static_cast<size_t>(ItemIndex);
  if (d.ValueIndex < 0 || static_cast<size_t>(d.ValueIndex) >= items.IntCount(i)) return std::string();
  return VlvFormatIntCell(items.Int(i, static_cast<size_t>(d.ValueIndex)), d.FormatType, d.Options, Display);
}

std::string TVirtualListViewStore::GetOptionStr(int32_t Value, int32_t ColumnInfoIndex, bool AfterEquals) const {
  // Without a valid definition the number itself is shown in decimal.
  if (!InRange(ColumnInfoIndex, FColumnInfos)) return IntToStr(Value);
  return VlvOptionText(FColumnInfos[static_cast<size_t>(ColumnInfoIndex)].Options, Value, AfterEquals);
}

std::string TVirtualListViewStore::GetOptionStr(const std::string& Key, int32_t ColumnInfoIndex) const {
  if (!InRange(ColumnInfoIndex, FColumnInfos)) return Key;
  std::string value;
  // A key absent from the map gives the key itself.
  FColumnInfos[static_cast<size_t>(ColumnInfoIndex)].OptionMap.GetValue(Key, value, Key);
  return value;
}

int32_t TVirtualListViewStore::GetValueFromOptionStr(const std::string& Text, int32_t ColumnInfoIndex) const {
  // The position of an option equal to the text, i.e. the value an integer column stores for it;
  // -1 when not found.
  if (!InRange(ColumnInfoIndex, FColumnInfos)) return -1;
  const TStrArray& options = FColumnInfos[static_cast<size_t>(ColumnInfoIndex)].Options;
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i] == Text) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string TVirtualListViewStore::GetValueFromStrOptionStr(const std::string& Text, int32_t ColumnInfoIndex) const {
  if (!InRange(ColumnInfoIndex, FColumnInfos)) return NulMarker();
  // The first key whose value is the text, or the nul marker when none is.
  return FColumnInfos[static_cast<size_t>(ColumnInfoIndex)].OptionMap.GetFirstKeyWithValue(Text, NulMarker());
}

std::string TVirtualListViewStore::GetCellDisplayText(int32_t ItemIndex, int32_t Position) {
  const TVirtualListViewColumnInfo* d = ColumnAt(Position);
  if (d == nullptr || !InRange(ItemIndex, VirtualItems)) return std::string();
  const auto i = static_cast<size_t>(ItemIndex);
  switch (d->ColumnType) {
    case vlvColNone: return "?";
    case vlvColCustomStr:
    case vlvColCustomStrDynamic: {
      std::string text = CellRawText(i, *d);
      if (d->ColumnType == vlvColCustomStrDynamic && OnFetchDynamicStrColumnContent) {
        // The handler may change the list; it works on copies that are
        // written back only while the item still exists.
        const TVirtualListViewFormatType format = d->FormatType;
        const TKeyValueArrayObj optionMap = d->OptionMap;
        // The handler gets the ID by reference and may change it; the new ID is written back to
        // the item.
        int32_t id = VirtualItems.ID(i);
        OnFetchDynamicStrColumnContent(FSender, ItemIndex, d->ValueIndex, id, text);
        if (InRange(ItemIndex, VirtualItems)) VirtualItems.SetID(i, id);
        // Other formats show the handler's text unchanged; show-option maps it through the copied
        // map, and text with no entry is shown as it is.
        if (format != vlvFormatShowOption) return text;
        std::string shown;
        optionMap.GetValue(text, shown, text);
        return shown;
      }
      if (d->FormatType == vlvFormatShowOption) {
        std::string shown;
        d->OptionMap.GetValue(text, shown, text);
        return shown;
      }
      return text;
    }
    case vlvColCustomInt:
      // Integer cells are shown formatted, unlike in CellRawText.
      if (d->ValueIndex < 0 || static_cast<size_t>(d->ValueIndex) >= VirtualItems.IntCount(i)) return std::string();
      return VlvFormatIntCell(VirtualItems.Int(i, static_cast<size_t>(d->ValueIndex)), d->FormatType, d->Options,
                              Display);
  }
  return std::string();
}

// --- Rows and cells --------------------------------------------------------------------------

int32_t TVirtualListViewStore::GetItemIndexForListItem(TVirtualListViewListItem Item) const {
  if (Item < 0) return -1;
  // Unfiltered rows are item indices as they are, not checked against the item count; filtered
  // rows go through the map.
  if (FFilterOn) return InRange(Item, FIndexMap) ? FIndexMap[static_cast<size_t>(Item)] : -1;
  return Item;
}

int32_t TVirtualListViewStore::GetRowForItemIndex(int32_t ItemIndex) const {
  if (!InRange(ItemIndex, VirtualItems)) return -1;
  // Without the filter an item has a row only if the row exists; with it, lower_bound needs
  // FIndexMap in ascending order.
  if (!FFilterOn) return ItemIndex < FRowCount ? ItemIndex : -1;
  const auto it = std::lower_bound(FIndexMap.begin(), FIndexMap.end(), ItemIndex);
  if (it == FIndexMap.end() || *it != ItemIndex) return -1;
  const auto row = static_cast<int32_t>(it - FIndexMap.begin());
  return row < FRowCount ? row : -1;
}

TVirtualListViewCellInfo TVirtualListViewStore::GetEmptyCellInfo() { return TVirtualListViewCellInfo{}; }

TVirtualListViewCellInfo TVirtualListViewStore::GetCellInfo(int32_t ItemIndex, int32_t Position) const {
  TVirtualListViewCellInfo info;
  if (!InRange(ItemIndex, VirtualItems)) return info;
  // The item fields are filled even when the position is invalid; the column fields only when it
  // is valid, and ListItem is -1 for an item the filter hides.
  info.ItemID = VirtualItems.ID(static_cast<size_t>(ItemIndex));
  info.ExtraValue = VirtualItems.ExtraValue(static_cast<size_t>(ItemIndex));
  info.ItemIndex = ItemIndex;
  info.ListItem = GetRowForItemIndex(ItemIndex);
  const TVirtualListViewColumnInfo* d = ColumnAt(Position);
  if (d == nullptr) return info;
  info.ColumnPosition = Position;
  info.ColumnInfoIndex = FVisibleColumns[static_cast<size_t>(Position)];
  info.ColumnID = d->ColumnID;
  info.ColumnType = d->ColumnType;
  info.EditType = d->EditType;
  info.FormatType = d->FormatType;
  info.Content = GetCellContentAsString(ItemIndex, Position);
  return info;
}

TVirtualListViewCellInfo TVirtualListViewStore::GetCellUnder(const TVirtualListViewCellInfo& Cell) const {
  // The cell one shown row lower in the same column; the last row, or an item with no row, gives
  // an empty cell.
  const int32_t row = GetRowForItemIndex(Cell.ItemIndex);
  if (row < 0 || row + 1 >= FRowCount) return GetEmptyCellInfo();
  return GetCellInfo(GetItemIndexForListItem(row + 1), Cell.ColumnPosition);
}

TVirtualListViewCellInfo TVirtualListViewStore::GetCellRight(const TVirtualListViewCellInfo& Cell) const {
  // Empty unless a column lies to the right.
  if (Cell.ColumnPosition < 0 || Cell.ColumnPosition + 1 >= static_cast<int32_t>(FVisibleColumns.size())) {
    return GetEmptyCellInfo();
  }
  return GetCellInfo(Cell.ItemIndex, Cell.ColumnPosition + 1);
}

TVirtualListViewCellInfo TVirtualListViewStore::GetCellLeft(const TVirtualListViewCellInfo& Cell) const {
  // Empty at the first column or for a position past the columns.
  if (Cell.ColumnPosition <= 0 || Cell.ColumnPosition > static_cast<int32_t>(FVisibleColumns.size())) {
    return GetEmptyCellInfo();
  }
  return GetCellInfo(Cell.ItemIndex, Cell.ColumnPosition - 1);
}

TVirtualListViewCellInfo TVirtualListViewStore::GetCellFirstOfRow(int32_t ItemIndex) const {
  if (!InRange(ItemIndex, VirtualItems) || FVisibleColumns.empty()) return GetEmptyCellInfo();
  return GetCellInfo(ItemIndex, 0);
}

TVirtualListViewCellInfo TVirtualListViewStore::GetCellLastOfRow(int32_t ItemIndex) const {
  if (!InRange(ItemIndex, VirtualItems) || FVisibleColumns.empty()) return GetEmptyCellInfo();
  return GetCellInfo(ItemIndex, static_cast<int32_t>(FVisibleColumns.size()) - 1);
}

void TVirtualListViewStore::SelectItemProc(TVirtualListViewListItem Item, bool Selected) {
  // Rows that map to no item are ignored and the handler is not called.
  const int32_t index = GetItemIndexForListItem(Item);
  if (!InRange(index, VirtualItems)) return;
  if (OnSelectVirtualListItem) {
    OnSelectVirtualListItem(FSender, Item, Selected, index, VirtualItems.ID(static_cast<size_t>(index)));
  }
}

void TVirtualListViewStore::ItemCheckedProc(TVirtualListViewListItem Item, bool Checked) {
  const int32_t index = GetItemIndexForListItem(Item);
  if (!InRange(index, VirtualItems)) return;
  // Stored before the handler runs, so the handler reads the new state.
  VirtualItems.SetChecked(static_cast<size_t>(index), Checked);
  if (OnCheckItem) OnCheckItem(FSender, Item, Checked, index, VirtualItems.ID(static_cast<size_t>(index)));
}

void TVirtualListViewStore::ColClick(int32_t Position) {
  // The selection is cleared even when sorting is not allowed or the click hit no column.
  PlatformSelectRows({});
  TVirtualListViewColumnType type;
  int32_t valueIndex;
  GetColumnTypeAndIndex(Position, type, valueIndex);
  if (type == vlvColNone || !AllowSortingColumnHeaders) return;
  // One toggle serves all columns, so clicking column A and then column B sorts B the other way
  // round.
  if (FSortUpNext) {
    SortUp(type, valueIndex);
    FSortUpNext = false;
  } else {
    SortDown(type, valueIndex);
    FSortUpNext = true;
  }
}

void TVirtualListViewStore::DropSelectedOnRow(int32_t TargetRow) {
  if (!FAllowItemRearranging) return;
  PlatformBeginUpdate();
  // The new order is made before the first item moves, so that a drop that
  // runs out of memory leaves the list in its order.
  const bool moved = WithinMemory([this, TargetRow] {
    const size_t n = VirtualItems.size();
    std::vector<uint8_t> selected(n, 0);
    for (int32_t row : PlatformSelectedRows()) {
      const int32_t index = GetItemIndexForListItem(row);
      if (InRange(index, VirtualItems)) selected[static_cast<size_t>(index)] = 1;
    }
    // A target row that is out of range or maps to no item sends the block to the end.
    const bool toEnd = TargetRow < 0 || TargetRow >= FRowCount || GetItemIndexForListItem(TargetRow) < 0;
    const size_t target = toEnd ? n : static_cast<size_t>(GetItemIndexForListItem(TargetRow));
    std::vector<int32_t> block;
    std::vector<int32_t> packed;
    size_t selectedBefore = 0;
    // Splits the items, each in its order, into the selected block and the rest.
    for (size_t i = 0; i < n; ++i) {
      if (selected[i]) {
        block.push_back(static_cast<int32_t>(i));
        if (i < target) ++selectedBefore;
      } else {
        packed.push_back(static_cast<int32_t>(i));
      }
    }
    size_t place = packed.size();
    if (!toEnd) {
      // Dropping downward puts the block after the target, upward before it: items 0 to 5 with 1
      // and 2 selected, dropped on item 4, give selectedBefore 2, place 4 - 1 = 3 and order {0, 3,
      // 4, 1, 2, 5}.
      place = selectedBefore >= 1 ? target - (selectedBefore - 1) : target;
      // A drop onto a selected row near the end can point past the packed items.
      place = std::min(place, packed.size());
    }
    std::vector<int32_t> order;
    order.reserve(n);
    order.insert(order.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(place));
    order.insert(order.end(), block.begin(), block.end());
    order.insert(order.end(), packed.begin() + static_cast<ptrdiff_t>(place), packed.end());
    VirtualItems.Permute(order);
  });
  // A failed drop still closes the platform update and leaves selection and rows as they were.
  if (!moved) {
    PlatformEndUpdate();
    return;
  }
  PlatformSelectRows({});
  RefreshItemCount();
  PlatformEndUpdate();
  Notify(OnRearrangingDone);
  Notify(OnChange);
}

bool TVirtualListViewStore::WithinMemory(const std::function<void()>& change) {
  // Only std::bad_alloc is caught; any other exception leaves this call as it came.
  bool done = true;
  try {
    // Held back while the change runs, so that the window can still start
    // its painting threads afterwards and show why a change failed.
    const TMemoryReserve reserve;
    change();
  } catch (const std::bad_alloc&) {
    done = false;
  }
  // The reserve is gone by now, since it ends with the try block, so the handler runs with that
  // memory free again.
  if (!done) Notify(OnOutOfMemory);
  return done;
}
