// The list view's item store without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "controls/list_view_items.h"
#include "foundation/proportional_widths.h"
#include "test_support.h"

namespace {

// Three string columns and one integer column.
void DefineColumns(TVirtualListViewStore& s) {
  // Gives every item three string cells (value indexes 0 to 2) and one integer cell (index 0).
  // Later tests lean on these counts.
  s.AddColumn(vlvColCustomStr, 0, "Name", 100, 10, taLeftJustify, vlvEditText, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 1, "Kind", 80, 11, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 2, "Note", 80, 12, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomInt, 0, "Size", 60, 13, taRightJustify, vlvEditText, vlvFormatDefault, {});
}

// Reads one cell of each item in array order, ignoring rows and the filter.
TStrArray Names(const TVirtualListViewStore& s, size_t cell = 0) {
  TStrArray names;
  for (const auto& item : s.VirtualItems) names.push_back(item.StrValues[cell]);
  return names;
}

// Walks the rows through GetItemIndexForListItem, so under a filter only passing items appear, in
// row order.
TStrArray ShownNames(const TVirtualListViewStore& s) {
  TStrArray names;
  for (int32_t r = 0; r < s.RowCount(); ++r) names.push_back(s.VirtualItems[s.GetItemIndexForListItem(r)].StrValues[0]);
  return names;
}

// Wraps the adds in an update so that no adding or change events fire and the row count is set
// once. IDs run from 1.
void AddNamed(TVirtualListViewStore& s, const TStrArray& names) {
  s.BeginUpdate();
  int32_t id = 1;
  for (const auto& n : names) s.AddItem(id++, {n}, {});
  s.EndUpdate();
}

TEST(ListViewStore, ColumnsDefineCells) {
  TVirtualListViewStore s;
  // A column of type vlvColNone is refused with -1 and defines nothing.
  EXPECT_EQ(s.AddColumn(vlvColNone, 0, "x", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {}), -1);
  EXPECT_TRUE(s.VisibleColumns().empty());
  // An item added before any column exists has no cells yet.
  s.AddItem(1, TStrArray{}, TIntArray{});
  // Value index 2 asks for integer cells 0 to 2, so the definition holds three.
  EXPECT_EQ(s.AddColumn(vlvColCustomInt, 2, "Int", 50, 7, taLeftJustify, vlvEditNone, vlvFormatDefault, {}), 0);
  EXPECT_EQ(s.VirtualItems[0].IntValues.size(), 3u);  // existing items grow too
  s.AddItem(2, TStrArray{}, TIntArray{});
  EXPECT_EQ(s.VirtualItems[1].IntValues.size(), 3u);
  // The same (type, value index) again: a second list column over one definition.
  EXPECT_EQ(s.AddColumn(vlvColCustomInt, 2, "Again", 70, 8, taRightJustify, vlvEditNone, vlvFormatLeadingZeros3, {}),
            1);
  // Both list columns map to definition 0.
  ASSERT_EQ(s.ColumnInfos().size(), 1u);
  EXPECT_EQ(s.VisibleColumns(), (TIntArray{0, 0}));
  s.VirtualItems[0].IntValues[2] = 5;
  // Column 0 was added with the default format, yet it also shows "005". The second AddColumn on
  // the same definition replaced its format for both columns.
  EXPECT_EQ(s.GetCellDisplayText(0, 0), "005");
  EXPECT_EQ(s.GetCellDisplayText(0, 1), "005");
  TVirtualListViewColumnType type;
  int32_t valueIndex;
  EXPECT_TRUE(s.GetColumnTypeAndIndex(1, type, valueIndex));
  EXPECT_EQ(type, vlvColCustomInt);
  EXPECT_EQ(valueIndex, 2);
  // Asking about column 2, past the two list columns, returns false and resets the outputs to
  // vlvColNone and 0.
  EXPECT_FALSE(s.GetColumnTypeAndIndex(2, type, valueIndex));
  EXPECT_EQ(type, vlvColNone);
  EXPECT_EQ(valueIndex, 0);
}

TEST(ListViewStore, AddingFillsCellsByTheCountRules) {
  TVirtualListViewStore s;
  DefineColumns(s);
  // Fewer strings than cells fill from cell 0, and the rest stay empty.
  s.AddItem(1, {"a", "b"}, {});
  EXPECT_EQ(s.VirtualItems[0].StrValues, (TStrArray{"a", "b", ""}));
  s.AddItem(2, {"a", "b", "c", "d"}, {1, 2});  // too many of both: no cell filled
  // With too many strings or ints, every cell keeps its empty or zero default.
  EXPECT_EQ(s.VirtualItems[1].StrValues, (TStrArray{"", "", ""}));
  EXPECT_EQ(s.VirtualItems[1].IntValues, (TInt64Array{0}));
  // AddItem64 takes the integers first. A 40-bit value is kept whole, and of four strings the
  // first three fill the cells. This differs from AddItem above, which fills nothing.
  s.AddItem64(3, {int64_t{1} << 40, 9}, {"a", "b", "c", "d"});
  EXPECT_EQ(s.VirtualItems[2].StrValues, (TStrArray{"a", "b", "c"}));
  EXPECT_EQ(s.VirtualItems[2].IntValues, (TInt64Array{int64_t{1} << 40}));
  s.AddItem(4, {"-"}, {-7});
  EXPECT_EQ(s.VirtualItems[3].IntValues[0], -7);
  // Inserting at the top returns index 0 and pushes the earlier items down, so the ID 1 item is
  // now at index 1.
  EXPECT_EQ(s.AddItem(5, {"top"}, {}, true), 0);
  EXPECT_EQ(s.VirtualItems[1].ID, 1);
  EXPECT_EQ(s.GetItemCount(), 5);
  // With no filter, the row count equals the item count.
  EXPECT_EQ(s.RowCount(), 5);

  // Six strings: S4 not given leaves cells 3 to 5 alone even with S5 and S6.
  TVirtualListViewStore six;
  for (int i = 0; i < 6; ++i) {
    six.AddColumn(vlvColCustomStr, i, "c", 10, i, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  }
  // The first argument sets Checked. A NulMarker as the fourth string stops filling there, so "5"
  // and "6" are never stored.
  six.AddItem(true, 9, "1", "2", "3", NulMarker(), "5", "6");
  EXPECT_EQ(six.VirtualItems[0].StrValues, (TStrArray{"1", "2", "3", "", "", ""}));
  EXPECT_TRUE(six.VirtualItems[0].Checked);
  // A NulMarker earlier in the list leaves only its own cell empty, because the fourth string is
  // given.
  six.AddItem(false, 9, "1", NulMarker(), "3", "4", "5", "6");
  EXPECT_EQ(six.VirtualItems[1].StrValues, (TStrArray{"1", "", "3", "4", "5", "6"}));
  // A host with fewer string cells than strings loses the extra texts, nothing more.
  TVirtualListViewStore two;
  // Value index 1 defines only string cells 0 and 1.
  two.AddColumn(vlvColCustomStr, 1, "c", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  two.AddItem(false, 1, "a", "b", "c", "d", "e", "f");
  EXPECT_EQ(two.VirtualItems[0].StrValues, (TStrArray{"a", "b"}));
}

TEST(ListViewStore, AddingEventsOutsideUpdateOnly) {
  TVirtualListViewStore s;
  DefineColumns(s);
  std::vector<std::string> log;
  // Reads the ExtraValue of the item at the first reported index, proving the item is stored
  // before the event fires.
  s.OnAddingDone = [&](TVirtualListView*, const TIntArray& added) {
    log.push_back("added " + std::to_string(added.size()) + ":" + std::to_string(added[0]) + " extra " +
                  std::to_string(s.VirtualItems[added[0]].ExtraValue));
  };
  s.OnChange = [&](TVirtualListView*) { log.push_back("change"); };
  // An append with extra value 42 and an insertion at the top both report index 0 here. Each is
  // followed by a change event.
  s.AddItem(1, 42, {"x"}, {}, false);
  s.AddItem(2, {"y"}, {}, true);
  EXPECT_EQ(log, (std::vector<std::string>{"added 1:0 extra 42", "change", "added 1:0 extra 0", "change"}));
  log.clear();
  s.BeginUpdate();
  s.AddItem(3, {"z"}, {});
  s.AddItem64(4, {}, {"w"});
  EXPECT_EQ(s.RowCount(), 2);  // the row count waits for EndUpdate
  s.EndUpdate();
  // The adds made inside the update raise no events, not even at EndUpdate.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.RowCount(), 4);
  s.AddItem(false, 5, "six");  // the six-string form raises nothing
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.RowCount(), 5);
}

// Many items in one call: the cells are taken from a buffer the source
// reuses, and the host hears of the adding once, with every new index.
TEST(ListViewStore, BulkAddTakesEachItemsCellsAndTellsOnce) {
  TVirtualListViewStore s;
  DefineColumns(s);
  s.AddItem(1, {"first"}, {});
  std::vector<std::string> log;
  s.OnAddingDone = [&](TVirtualListView*, const TIntArray& added) {
    std::string line = "added";
    for (int32_t i : added) line += " " + std::to_string(i);
    log.push_back(line);
  };
  s.OnChange = [&](TVirtualListView*) { log.push_back("change"); };
  TStrArray cells;
  TIntArray ints;
  // The callback refills the same two vectors on every call, so AddItems must take each item's
  // cells before asking for the next. It returns the index of the first new item, 1 here.
  const int32_t first = s.AddItems(3, [&](size_t k) {
    cells = {"n" + std::to_string(k), "kind", std::string(40, static_cast<char>('a' + k))};
    ints = {static_cast<int32_t>(k) * 10};
    return TVirtualListViewNewItem{static_cast<int32_t>(k) + 10, static_cast<int32_t>(k) + 100, cells, ints};
  });
  EXPECT_EQ(first, 1);
  // One adding event lists all three new indexes, followed by a single change event.
  EXPECT_EQ(log, (std::vector<std::string>{"added 1 2 3", "change"}));
  ASSERT_EQ(s.GetItemCount(), 4);
  EXPECT_EQ(s.RowCount(), 4);
  for (size_t k = 0; k < 3; ++k) {
    const TVirtualListViewItem item = std::as_const(s.VirtualItems)[k + 1];
    EXPECT_EQ(item.ID, static_cast<int32_t>(k) + 10);
    EXPECT_EQ(item.ExtraValue, static_cast<int32_t>(k) + 100);
    EXPECT_EQ(item.StrValues,
              (TStrArray{"n" + std::to_string(k), "kind", std::string(40, static_cast<char>('a' + k))}));
    EXPECT_EQ(item.IntValues, (TInt64Array{static_cast<int64_t>(k) * 10}));
  }

  // Inside an update the host hears nothing, and the rows wait for its end;
  // texts beyond the cells are left out as a whole, as AddItem does.
  log.clear();
  s.BeginUpdate();
  const TStrArray tooMany = {"a", "b", "c", "d"};
  EXPECT_EQ(s.AddItems(2,
                       [&](size_t k) {
                         return TVirtualListViewNewItem{static_cast<int32_t>(k), 0, tooMany, {}};
                       }),
            4);
  // Inside the update the row count stays 4 until EndUpdate brings it to 6.
  EXPECT_EQ(s.RowCount(), 4);
  s.EndUpdate();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.RowCount(), 6);
  EXPECT_EQ(std::as_const(s.VirtualItems)[5].StrValues, (TStrArray{"", "", ""}));
  // A request for zero items returns the current count, 6, and raises no event.
  EXPECT_EQ(s.AddItems(0, [&](size_t) { return TVirtualListViewNewItem{}; }), 6);
  EXPECT_TRUE(log.empty());

  // Bulk adds in turn, many of them, keep every item.
  for (int round = 0; round < 300; ++round)
    s.AddItems(7, [&](size_t k) {
      cells = {std::to_string(round * 7 + static_cast<int>(k))};
      return TVirtualListViewNewItem{0, 0, cells, {}};
    });
  ASSERT_EQ(s.GetItemCount(), 6 + 2100);
  EXPECT_EQ(std::as_const(s.VirtualItems)[6 + 1234].StrValues[0], "1234");
  EXPECT_EQ(s.RowCount(), 2106);
}

TEST(ListViewStore, ReplaceAndIds) {
  TVirtualListViewStore s;
  DefineColumns(s);
  // On an empty store, the start value itself is free.
  EXPECT_EQ(s.GetNextFreeID(1), 1);
  s.AddItem(5, {"a"}, {1});
  s.AddItem(3, {"b"}, {2});
  // With IDs 5 and 3, start 1 gives 6, one past the highest ID, not the unused 1 or 2. A start
  // above every ID, such as 10, comes back unchanged.
  EXPECT_EQ(s.GetNextFreeID(1), 6);
  EXPECT_EQ(s.GetNextFreeID(10), 10);
  std::vector<int32_t> replaced;
  s.OnReplacingDone = [&](TVirtualListView*, int32_t index) { replaced.push_back(index); };
  // Index 2 is past the two items, so the call fails and raises no replacing event.
  EXPECT_FALSE(s.ReplaceItem(2, {"x"}, {}));
  // Replacing resets the string cells that were not given to empty.
  EXPECT_TRUE(s.ReplaceItem(1, {"x"}, {-9}));
  EXPECT_EQ(s.VirtualItems[1].StrValues, (TStrArray{"x", "", ""}));
  EXPECT_EQ(s.VirtualItems[1].IntValues[0], -9);
  // Returns the index of ID 5. Extra strings past those given are left empty as usual.
  EXPECT_EQ(s.ReplaceItemWithID(5, {"y", "z"}, {}, false), 0);
  // An unknown ID gives -1 without the add flag. With the flag the item is appended at index 2.
  // That append raises no replacing event, as the log {1, 0} shows.
  EXPECT_EQ(s.ReplaceItemWithID(77, {"new"}, {}, false), -1);
  EXPECT_EQ(s.ReplaceItemWithID(77, {"new"}, {}, true), 2);
  EXPECT_EQ(replaced, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(s.GetFirstItemIndexWithID(77), 2);
}

TEST(ListViewStore, RemovalWithAndWithoutHandler) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddNamed(s, {"a", "b", "c", "d"});
  int done = 0;
  int changes = 0;
  s.OnDeletionDone = [&](TVirtualListView*) { ++done; };
  s.OnChange = [&](TVirtualListView*) { ++changes; };
  // The nothing-selected case is checked here with no OnDeleteItem handler set.
  s.RemoveSelected();  // nothing selected, no handler: nothing at all
  EXPECT_EQ(done + changes, 0);
  s.RemoveNotSelected();  // nothing selected: everything goes
  EXPECT_EQ(s.GetItemCount(), 0);
  // Removing all items still raises one deletion event.
  EXPECT_EQ(done, 1);

  AddNamed(s, {"a", "b", "c", "d", "e"});
  std::vector<std::string> asked;
  s.OnDeleteItem = [&](TVirtualListView*, TVirtualListViewListItem row, int32_t index, int32_t id, bool& del,
                       bool& all) {
    asked.push_back(std::to_string(row) + "/" + std::to_string(index) + "/" + std::to_string(id));
    del = false;  // keep the first one asked about, and all later ones
    all = true;
  };
  done = changes = 0;
  s.RemoveSelected();  // with a handler the events come although nothing is removed
  EXPECT_EQ(done, 1);
  EXPECT_EQ(changes, 1);
  s.SetSelectedRows({1, 3, 4});
  // Only row 1 (item index 1, ID 2) is asked about. The all flag applies the same keep answer to
  // rows 3 and 4, so nothing goes and the selection is cleared.
  s.RemoveSelected();
  EXPECT_EQ(asked, (std::vector<std::string>{"1/1/2"}));
  EXPECT_EQ(Names(s), (TStrArray{"a", "b", "c", "d", "e"}));
  EXPECT_TRUE(s.GetSelectedRows().empty());

  s.OnDeleteItem = [&](TVirtualListView*, TVirtualListViewListItem, int32_t, int32_t id, bool& del, bool&) {
    // Keeps only the item with ID 4.
    del = id != 4;
  };
  s.SetSelectedRows({1, 3, 4});
  s.RemoveSelected();
  // Selected rows 1, 3 and 4 were b, d and e. Item d (ID 4) survives.
  EXPECT_EQ(Names(s), (TStrArray{"a", "c", "d"}));
  s.SetSelectedRows({1});
  // Row 1 is c, so a and d are the unselected items. Only a goes.
  s.RemoveNotSelected();  // the handler still keeps ID 4
  EXPECT_EQ(Names(s), (TStrArray{"c", "d"}));
  EXPECT_EQ(s.RowCount(), 2);
}

TEST(ListViewStore, ItemLimitRemovesThroughTheRemovalPath) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddNamed(s, {"a", "b", "c", "d", "e"});
  s.SetSelectedRows({1, 4});
  int done = 0;
  s.OnDeletionDone = [&](TVirtualListView*) { ++done; };
  // A limit above the count removes nothing and raises no event.
  s.SetItemLimit(10);
  EXPECT_EQ(done, 0);
  // Trimming keeps the first three items, raises one deletion event, and drops selected row 4.
  s.SetItemLimit(3);
  EXPECT_EQ(Names(s), (TStrArray{"a", "b", "c"}));
  EXPECT_EQ(s.RowCount(), 3);
  EXPECT_EQ(done, 1);
  for (int32_t row : s.GetSelectedRows()) EXPECT_LT(row, 3);
  s.AddItem(9, {"f"}, {});  // the limit is not enforced when adding
  EXPECT_EQ(s.GetItemCount(), 4);
}

TEST(ListViewStore, ProportionalColumnWidths) {
  // A room of 400 that equals the sum 100+300 keeps the widths. A room of 800 doubles them to 200
  // and 600.
  EXPECT_EQ(ProportionalWidths({100, 300}, 430 - 30), (TIntArray{100, 300}));
  EXPECT_EQ(ProportionalWidths({100, 300}, 830 - 30), (TIntArray{200, 600}));
  // A total of 0 divides the room equally instead of dividing by zero.
  EXPECT_EQ(ProportionalWidths({0, 0}, 400), (TIntArray{200, 200}));
  // A room of 0 leaves the widths as given.
  EXPECT_EQ(ProportionalWidths({100, 300}, 0), (TIntArray{100, 300}));
}

TEST(ListViewStore, OptionsOfIntegerAndStringColumns) {
  TVirtualListViewStore s;
  // Integer options are picked by value as an index: 1 shows "Yes", while 2 and -1 fall outside
  // and show as numbers.
  s.AddColumn(vlvColCustomInt, 0, "Flag", 50, 0, taLeftJustify, vlvEditDropDownList, vlvFormatShowOption,
              {"No", "Yes"});
  // String options may be written "key = label". The text " a = Alpha" yields key "a" shown as
  // "Alpha". An entry without "=" is both key and label.
  s.AddColumn(vlvColCustomStr, 0, "Greek", 50, 1, taLeftJustify, vlvEditDropDown, vlvFormatShowOption,
              {" a = Alpha", "b"});
  for (int64_t v : {1, 2, -1}) s.AddItem64(0, {v}, {});
  EXPECT_EQ(s.GetCellDisplayText(0, 0), "Yes");
  EXPECT_EQ(s.GetCellDisplayText(1, 0), "2");
  EXPECT_EQ(s.GetCellDisplayText(2, 0), "-1");
  s.VirtualItems[0].StrValues[0] = "a";
  s.VirtualItems[1].StrValues[0] = "b";
  s.VirtualItems[2].StrValues[0] = "z";
  EXPECT_EQ(s.GetCellDisplayText(0, 1), "Alpha");
  EXPECT_EQ(s.GetCellDisplayText(1, 1), "b");
  EXPECT_EQ(s.GetCellDisplayText(2, 1), "z");
  EXPECT_EQ(s.GetCellContentAsString(0, 1), "a");  // the raw text
  const int32_t str = s.GetColumnInfoIndex(vlvColCustomStr, 0, false);
  // The stored options keep only the labels.
  EXPECT_EQ(s.ColumnInfos()[str].Options, (TStrArray{"Alpha", "b"}));
  EXPECT_EQ(s.GetValueFromStrOptionStr("Alpha", str), "a");
  // A label that matches no option gives a NulMarker.
  EXPECT_TRUE(IsNulMarker(s.GetValueFromStrOptionStr("Beta", str)));
  const int32_t flag = s.GetColumnInfoIndex(vlvColCustomInt, 0, false);
  EXPECT_EQ(s.GetValueFromOptionStr("Yes", flag), 1);
  // Label lookup is case-sensitive, and a miss gives -1.
  EXPECT_EQ(s.GetValueFromOptionStr("yes", flag), -1);
  // Integer cells take whole 32-bit numbers only.
  EXPECT_TRUE(s.SetCellContentFromString(0, 0, " 12 "));
  EXPECT_EQ(s.VirtualItems[0].IntValues[0], 12);
  // "1x" is not a whole number, and 3000000000 exceeds 32 bits. Both are refused, and the cell
  // keeps 12.
  EXPECT_FALSE(s.SetCellContentFromString(0, 0, "1x"));
  EXPECT_FALSE(s.SetCellContentFromString(0, 0, "3000000000"));
  EXPECT_EQ(s.VirtualItems[0].IntValues[0], 12);
  // Column 5 does not exist, so setting fails and reading gives "".
  EXPECT_FALSE(s.SetCellContentFromString(0, 5, "1"));
  EXPECT_EQ(s.GetCellContentAsString(0, 5), "");
}

TEST(ListViewStore, DynamicColumnsAskTheHost) {
  TVirtualListViewStore s;
  // Value index 1 makes the item hold string cells 0 and 1.
  s.AddColumn(vlvColCustomStrDynamic, 1, "Dyn", 50, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddItem(4, {"stored", "cell"}, {});
  // The handler receives the stored text as the content to change, plus the item index, string
  // column and ID. An ID it changes is written back to the item, but the content is only shown.
  s.OnFetchDynamicStrColumnContent = [](TVirtualListView*, int32_t index, int32_t strColumn, int32_t& id,
                                        std::string& content) {
    content = content + "/" + std::to_string(index) + "/" + std::to_string(strColumn) + "/" + std::to_string(id);
    id = 40;
  };
  // The result is stored "cell", item index 0, string column 1 and ID 4.
  EXPECT_EQ(s.GetCellDisplayText(0, 0), "cell/0/1/4");
  EXPECT_EQ(s.VirtualItems[0].ID, 40);
  EXPECT_EQ(s.VirtualItems[0].StrValues[1], "cell");  // shown, not stored
}

// --- Sorting -------------------------------------------------------------------

TEST(ListViewSort, UpperCasedKeysAndTieOrder) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddNamed(s, {"b", "A", "a", "B"});
  int sorted = 0;
  s.OnSortingDone = [&](TVirtualListView*) { ++sorted; };
  // Keys compare upper-cased, so "A"/"a" and "b"/"B" tie and keep their insertion order.
  s.SortUp(vlvColCustomStr, 0);
  EXPECT_EQ(Names(s), (TStrArray{"A", "a", "b", "B"}));
  s.VirtualItems.clear();
  AddNamed(s, {"b", "A", "a", "B"});
  // Descending keeps ties in insertion order too: b before B, and A before a.
  s.SortDown(vlvColCustomStr, 0);
  EXPECT_EQ(Names(s), (TStrArray{"b", "B", "A", "a"}));
  EXPECT_EQ(sorted, 2);
  // Dynamic columns, one item: no sort and no event.
  s.SortUp(vlvColCustomStrDynamic, 0);
  TVirtualListViewStore one;
  DefineColumns(one);
  one.OnSortingDone = [&](TVirtualListView*) { ++sorted; };
  AddNamed(one, {"x"});
  // A single item is not sorted and raises no event.
  one.SortUp(vlvColCustomStr, 0);
  EXPECT_EQ(sorted, 2);
}

TEST(ListViewSort, IntegerKeysAndFixedBottomRows) {
  TVirtualListViewStore s;
  DefineColumns(s);
  s.BeginUpdate();
  // Each item's ID, name and integer cell all carry the same number.
  for (int v : {10, 9, -1, 0, 3}) s.AddItem(v, {std::to_string(v)}, {v});
  s.EndUpdate();
  s.SortUp(vlvColCustomInt, 0);
  EXPECT_EQ(Names(s), (TStrArray{"-1", "0", "3", "9", "10"}));
  s.SortDown(vlvColCustomInt, 0);
  EXPECT_EQ(Names(s), (TStrArray{"10", "9", "3", "0", "-1"}));
  // The last two rows, 0 and -1, stay where the descending sort left them. Only 10, 9 and 3 above
  // them are sorted up.
  s.FixedRowsBottom = 2;
  s.SortUp(vlvColCustomInt, 0);
  EXPECT_EQ(Names(s), (TStrArray{"3", "9", "10", "0", "-1"}));
  // As many fixed rows as items, or more: nothing moves and nothing is read past the end.
  for (int32_t fixed : {5, 6, 1000}) {
    // With as many fixed rows as items or more, nothing moves.
    s.FixedRowsBottom = fixed;
    s.SortDown(vlvColCustomInt, 0);
    EXPECT_EQ(Names(s), (TStrArray{"3", "9", "10", "0", "-1"}));
  }
  // Sorting by the string cell sorts the texts, not the numbers.
  s.FixedRowsBottom = 0;
  // Text order puts "-1" < "0" < "10" < "3" < "9".
  s.SortUp(vlvColCustomStr, 0);
  EXPECT_EQ(Names(s), (TStrArray{"-1", "0", "10", "3", "9"}));
}

TEST(ListViewSort, StableOnInputsFullOfTies) {
  std::mt19937 rng(7);
  for (bool descending : {false, true}) {
    for (int round = 0; round < 20; ++round) {
      TVirtualListViewStore s;
      DefineColumns(s);
      const int n = 1 + static_cast<int>(rng() % 300);
      s.BeginUpdate();
      for (int i = 0; i < n; ++i) {
        // Five letters that upper-case to three keys, so ties are frequent.
        const std::string key(1, static_cast<char>("aAbBc"[rng() % 5]));
        s.AddItem(i, {key}, {static_cast<int32_t>(rng() % 4)});
      }
      s.EndUpdate();
      // The reference: a stable sort by the same keys.
      auto expected = s.VirtualItems;
      auto upper = [](const std::string& t) {
        std::string u = t;
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
      };
      // The descending reference flips the operands rather than reversing the result, so ties
      // still keep their earlier order.
      std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
        return descending ? upper(y.StrValues[0]) < upper(x.StrValues[0])
                          : upper(x.StrValues[0]) < upper(y.StrValues[0]);
      });
      // Called directly, skipping the header-click state.
      s.SortInternal(vlvColCustomStr, 0, descending);
      for (int i = 0; i < n; ++i) ASSERT_EQ(s.VirtualItems[i].ID, expected[i].ID) << "row " << i;
      // Then by the integer cell: ties keep the order of the string sort.
      auto expectedInt = s.VirtualItems;
      std::stable_sort(expectedInt.begin(), expectedInt.end(), [&](const auto& x, const auto& y) {
        return descending ? y.IntValues[0] < x.IntValues[0] : x.IntValues[0] < y.IntValues[0];
      });
      s.SortInternal(vlvColCustomInt, 0, descending);
      for (int i = 0; i < n; ++i) ASSERT_EQ(s.VirtualItems[i].ID, expectedInt[i].ID) << "row " << i;
    }
  }
}

TEST(ListViewSort, UnstableSortStillOrders) {
  TVirtualListViewStore s;
  DefineColumns(s);
  // Without stable sorting, tied items may land in either order, so only the key order is checked.
  s.SortStable = false;
  AddNamed(s, {"d", "b", "a", "c", "b", "a"});
  s.SortUp(vlvColCustomStr, 0);
  EXPECT_EQ(Names(s), (TStrArray{"a", "a", "b", "b", "c", "d"}));
}

TEST(ListViewSort, SelectionAndFocusFollowTheItems) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddNamed(s, {"d", "c", "b", "a"});
  s.SetSelectedRows({0, 2});  // d and b
  s.SetFocusedRow(1);         // c
  // Selection and focus follow their items: d to row 3, b to row 1, c to row 2.
  s.SortUp(vlvColCustomStr, 0);
  EXPECT_EQ(s.GetSelectedRows(), (TIntArray{1, 3}));
  EXPECT_EQ(s.GetFocusedRow(), 2);
  // Header clicks alternate the direction over all columns and clear the selection.
  s.ColClick(0);
  EXPECT_EQ(Names(s), (TStrArray{"a", "b", "c", "d"}));
  EXPECT_TRUE(s.GetSelectedRows().empty());
  s.ColClick(1);  // another column continues with descending
  // The next click ascends again, whichever column it is on.
  s.ColClick(0);
  EXPECT_EQ(Names(s), (TStrArray{"a", "b", "c", "d"}));
  s.ColClick(0);
  EXPECT_EQ(Names(s), (TStrArray{"d", "c", "b", "a"}));
  // With header sorting off, a click leaves the order but still clears the selection.
  s.AllowSortingColumnHeaders = false;
  s.SetSelectedRows({1});
  s.ColClick(0);
  EXPECT_EQ(Names(s), (TStrArray{"d", "c", "b", "a"}));
  EXPECT_TRUE(s.GetSelectedRows().empty());
}

// --- Filter ---------------------------------------------------------------------

TVirtualListViewFilterRec StrFilter(int32_t mode, const std::string& text, int32_t cell = 1) {
  TVirtualListViewFilterRec f;
  f.ColumnType = vlvColCustomStr;
  f.ValueIndex = cell;
  f.FilterText = text;
  f.CompareMode = mode;
  f.FilterKind = kVlvFilterKindString;
  return f;
}

// The IDs 1 to 5 also fill the integer cell, which the integer filters test.
void AddKinds(TVirtualListViewStore& s) {
  s.BeginUpdate();
  const char* rows[][2] = {{"a", "fruit"}, {"b", "tool"}, {"c", "fruitcake"}, {"d", "tool"}, {"e", "fruit"}};
  int32_t id = 1;
  for (const auto& r : rows) s.AddItem(id, {r[0], r[1]}, {id}), ++id;
  s.EndUpdate();
}

TEST(ListViewFilter, RecordsAndTheirCombination) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddKinds(s);
  // Turning the filter on with no records leaves no rows.
  s.SetFilterOn(true);
  EXPECT_EQ(s.RowCount(), 0);  // no records: nothing passes
  s.SetFilterOn(false);
  EXPECT_EQ(s.RowCount(), 5);
  struct Case {
    std::vector<TVirtualListViewFilterRec> filters;
    TStrArray shown;
  };
  TVirtualListViewFilterRec intEq;
  intEq.ColumnType = vlvColCustomInt;
  intEq.FilterKind = kVlvFilterKindInteger;
  intEq.FilterValue = 4;
  TVirtualListViewFilterRec intNe = intEq;
  intNe.CompareMode = kVlvFilterNotEqual;
  TVirtualListViewFilterRec mismatched = StrFilter(kVlvFilterEqual, "tool");
  mismatched.FilterKind = kVlvFilterKindInteger;  // kind and type disagree: not applicable
  // The cases show that empty texts match nothing and that "contains" is case-sensitive. A record
  // with an unknown mode (7) or a kind that does not match its column is skipped, so an earlier
  // record decides.
  const Case cases[] = {
      {{StrFilter(kVlvFilterEqual, "fruit")}, {"a", "e"}},
      {{StrFilter(kVlvFilterNotEqual, "fruit")}, {"b", "c", "d"}},
      {{StrFilter(kVlvFilterContains, "ui")}, {"a", "c", "e"}},
      {{StrFilter(kVlvFilterStartsWith, "fruitc")}, {"c"}},
      {{StrFilter(kVlvFilterContains, "")}, {}},
      {{StrFilter(kVlvFilterStartsWith, "")}, {}},
      {{StrFilter(kVlvFilterContains, "UI")}, {}},
      {{intEq}, {"d"}},
      {{intNe}, {"a", "b", "c", "e"}},
      // The last applicable record decides.
      {{StrFilter(kVlvFilterEqual, "tool"), StrFilter(kVlvFilterEqual, "fruit")}, {"a", "e"}},
      {{StrFilter(kVlvFilterEqual, "tool"), mismatched}, {"b", "d"}},
      {{StrFilter(kVlvFilterEqual, "tool"), StrFilter(7, "x")}, {"b", "d"}},
  };
  // The records are replaced for each case, and FilterRefresh rebuilds the rows.
  for (const auto& c : cases) {
    s.ClearFilters();
    for (const auto& f : c.filters) s.AddFilter(f);
    EXPECT_EQ(s.FilterCount(), static_cast<int32_t>(c.filters.size()));
    s.SetFilterOn(true);
    s.FilterRefresh();
    EXPECT_EQ(ShownNames(s), c.shown);
    s.SetFilterOn(false);
  }
}

TEST(ListViewFilter, RowOperationsTouchTheShownItems) {
  TVirtualListViewStore s;
  DefineColumns(s);
  AddKinds(s);
  s.AddFilter(StrFilter(kVlvFilterEqual, "tool"));
  s.SetFilterOn(true);
  ASSERT_EQ(ShownNames(s), (TStrArray{"b", "d"}));
  // Row 1 shows item 3 (d). Row 2 is past the two rows, and hidden item 0 (a) has no row, so both
  // give -1.
  EXPECT_EQ(s.GetItemIndexForListItem(1), 3);
  EXPECT_EQ(s.GetItemIndexForListItem(2), -1);
  EXPECT_EQ(s.GetRowForItemIndex(3), 1);
  EXPECT_EQ(s.GetRowForItemIndex(0), -1);

  // Editing row 1 edits item d.
  const TVirtualListViewCellInfo cell = s.GetCellInfo(s.GetItemIndexForListItem(1), 0);
  EXPECT_EQ(cell.ItemID, 4);
  EXPECT_EQ(cell.ListItem, 1);
  EXPECT_TRUE(s.SetCellContentFromString(cell.ItemIndex, 0, "D"));
  EXPECT_EQ(s.VirtualItems[3].StrValues[0], "D");
  EXPECT_EQ(s.GetCellUnder(s.GetCellInfo(1, 0)).ItemIndex, 3);
  EXPECT_EQ(s.GetCellUnder(s.GetCellInfo(3, 0)).ItemIndex, -1);

  // Removing shown row 0 removes item b, keeps the items the filter hides.
  std::vector<int32_t> askedIndexes;
  s.OnDeleteItem = [&](TVirtualListView*, TVirtualListViewListItem, int32_t index, int32_t, bool&, bool&) {
    askedIndexes.push_back(index);
  };
  s.SetSelectedRows({0});
  s.RemoveSelected();
  // The handler is given item index 1 (b), not shown row 0.
  EXPECT_EQ(askedIndexes, (std::vector<int32_t>{1}));
  EXPECT_EQ(Names(s), (TStrArray{"a", "c", "D", "e"}));
  EXPECT_EQ(ShownNames(s), (TStrArray{"D"}));

  // Dragging under the filter moves the item shown in the row.
  s.ClearFilters();
  s.AddFilter(StrFilter(kVlvFilterStartsWith, "fruit"));
  s.FilterRefresh();
  ASSERT_EQ(ShownNames(s), (TStrArray{"a", "c", "e"}));
  s.SetSelectedRows({2});  // e
  s.DropSelectedOnRow(0);  // onto a
  // e moves before a in the item array, and the hidden D stays behind them.
  EXPECT_EQ(Names(s), (TStrArray{"e", "a", "c", "D"}));
  EXPECT_EQ(ShownNames(s), (TStrArray{"e", "a", "c"}));

  // Check boxes and selection events report the item behind the row.
  std::vector<std::string> log;
  s.OnCheckItem = [&](TVirtualListView*, TVirtualListViewListItem row, bool checked, int32_t index, int32_t id) {
    log.push_back("check " + std::to_string(row) + " " + std::to_string(checked) + " " + std::to_string(index) + " " +
                  std::to_string(id));
  };
  s.OnSelectVirtualListItem = [&](TVirtualListView*, TVirtualListViewListItem row, bool selected, int32_t index,
                                  int32_t id) {
    log.push_back("select " + std::to_string(row) + " " + std::to_string(selected) + " " + std::to_string(index) + " " +
                  std::to_string(id));
  };
  s.ItemCheckedProc(2, true);
  s.SelectItemProc(1, true);
  s.SelectItemProc(7, true);  // no such row: no event
  EXPECT_TRUE(s.VirtualItems[2].Checked);
  // Row 2 maps to item index 2 (c, ID 3), and row 1 to item index 1 (a, ID 1).
  EXPECT_EQ(log, (std::vector<std::string>{"check 2 1 2 3", "select 1 1 1 1"}));

  // Adding while the filter is on keeps the rows pointing at passing items.
  s.AddItem(9, {"top", "fruity"}, {}, true);
  EXPECT_EQ(ShownNames(s), (TStrArray{"top", "e", "a", "c"}));
}

// --- Drag re-ordering -------------------------------------------------------------------

TEST(ListViewDrag, BlocksLandAfterTargetsBelowAndBeforeTargetsAbove) {
  struct Case {
    TIntArray selected;
    int32_t target;
    TStrArray result;
  };
  // Dropping A from row 0 onto K below lands after K. Dropping D onto B above lands before B. A
  // target of -1 or past the end moves the block to the end. An empty selection changes nothing.
  const Case cases[] = {
      {{0}, 2, {"B", "K", "A", "D"}},
      {{3}, 1, {"A", "D", "B", "K"}},
      {{0, 1}, -1, {"K", "D", "A", "B"}},
      {{1}, 99, {"A", "K", "D", "B"}},
      {{0, 2}, 3, {"B", "D", "A", "K"}},
      {{}, 1, {"A", "B", "K", "D"}},
      // Onto a selected row at the end: the block stays inside the array.
      {{2, 3}, 3, {"A", "B", "K", "D"}},
      {{1, 2, 3}, 3, {"A", "B", "K", "D"}},
  };
  for (const auto& c : cases) {
    TVirtualListViewStore s;
    DefineColumns(s);
    AddNamed(s, {"A", "B", "K", "D"});
    std::vector<std::string> log;
    s.OnRearrangingDone = [&](TVirtualListView*) { log.push_back("rearranged"); };
    s.OnChange = [&](TVirtualListView*) { log.push_back("change"); };
    s.SetSelectedRows(c.selected);
    s.DropSelectedOnRow(c.target);
    EXPECT_EQ(Names(s), c.result);
    EXPECT_TRUE(s.GetSelectedRows().empty());
    // Every case raises both events once, even when nothing moves.
    EXPECT_EQ(log, (std::vector<std::string>{"rearranged", "change"}));
  }
  TVirtualListViewStore off;
  DefineColumns(off);
  AddNamed(off, {"A", "B"});
  // With rearranging off, a drop leaves the order unchanged.
  off.SetAllowItemRearranging(false);
  off.SetSelectedRows({0});
  off.DropSelectedOnRow(1);
  EXPECT_EQ(Names(off), (TStrArray{"A", "B"}));
}

// --- Content transfer and exports ----------------------------------------------------------

TEST(ListViewContent, SavedCellsLoadBack) {
  TVirtualListViewStore s;
  s.AddColumn(vlvColCustomStr, 0, "S0", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 1, "S1", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomInt, 0, "I0", 10, 0, taLeftJustify, vlvEditNone, vlvFormatFileSize, {});
  s.AddItem(7, 2, {"x", "y"}, {42});
  s.VirtualItems[0].Checked = true;
  s.AddItem64(8, {3000000000}, {"big", ""});
  // Each row holds ID, extra value, checked as "1" or "0", the strings, then the raw integers. The
  // file-size format is not applied.
  const TStrArray2D saved = s.GetContentAsStrArray(true, true, false);
  EXPECT_EQ(saved, (TStrArray2D{{"7", "2", "1", "x", "y", "42"}, {"8", "0", "0", "big", "", "3000000000"}}));
  // This form gives a caption row followed by the cells only.
  EXPECT_EQ(s.GetContentAsStrArray(false, false, true),
            (TStrArray2D{{"S0", "S1", "I0"}, {"x", "y", "42"}, {"big", "", "3000000000"}}));

  TVirtualListViewStore t;
  t.AddColumn(vlvColCustomStr, 0, "S0", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  t.AddColumn(vlvColCustomStr, 1, "S1", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  t.AddColumn(vlvColCustomInt, 0, "I0", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  int events = 0;
  t.OnChange = [&](TVirtualListView*) { ++events; };
  t.OnAddingDone = [&](TVirtualListView*, const TIntArray&) { ++events; };
  t.SetContentFromStrArray(saved, true, true, true);
  ASSERT_EQ(t.GetItemCount(), 2);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.VirtualItems[0].ID, 7);
  EXPECT_EQ(t.VirtualItems[0].ExtraValue, 2);
  EXPECT_TRUE(t.VirtualItems[0].Checked);
  // Only two string cells are defined, so only two values load.
  EXPECT_EQ(t.VirtualItems[0].StrValues, (TStrArray{"x", "y"}));
  // 64-bit cells load as 64 bits.
  EXPECT_EQ(t.VirtualItems[1].IntValues[0], 3000000000);
  EXPECT_EQ(t.GetContentAsStrArray(true, true, false), saved);
  // Appending; short rows skipped; only "1" is checked; bad numbers load as 0.
  t.SetContentFromStrArray({{"x", "", "true", "a", "b", "1"},
                            {"1", "2", "01", "c", "d", "zz"},
                            {"3", "4", "1", "short"},
                            {"5", "6", "1", "e", "f", "-9223372036854775808"}},
                           true, true, false);
  // Two loaded and three appended make five. The four-field row is the one skipped.
  ASSERT_EQ(t.GetItemCount(), 5);
  // "x" is not a number, so the ID loads as 0, and "true" is not "1", so the item stays unchecked.
  EXPECT_EQ(t.VirtualItems[2].ID, 0);
  EXPECT_FALSE(t.VirtualItems[2].Checked);
  EXPECT_FALSE(t.VirtualItems[3].Checked);
  // "01" leaves the item unchecked, and "zz" loads as 0.
  EXPECT_EQ(t.VirtualItems[3].IntValues[0], 0);
  EXPECT_TRUE(t.VirtualItems[4].Checked);
  EXPECT_EQ(t.VirtualItems[4].IntValues[0], INT64_MIN);
  EXPECT_EQ(events, 0);
}

TEST(ListViewContent, CaptionsBeyondTheCellsAreIgnored) {
  TVirtualListViewStore s;
  s.AddColumn(vlvColCustomStr, 0, "A", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 0, "B", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 0, "C", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddItem(1, {"v"}, {});
  // Three list columns over one cell: one caption has a place (the last definition's).
  EXPECT_EQ(s.GetContentAsStrArray(false, true, true), (TStrArray2D{{"", "C"}, {"0", "v"}}));
}

class ListViewExport : public ::testing::Test {
 protected:
  void SetUp() override {
    s.AddColumn(vlvColCustomStr, 0, "Name", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
    s.AddColumn(vlvColCustomInt, 0, "Size", 10, 0, taRightJustify, vlvEditNone, vlvFormatBytesToBestUnit, {});
    s.AddColumn(vlvColCustomStr, 1, "Kind", 10, 0, taCenter, vlvEditNone, vlvFormatShowOption, {"t=Text", "p=Picture"});
    s.AddColumn(vlvColCustomStrDynamic, 2, "Dyn", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
    s.OnFetchDynamicStrColumnContent = [](TVirtualListView*, int32_t, int32_t, int32_t&, std::string& c) {
      c = "shown";
    };
    // Item "total" has kind "x", which is in no option, and no export shows the stored "dyn".
    s.AddItem(1, {"a;b", "t", "dyn"}, {1500});
    s.AddItem(2, {"say \"hi\"", "p", ""}, {12});
    s.AddItem(3, {"total", "x", ""}, {1512});
  }
  TVirtualListViewStore s;
};

TEST_F(ListViewExport, TabSeparated) {
  // The header is included and the values stay raw: ints unformatted, option keys such as "t". A
  // field with quotes is wrapped and its quotes doubled. The dynamic column exports empty.
  EXPECT_EQ(s.ExportAsTSV(true, false),
            "Name\tSize\tKind\tDyn\n"
            "a;b\t1500\tt\t\n"
            "\"say \"\"hi\"\"\"\t12\tp\t\n"
            "total\t1512\tx\t");
  // Formatted sizes use 1500/1024, giving "1.465 KB", and 12 gives "12 Byte". The Kind column
  // still exports its keys.
  EXPECT_EQ(s.ExportAsTSV(false, true),
            "a;b\t1.465 KB\tt\t\n"
            "\"say \"\"hi\"\"\"\t12 Byte\tp\t\n"
            "total\t1.477 KB\tx\t");
}

TEST_F(ListViewExport, CsvSeparatorFollowsTheNumberFormat) {
  // A "." decimal separator gives a "," separator, and "a;b" then needs no quotes.
  EXPECT_EQ(s.ExportAsCSV(false, false, NumberFormat{".", ","}),
            "a;b,1500,t,\n"
            "\"say \"\"hi\"\"\",12,p,\n"
            "total,1512,x,");
  // The call below takes the ",", "." number format from Display.Number. This gives ";" as the
  // separator, quotes "a;b", and writes "1,465 KB".
  s.Display.Number = NumberFormat{",", "."};
  EXPECT_EQ(s.ExportAsCSV(true, true),
            "Name;Size;Kind;Dyn\n"
            "\"a;b\";1,465 KB;t;\n"
            "\"say \"\"hi\"\"\";12 Byte;p;\n"
            "total;1,477 KB;x;");
}

TEST_F(ListViewExport, PlainTextTableWithDividers) {
  // The fixed bottom row is set off by a divider. Columns are padded to their widest text and
  // joined by two spaces: widths 8, 8, 4 and 3 plus three gaps make the 29 "=" signs. Size is
  // right-aligned and Kind centred.
  s.FixedRowsBottom = 1;
  EXPECT_EQ(s.ExportAsTXT(true, true),
            "Name          Size  Kind  Dyn\n"
            "=============================\n"
            "a;b       1.465 KB   t       \n"
            "say \"hi\"   12 Byte   p       \n"
            "=============================\n"
            "total     1.477 KB   x       \n");
}

}  // namespace

namespace {

// Lowercase hex of each byte, with "-" for an empty cell, matching what the Python script prints
// for each field.
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}

// Python's csv module reads the export back into the same cells.
TEST(ToolCheckListViewExport, PythonCsvReadsTheCells) {
  TVirtualListViewStore s;
  s.AddColumn(vlvColCustomStr, 0, "Name", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomStr, 1, "Text", 10, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  s.AddColumn(vlvColCustomInt, 0, "Size", 10, 0, taRightJustify, vlvEditNone, vlvFormatBytesToBestUnit, {});
  s.AddItem(1, {"plain", "a,b;c"}, {1500});
  s.AddItem(2, {"quote \"x\"", "two\nlines"}, {12});
  s.AddItem(3, {"", "Grüße ✓"}, {-1});
  for (const NumberFormat& format : {NumberFormat{".", ","}, NumberFormat{",", "."}}) {
    s.Display.Number = format;
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.file("t.csv"), s.ExportAsCSV(true, true, format));
    // The delimiter must match the one the export picked: ";" when the decimal separator is ",".
    const std::string delimiter = format.DecimalSeparator == "," ? ";" : ",";
    const std::string script =
        "import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "  for row in csv.reader(f, delimiter=sys.argv[2]):\n"
        "    print(' '.join(c.encode().hex() or '-' for c in row))\n";
    testsupport::WriteFileBytes(dir.file("read.py"), script);
    const auto result =
        testsupport::RunCommand(testsupport::Python3() + " " + testsupport::ShellQuote(dir.file("read.py")) + " " +
                                testsupport::ShellQuote(dir.file("t.csv")) + " " + testsupport::ShellQuote(delimiter));
    ASSERT_EQ(result.exitCode, 0);
    std::string expected;
    // The expected cells include the caption row and the formatted values, with the embedded
    // newline, quotes and non-ASCII text.
    for (const TStrArray& row : s.GetContentVisible(true, true)) {
      for (size_t i = 0; i < row.size(); ++i) expected += (i ? " " : "") + Hex(row[i]);
      expected += "\n";
    }
    EXPECT_EQ(result.out, expected) << "decimal separator " << format.DecimalSeparator;
  }
}

}  // namespace

namespace {

// Random sequences of every row operation keep the rows, the filter's map and
// the selection inside the item array.
TEST(ListViewStoreRandom, RowsStayConsistent) {
  std::mt19937 rng(2101);
  TVirtualListViewStore s;
  DefineColumns(s);
  // The invariants below confirm that rows under this filter show only items whose kind is "k1".
  TVirtualListViewFilterRec f;
  f.ColumnType = vlvColCustomStr;
  f.ValueIndex = 1;
  f.FilterText = "k1";
  s.AddFilter(f);
  // Checks that every asked index is in range. It keeps about a third of the items and sometimes
  // applies its answer to all remaining ones.
  s.OnDeleteItem = [&](TVirtualListView*, TVirtualListViewListItem, int32_t index, int32_t, bool& del, bool& all) {
    ASSERT_LT(index, s.GetItemCount());
    del = rng() % 3 != 0;
    all = rng() % 5 == 0;
  };
  for (int step = 0; step < 3000; ++step) {
    const int32_t rows = s.RowCount();
    TIntArray selection;
    for (int32_t r = 0; r < rows; ++r) {
      if (rng() % 4 == 0) selection.push_back(r);
    }
    s.SetSelectedRows(selection);
    // Adds take 3 of the 12 outcomes, so the store keeps growing against the removals.
    switch (rng() % 12) {
      case 0:
      case 1:
      case 2:
        s.AddItem(step, {"n" + std::to_string(rng() % 50), "k" + std::to_string(rng() % 3)},
                  {static_cast<int32_t>(rng() % 7)}, rng() % 2 == 0);
        break;
      case 3: s.RemoveSelected(); break;
      case 4: s.RemoveNotSelected(); break;
      case 5: s.SortInternal(rng() % 2 ? vlvColCustomStr : vlvColCustomInt, 0, rng() % 2 == 0); break;
      case 6: s.SetFilterOn(!s.FilterOn()); break;
      // Targets run from -1 to one past the last row.
      case 7: s.DropSelectedOnRow(static_cast<int32_t>(rng() % (rows + 2)) - 1); break;
      case 8: s.SetItemLimit(static_cast<int32_t>(rng() % 40)); break;
      // FixedRowsBottom runs from -1 to 4, including negative values.
      case 9: s.FixedRowsBottom = static_cast<int32_t>(rng() % 6) - 1; break;
      case 10: s.ColClick(static_cast<int32_t>(rng() % 5)); break;
      // Saving and loading back, with the last argument true three times in four.
      case 11: s.SetContentFromStrArray(s.GetContentAsStrArray(true, true, false), true, true, rng() % 4 != 0); break;
    }
    const int32_t count = s.GetItemCount();
    if (s.FilterOn()) {
      // While filtering, the index map must be strictly increasing and in range, and it must hold
      // only passing items.
      ASSERT_EQ(s.RowCount(), static_cast<int32_t>(s.IndexMap().size()));
      for (size_t i = 0; i < s.IndexMap().size(); ++i) {
        ASSERT_LT(s.IndexMap()[i], count);
        if (i > 0) {
          ASSERT_LT(s.IndexMap()[i - 1], s.IndexMap()[i]);
        }
        ASSERT_EQ(s.VirtualItems[s.IndexMap()[i]].StrValues[1], "k1");
      }
    } else {
      ASSERT_EQ(s.RowCount(), count);
    }
    for (int32_t r : s.GetSelectedRows()) ASSERT_LT(r, s.RowCount());
    // Each row's display text equals its item's stored name, because cell 0 is a plain string
    // column with the default format.
    for (int32_t r = 0; r < s.RowCount(); ++r) {
      ASSERT_EQ(s.GetCellDisplayText(s.GetItemIndexForListItem(r), 0),
                s.VirtualItems[s.GetItemIndexForListItem(r)].StrValues[0]);
    }
  }
}

}  // namespace
