// Sorting of the item array by one cell, with the library's quicksort and an
// optional pass that gives equal keys their previous order back.
#include <algorithm>

#include "controls/list_view_items.h"
#include "foundation/hoare_quicksort.h"
#include "foundation/letter_case.h"

void TVirtualListViewStore::SortUp(TVirtualListViewColumnType ColumnType, int32_t ValueIndex) {
  SortInternal(ColumnType, ValueIndex, false);
}

void TVirtualListViewStore::SortDown(TVirtualListViewColumnType ColumnType, int32_t ValueIndex) {
  SortInternal(ColumnType, ValueIndex, true);
}

void TVirtualListViewStore::SortInternal(TVirtualListViewColumnType ColumnType, int32_t ValueIndex, bool Descending) {
  const size_t n = VirtualItems.size();
  if (n < 2) return;
  const bool byString = ColumnType == vlvColCustomStr;
  if (!byString && ColumnType != vlvColCustomInt) return;
  TVirtualListViewItems& items = VirtualItems;
  const auto cell = static_cast<size_t>(ValueIndex);
  std::vector<int32_t> order;
  TIntArray rows;
  TIntArray shownItems;
  bool hadSelection = false;
  int32_t focusedRow = -1;
  bool hadFocus = false;
  // Everything the sort needs is made before the first item moves, so that
  // a sort that runs out of memory leaves the list in its order.
  const bool sorted = WithinMemory([&] {
    if (byString) items.ResetSortKeyStrs();
    for (size_t i = 0; i < n; ++i) {
      if (byString) {
        items.SetSortKeyStr(i, ValueIndex >= 0 && cell < items.StrCount(i) ? UTF8UpperCase(items.Str(i, cell)) : "");
      } else {
        items.SetSortKeyInt(i, ValueIndex >= 0 && cell < items.IntCount(i) ? items.Int(i, cell) : 0);
      }
    }
    if (SortStable) {
      for (size_t i = 0; i < n; ++i) items.SetPositionBeforeSort(i, static_cast<int32_t>(i));
    }
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
    // Fixed rows at the bottom stay; as many as there are items fixes them all.
    const size_t fixed = std::min(n, static_cast<size_t>(std::max(FixedRowsBottom, 0)));
    const size_t count = n - fixed;
    if (byString) {
      HoareSortOrder(
          order, count, [&items](int32_t i) { return items.SortKeyStr(static_cast<size_t>(i)); }, Descending);
    } else {
      HoareSortOrder(
          order, count, [&items](int32_t i) { return items.SortKeyInt(static_cast<size_t>(i)); }, Descending);
    }
    if (SortStable) {
      auto sameKey = [&](size_t a, size_t b) {
        const auto x = static_cast<size_t>(order[a]);
        const auto y = static_cast<size_t>(order[b]);
        return byString ? items.SortKeyStr(x) == items.SortKeyStr(y) : items.SortKeyInt(x) == items.SortKeyInt(y);
      };
      // The position before the sort is the item's old index, which order holds.
      size_t runStart = 0;
      for (size_t i = 1; i <= n; ++i) {
        if (i < n && sameKey(runStart, i)) continue;
        if (i - runStart >= 2)
          std::sort(order.begin() + static_cast<ptrdiff_t>(runStart), order.begin() + static_cast<ptrdiff_t>(i));
        runStart = i;
      }
    }
    std::vector<int32_t> newIndex(n);
    for (size_t k = 0; k < n; ++k) newIndex[static_cast<size_t>(order[k])] = static_cast<int32_t>(k);
    // The shown items in their new order: the filter's map, or all items.
    if (FFilterOn) {
      shownItems.reserve(FIndexMap.size());
      for (size_t k = 0; k < n; ++k)
        if (ItemPassesFilter(static_cast<size_t>(order[k]))) shownItems.push_back(static_cast<int32_t>(k));
    }
    // The selection and the focus stay with their items.
    auto newRow = [&](int32_t item) {
      if (item < 0 || static_cast<size_t>(item) >= n) return -1;
      const int32_t k = newIndex[static_cast<size_t>(item)];
      if (!FFilterOn) return k;
      const auto found = std::lower_bound(shownItems.begin(), shownItems.end(), k);
      return found != shownItems.end() && *found == k ? static_cast<int32_t>(found - shownItems.begin()) : -1;
    };
    const TIntArray selected = PlatformSelectedRows();
    hadSelection = !selected.empty();
    for (int32_t row : selected) {
      const int32_t moved = newRow(GetItemIndexForListItem(row));
      if (moved >= 0) rows.push_back(moved);
    }
    const int32_t focusedItem = GetItemIndexForListItem(PlatformFocusedRow());
    hadFocus = focusedItem >= 0 && static_cast<size_t>(focusedItem) < n;
    focusedRow = newRow(focusedItem);
    items.Permute(order);
  });
  if (!sorted) {
    // The keys of a sort that did not happen are no use to anyone.
    if (byString) items.ResetSortKeyStrs();
    return;
  }
  if (FFilterOn) FIndexMap.swap(shownItems);
  PlatformRepaint();
  if (hadSelection) PlatformSelectRows(rows);
  if (hadFocus) PlatformSetFocusedRow(focusedRow);
  Notify(OnSortingDone);
  Notify(OnChange);
}
