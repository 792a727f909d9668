/*
 * Keeps action lists as rows of a virtual list view, each row holding five text cells with its
 * definition index as the item's extra value. Text becomes rows by reading actions one at a time
 * and moving each straight into its row, and rows become text again by building each row's line;
 * both directions catch std::bad_alloc and leave the target as it was. The row operations
 * (swapping parameters, adding or removing option letters) go through ConsideredItems, so they act
 * on the selected rows, or on all rows when none is selected. Column definitions, captions and the
 * in-place edit rule tie the cells to the list's definitions.
 */
#include "settingspanels/qt/action_list_list_view.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "controls/list_view.h"
#include "foundation/available_memory.h"
#include "foundation/letter_case.h"
#include "foundation/str_split.h"
#include "foundation/str_transform.h"
#include "settingspanels/qt/action_list_platform.h"
#include "text/text_store.h"

namespace {

// Text-store indexes handed to SprLocalText by the out-of-memory message functions further down.
constexpr int32_t kChangeDoesNotFitText = 134;
constexpr int32_t kCopyDoesNotFitText = 139;
constexpr int32_t kSavedDoesNotFitText = 140;
constexpr int32_t kViewDoesNotFitText = 141;
constexpr int32_t kPasteDoesNotFitText = 142;

// Reads past the row's end, including a negative cell that casts to a huge size_t, give a static
// empty string instead of going out of range. For example, cell 4 of a row holding three strings
// reads as "".
const std::string& Cell(const TVirtualListViewItem& item, int32_t cell) {
  static const std::string empty;
  return static_cast<size_t>(cell) < item.StrValues.size() ? item.StrValues[static_cast<size_t>(cell)] : empty;
}

// Writes past the row's end are dropped, so a row never grows here.
void SetCell(TVirtualListViewItem& item, int32_t cell, const std::string& text) {
  if (static_cast<size_t>(cell) < item.StrValues.size()) item.StrValues[static_cast<size_t>(cell)] = text;
}

// The item indexes of the selected rows, in item order.
std::vector<size_t> SelectedItems(const TVirtualListView& view) {
  // Rows map to item indexes, and any row whose index falls outside VirtualItems is dropped.
  std::vector<size_t> items;
  for (int32_t row : view.GetSelectedRows()) {
    const int32_t index = view.GetItemIndexForListItem(row);
    if (index >= 0 && static_cast<size_t>(index) < view.VirtualItems.size())
      items.push_back(static_cast<size_t>(index));
  }
  // The sort makes every row operation run in item order, whatever order the selection comes in.
  std::sort(items.begin(), items.end());
  return items;
}

std::vector<size_t> AllItems(const TVirtualListView& view) {
  std::vector<size_t> items(view.VirtualItems.size());
  for (size_t i = 0; i < items.size(); ++i) items[i] = i;
  return items;
}

// The rows a row operation works on: the selected ones, else all.
std::vector<size_t> ConsideredItems(const TVirtualListView& view) {
  std::vector<size_t> items = SelectedItems(view);
  // With three rows and none selected, this gives {0, 1, 2}.
  return items.empty() ? AllItems(view) : items;
}

// A row whose option letters count: its action is no named option, or the
// option it names has letter options.
bool RowTakesLetters(const TBaseActionList& list, int32_t d, const TVirtualListViewItem& item) {
  // Short-circuits: the list is asked whether the named option has options only when the first
  // parameter is a named option.
  return list.Definitions[static_cast<size_t>(d)].Param1Type != alParamNamedOption ||
         list.ActionOptionHasOptions(d, Cell(item, alCellParam1));
}

}  // namespace

// Callers use this as a guard: a -1 result means the item index was out of range or its extra
// value is not a definition index, so Definitions must not be indexed with it.
int32_t ActionListRowDefinition(const TVirtualListView& view, int32_t itemIndex, const TBaseActionList& list) {
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= view.VirtualItems.size()) return -1;
  const int32_t d = view.VirtualItems[static_cast<size_t>(itemIndex)].ExtraValue;
  return list.IsDefinitionIndex(d) ? d : -1;
}

namespace {

// The cells of the row of an action. The parts move out of the action, whose
// list is cleared afterwards: a long parameter is copied once, into the row,
// not twice.
void MoveActionToCells(const TBaseActionList& list, TActionListActionRecord& a, TStrArray& cells) {
  cells.clear();
  // The push order must match TActionListCell: action, scope, parameter 1, parameter 2, options.
  // Cells is cleared and reused, so its capacity carries over from one action to the next.
  cells.push_back(list.Definitions[static_cast<size_t>(a.DefinitionIndex)].Name);
  // When the definition has a display scope, the shown text replaces the scope that was read,
  // which stays in the action record unmoved.
  cells.push_back(ActionListHasDisplayScope(list, a.DefinitionIndex)
                      ? ActionListScopeDisplayText(list, a.DefinitionIndex)
                      : std::move(a.Scope));
  cells.push_back(std::move(a.Param1));
  cells.push_back(std::move(a.Param2));
  cells.push_back(std::move(a.OptionsText));
}

}  // namespace

bool AddActionListToListView(TVirtualListView& view, TBaseActionList& list, const std::string& text, bool clearFirst) {
  view.BeginUpdate();
  // Ids start at 1 after clearing; otherwise they continue from the view's next free id.
  int32_t firstID = 1;
  if (clearFirst)
    view.RemoveAllWithoutDeletionDoneNotification();
  else
    firstID = view.GetNextFreeID(1);
  // The count before adding lets a failed add truncate back to exactly the rows that were already
  // there.
  const size_t before = view.VirtualItems.size();
  bool fits = true;
  try {
    // The rows may not take the room the window needs to paint them.
    const TMemoryReserve reserve;
    if (list.GetActionDefinitionIndexOfComment() >= 0) {
      // Then every line that is not empty becomes a row: the rows are made
      // room for once, where growing them by doubling would hold up to three
      // times their fixed part for a moment.
      size_t lines = 0;
      // Only non-empty lines are counted, as those are the ones that can become rows.
      ForEachLineAtCRLF_CR_LF_LineBreaks(text, [&lines](std::string_view line) { lines += line.empty() ? 0 : 1; });
      view.VirtualItems.reserve(before + lines);
    }
    TStrArray cells;
    int32_t id = firstID;
    // Each action becomes its row as soon as it is read: the list is held
    // once, in the rows, and never also as a whole array of action records.
    list.ReadActions(text, false, [&](TActionListActionRecord& a) {
      // Actions without a valid definition get no row.
      if (!list.IsDefinitionIndex(a.DefinitionIndex)) return;
      MoveActionToCells(list, a, cells);
      // The definition index is stored as the item's extra value, which ActionListRowDefinition
      // reads back later.
      view.AddItem(id++, a.DefinitionIndex, cells, {});
    });
    // Showing the rows takes memory of its own, which the view makes sure of
    // before it shows them.
    view.EndUpdate();
  } catch (const std::bad_alloc&) {
    // Any throw inside the try, including one from EndUpdate, lands here.
    fits = false;
  }
  if (!fits) {
    // Only what the list made goes: the rows it added and the action that
    // was being read when memory ran out.
    list.ClearActions();
    view.VirtualItems.Truncate(before);
    // Closes the BeginUpdate above on the failure path too.
    view.EndUpdate();
  }
  return fits;
}

bool ActionListTextAsRows(TBaseActionList& list, const std::string& text, std::string& rows) {
  std::string out;
  bool fits = true;
  try {
    // Rows give back about the text they were read from.
    out.reserve(text.size());
    TStrArray cells;
    list.ReadActions(text, false, [&](TActionListActionRecord& a) {
      if (!list.IsDefinitionIndex(a.DefinitionIndex)) return;
      MoveActionToCells(list, a, cells);
      out += ActionListLine(list, a.DefinitionIndex, cells[alCellScope], cells[alCellParam1], cells[alCellParam2],
                            cells[alCellOptions], TActionListLineForm::Row);
      out += '\n';
    });
  } catch (const std::bad_alloc&) {
    fits = false;
  }
  // The list's actions are emptied whether or not the text fit.
  list.ClearActions();
  // Swapping only on success leaves rows untouched after a failure.
  if (fits) rows.swap(out);
  return fits;
}

// The generic message reuses the load-error text for running out of memory.
std::string ActionListDoesNotFitText() { return ActionListLoadErrorText(TActionListLoadError::OutOfMemory); }
std::string ActionListChangeDoesNotFitText() { return SprLocalText(kChangeDoesNotFitText); }
std::string ActionListCopyDoesNotFitText() { return SprLocalText(kCopyDoesNotFitText); }
std::string ActionListSavedDoesNotFitText() { return SprLocalText(kSavedDoesNotFitText); }

std::string ActionListViewDoesNotFitText() { return SprLocalText(kViewDoesNotFitText); }
std::string ActionListPasteDoesNotFitText() { return SprLocalText(kPasteDoesNotFitText); }

namespace {

// Hands the line of every row (all, or only the selected ones) with a valid
// definition to take, in row order.
template <class TTake>
void ForEachRowLine(const TVirtualListView& view, const TBaseActionList& list, bool onlySelected, TTake&& take) {
  auto lineOf = [&](size_t i) {
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    // Rows without a valid definition produce no line.
    if (d < 0) return;
    const TVirtualListViewItem& item = view.VirtualItems[i];
    take(ActionListLine(list, d, Cell(item, alCellScope), Cell(item, alCellParam1), Cell(item, alCellParam2),
                        Cell(item, alCellOptions), TActionListLineForm::Row));
  };
  if (onlySelected) {
    // SelectedItems is sorted, so selected rows come out in item order as well.
    for (size_t i : SelectedItems(view)) lineOf(i);
  } else {
    for (size_t i = 0; i < view.VirtualItems.size(); ++i) lineOf(i);
  }
}

}  // namespace

bool GetActionListFromListView(std::string& text, const TVirtualListView& view, const TBaseActionList& list,
                               bool onlySelected) {
  try {
    // Measured before it is made: the text takes its room once, and one that
    // does not fit is refused before any of it is made.
    uint64_t size = 0;
    // Each line counts its length plus one for its LF: lines of 10 and 5 characters give 17.
    ForEachRowLine(view, list, onlySelected, [&size](const std::string& line) { size += line.size() + 1; });
    // Refusing here, before anything is allocated, leaves text unchanged.
    if (!MemoryAvailableFor(size)) return false;
    std::string made;
    made.reserve(size);
    // The second pass builds the same lines as the first, so the reserved size is exact and made
    // never regrows.
    ForEachRowLine(view, list, onlySelected, [&made](const std::string& line) {
      made += line;
      made += '\n';
    });
    // Swapping hands the result over without copying it; the old text goes away with made.
    text.swap(made);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void RemoveActionListRowsFrom(TVirtualListView& view, size_t first) {
  // A start at or past the end changes nothing, so no update bracket is opened.
  if (first >= view.VirtualItems.size()) return;
  view.BeginUpdate();
  view.VirtualItems.Truncate(first);
  view.EndUpdate();
}

bool SettingsContainerActionListListViewHasSwapableItems(const TVirtualListView& view, const TBaseActionList& list) {
  for (size_t i : ConsideredItems(view)) {
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    // True as soon as any considered row's definition allows its parameters to be swapped.
    if (d >= 0 && list.Definitions[static_cast<size_t>(d)].ParamsSwapable) return true;
  }
  return false;
}

int32_t SettingsContainerActionListListViewSwapSwapableItems(TVirtualListView& view, const TBaseActionList& list) {
  int32_t changed = 0;
  for (size_t i : ConsideredItems(view)) {
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    if (d < 0 || !list.Definitions[static_cast<size_t>(d)].ParamsSwapable) continue;
    TVirtualListViewItem& item = view.VirtualItems[i];
    // A copy is needed because Cell returns a reference into the row, and the next line overwrites
    // that cell.
    const std::string p1 = Cell(item, alCellParam1);
    SetCell(item, alCellParam1, Cell(item, alCellParam2));
    SetCell(item, alCellParam2, p1);
    ++changed;
  }
  // The viewport is repainted only when at least one row changed.
  if (changed > 0) view.viewport()->update();
  return changed;
}

std::pair<TActionListOptionTypes, TActionListOptionTypes> SettingsContainerActionListListViewGetOptionInfo(
    const TVirtualListView& view, const TBaseActionList& list, bool forAdding) {
  TActionListOptionTypes addable = 0;
  std::string seen;
  for (size_t i : ConsideredItems(view)) {
    const TVirtualListViewItem& item = view.VirtualItems[i];
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    if (d < 0 || !RowTakesLetters(list, d, item)) continue;
    // Dashes are dropped so only the letters remain: "-cr" becomes "cr".
    const std::string letters = StringReplaceFast(Cell(item, alCellOptions), "-", "");
    // Letters from every counted row are joined together, then turned into an option set on
    // return.
    seen += letters;
    const TActionListOptionTypes allowed = list.Definitions[static_cast<size_t>(d)].OptionSet;
    // Without forAdding, addable is simply the union of what every counted row's definition
    // allows.
    if (!forAdding) {
      addable |= allowed;
      continue;
    }
    for (int32_t t = 0; t < alOptTypeCount; ++t) {
      const auto option = static_cast<TActionListOptionType>(t);
      if (!ActionListHasOption(allowed, option)) continue;
      const char letter = TBaseActionList::OptionToChar(option);
      // An allowed option is addable when it has no letter or this row lacks its letter: if c and
      // r are allowed and the row holds "-c", only r is added.
      if (letter == '\0' || letters.find(letter) == std::string::npos) addable |= ActionListOptionBit(option);
    }
  }
  return {addable, TBaseActionList::StrToOptions(seen)};
}

void SettingsContainerActionListListViewAddOption(TVirtualListView& view, const TBaseActionList& list,
                                                  TActionListOptionType option) {
  const char letter = TBaseActionList::OptionToChar(option);
  // An option without a letter cannot be written into the options cell, so nothing happens.
  if (letter == '\0') return;
  for (size_t i : ConsideredItems(view)) {
    TVirtualListViewItem& item = view.VirtualItems[i];
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    if (d < 0 || !ActionListHasOption(list.Definitions[static_cast<size_t>(d)].OptionSet, option) ||
        !RowTakesLetters(list, d, item))
      continue;
    const std::string options = Cell(item, alCellOptions);
    // Rows that already carry the letter are left alone, so no letter ever appears twice.
    if (options.find(letter) != std::string::npos) continue;
    // An empty cell gets its leading dash first: adding r gives "-r" from "" and "-cr" from "-c".
    SetCell(item, alCellOptions, (options.empty() ? "-" : options) + letter);
  }
  view.viewport()->update();
}

void SettingsContainerActionListListViewRemoveOption(TVirtualListView& view, const TBaseActionList& list,
                                                     TActionListOptionType option) {
  const char letter = TBaseActionList::OptionToChar(option);
  if (letter == '\0') return;
  for (size_t i : ConsideredItems(view)) {
    TVirtualListViewItem& item = view.VirtualItems[i];
    std::string options = Cell(item, alCellOptions);
    if (options.find(letter) == std::string::npos) continue;
    // Every occurrence of the letter goes. Unlike adding, removal does not consult the row's
    // definition.
    std::erase(options, letter);
    // A lone dash that is left becomes empty: removing r from "-r" gives "".
    SetCell(item, alCellOptions, options == "-" ? std::string() : options);
  }
  view.viewport()->update();
}

void RefreshActionListScopeCells(TVirtualListView& view, const TBaseActionList& list) {
  for (size_t i = 0; i < view.VirtualItems.size(); ++i) {
    const int32_t d = ActionListRowDefinition(view, static_cast<int32_t>(i), list);
    // Only rows whose definition has a display scope are rewritten; other scope cells keep their
    // text.
    if (d >= 0 && ActionListHasDisplayScope(list, d))
      SetCell(view.VirtualItems[i], alCellScope, ActionListScopeDisplayText(list, d));
  }
  view.viewport()->update();
}

void DefineActionListColumns(TVirtualListView& view, const int32_t (&widths)[alCellCount]) {
  // Fixed captions used until SetActionListColumnCaptions replaces them with localized ones.
  static const char* const captions[alCellCount] = {"Action", "Scope", "Parameter 1", "Parameter 2", "Options"};
  view.ClearDataAndDefinitions();
  for (int32_t c = 0; c < alCellCount; ++c)
    view.AddColumn(vlvColCustomStr, c, captions[c], widths[c], c, taLeftJustify,
                   c == alCellAction ? vlvEditNone : vlvEditText, vlvFormatDefault, {});
}

void SetActionListColumnCaptions(TVirtualListView& view, const std::string& scopeCaption) {
  // The one localized word for "parameter" is shared by both parameter columns, followed by " 1"
  // and " 2".
  const std::string parameter = SprText(723);
  const std::string captions[alCellCount] = {SprText(702), scopeCaption, parameter + " 1", parameter + " 2",
                                             SprText(26)};
  for (int32_t c = 0; c < alCellCount; ++c) view.SetColumnCaption(vlvColCustomStr, c, captions[c]);
  view.viewport()->update();
}

void ActionListCellChangeInit(const TVirtualListView& view, const TBaseActionList& list,
                              const TVirtualListViewCellInfo& cell, bool& showEditInput) {
  // The cell's extra value carries the row's definition index.
  const int32_t d = cell.ExtraValue;
  const auto& columns = view.ColumnInfos();
  // An invalid definition or column index returns early, leaving showEditInput as the caller set
  // it.
  if (!list.IsDefinitionIndex(d) || cell.ColumnInfoIndex < 0 ||
      static_cast<size_t>(cell.ColumnInfoIndex) >= columns.size())
    return;
  const TVirtualListViewColumnInfo& column = columns[static_cast<size_t>(cell.ColumnInfoIndex)];
  if (column.ColumnType != vlvColCustomStr) return;
  const TActionListActionDefinitionRecord& def = list.Definitions[static_cast<size_t>(d)];
  switch (column.ValueIndex) {
    case alCellScope: showEditInput = def.ScopeType != alScopeNone && def.ScopeType != alScopeComment; break;
    case alCellParam1: showEditInput = def.Param1Type != alParamNone; break;
    case alCellParam2: showEditInput = def.Param2Type != alParamNone; break;
    // The options cell is editable only when the definition allows at least one letter option.
    case alCellOptions: showEditInput = (def.OptionSet & kActionListLetterOptions) != 0; break;
    default: break;
  }
}

std::string ActionListOptionMenuText(int32_t letter) {
  static const char* const texts[kActionListLetterCount] = {"-c (case)", "-r (regex)", "-a (match all)", "",
                                                            "-i (include)"};
  // The text for the repeat option comes from the text store, lowercased; the other letters use
  // the fixed table.
  if (letter == alOptTypeRepeat) return "-w (" + UTF8LowerCase(SprText(33)) + ")";
  // Indexes outside the table give an empty text.
  return letter >= 0 && letter < kActionListLetterCount ? texts[letter] : "";
}

bool PasteActionListIntoListView(TVirtualListView& view, TBaseActionList& list) {
  // The count before pasting decides the result: a paste that failed and truncated back reports
  // that no rows came.
  const int32_t before = view.GetItemCount();
  bool fits = true;
  try {
    // The try also covers reading the clipboard text, which can throw before any rows are added.
    fits = AddActionListToListView(view, list, ActionListClipboardText(), false);
  } catch (const std::bad_alloc&) {
    fits = false;
  }
  if (!fits) ActionListMessageBox(4, ActionListPasteDoesNotFitText());
  return view.GetItemCount() != before;
}
