/*
 * Keeps an ID-carrying element list and a combo box's lines in step: element i of FItems is always
 * line i. TIDComboBox is itself an editable combo box. TIDComboBoxWithEdit pairs a plain combo box
 * with a hidden line field, and elements flagged HasCustomValue append that field's text to their
 * StrId. Each keeps the selected IntId and StrId in FSelectedIntId and FSelectedStrId. Changes
 * made by code run with signals blocked and fire no handlers. Only a user pick, a typed custom
 * value or the loss of the selected element reaches Change or ProcChange, which refresh the cached
 * ids and call OnSelectionChange and OnChange.
 */
#include "controls/id_combo_box.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/line_field.h"
#include "controls/sort_by_key.h"
#include "foundation/letter_case.h"
#include "foundation/letters.h"
#include "foundation/qt/qt_strings.h"

// The key is the caption upper-cased and then passed through DiacriticsToLetters, so captions
// differing only in letter case compare equal when sorting.
std::string IDComboBoxSortKey(const std::string& caption) { return DiacriticsToLetters(UTF8UpperCase(caption)); }

namespace {

// Drop-down height, in lines, shared by both combo boxes and by nothing else here.
constexpr int kDropDownCount = 16;

// Takes each line's shown caption as the key, sorts elements and lines alike.
template <typename TItem>
void SortElements(std::vector<TItem>& items, QComboBox* list) {
  // Fewer than two elements need no sorting, and a list whose line count differs from the element
  // count cannot be matched line by line, so both cases leave everything as it is.
  if (items.size() < 2 || static_cast<size_t>(list->count()) != items.size()) return;
  std::vector<std::string> keys;
  for (size_t i = 0; i < items.size(); ++i) {
    // The caption is taken from the line as shown rather than from FixedString, so elements whose
    // text was set another way sort by what the user sees.
    items[i].SortText = FromQString(list->itemText(static_cast<int>(i)));
    keys.push_back(IDComboBoxSortKey(items[i].SortText));
  }
  // Only the elements are reordered; the lines keep their old text until the loop below writes
  // each sorted SortText back to its new row.
  SortByKeyHoare(items, keys);
  QSignalBlocker blocker(list);
  // Signals stay blocked while texts are rewritten, so sorting never looks like a user change.
  for (size_t i = 0; i < items.size(); ++i) list->setItemText(static_cast<int>(i), ToQString(items[i].SortText));
}

}  // namespace

// --- TIDComboBox -------------------------------------------------------------

TIDComboBox::TIDComboBox(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(kDropDownCount);
  setEditable(true);
  connect(this, &QComboBox::activated, this, [this] { Change(); });
}

// Shared by both AddElement overloads: it stores the element, appends an empty line and returns
// the new index, which equals the combo row because both grow together.
int32_t TIDComboBox::AddElementInternal(int32_t sprId, const std::string& fixedString, const std::string& strId,
                                        int32_t intId) {
  FItems.push_back({sprId, strId, intId, fixedString, ""});
  QSignalBlocker blocker(this);
  addItem(QString());
  // Qt selects the first line added to an empty list; an added element is
  // never selected by itself.
  if (count() == 1) setCurrentIndex(-1);
  return static_cast<int32_t>(FItems.size()) - 1;
}

// With a caption, the line text is set at once; the sprId overload below leaves the line empty
// with sprId -1 replaced by the given one.
int32_t TIDComboBox::AddElement(const std::string& caption, const std::string& strId, int32_t intId) {
  int32_t index = AddElementInternal(-1, caption, strId, intId);
  QSignalBlocker blocker(this);
  setItemText(index, ToQString(caption));
  return index;
}

int32_t TIDComboBox::AddElement(int32_t sprId, const std::string& strId, int32_t intId) {
  return AddElementInternal(sprId, "", strId, intId);
}

// Walks from the end so that erasing an element never shifts an index not yet visited, and removes
// every element matching both ids. The call is placed before "|| deleted" so it always runs, even
// after an earlier match.
bool TIDComboBox::DeleteElement(const std::string& strId, int32_t intId) {
  bool deleted = false;
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    if (FItems[static_cast<size_t>(i)].StrId == strId && FItems[static_cast<size_t>(i)].IntId == intId) {
      deleted = DeleteElementInternal(i) || deleted;
    }
  }
  return deleted;
}

// Out-of-range indices return false with nothing changed.
bool TIDComboBox::DeleteElementInternal(int32_t index) {
  if (index < 0 || index >= GetCount()) return false;
  bool wasSelected = index == currentIndex();
  FItems.erase(FItems.begin() + index);
  {
    QSignalBlocker blocker(this);
    removeItem(index);
  }
  // Only losing the selected element moves the selection (and tells the
  // owner); any other element goes without touching it.
  if (wasSelected && !FItems.empty()) {
    // The selection stays at the same row, or the new last row when the last was removed. For
    // example, with 3 elements and index 2 selected, next = min(2, 1) = 1.
    int32_t next = std::min(index, GetCount() - 1);
    {
      QSignalBlocker blocker(this);
      setCurrentIndex(next);
    }
    // Change runs unblocked so the owner learns the new selected ids through its handlers.
    Change();
  }
  return true;
}

// Must be paired with EndUpdate, which re-enables painting and requests one repaint.
void TIDComboBox::BeginUpdate() { setUpdatesEnabled(false); }

void TIDComboBox::EndUpdate() {
  setUpdatesEnabled(true);
  update();
}

// The cached ids are reset so that a later SetSelected call with any real id is not skipped by its
// equality check.
void TIDComboBox::ClearElements() {
  FItems.clear();
  QSignalBlocker blocker(this);
  clear();
  FSelectedIntId = -1;
  FSelectedStrId = NulMarker();
}

int32_t TIDComboBox::SelectFirstElement() {
  if (FItems.empty()) return -1;
  SetSelectedIntId(FItems[0].IntId);
  return FItems[0].IntId;
}

// Picks the first element with that IntId. An unknown id leaves both the line and the cache
// unchanged, and no handler fires because signals are blocked.
void TIDComboBox::SetSelectedIntId(int32_t value) {
  if (value == FSelectedIntId) return;
  int32_t index = GetIndexOfIntId(value);
  if (index < 0) return;
  QSignalBlocker blocker(this);
  setCurrentIndex(index);
  FSelectedIntId = value;
  FSelectedStrId = FItems[static_cast<size_t>(index)].StrId;
}

// As for SetSelectedIntId, but by StrId. The IntId is taken from the matched element, so the two
// cached ids always describe one element.
void TIDComboBox::SetSelectedStrId(const std::string& value) {
  if (value == FSelectedStrId) return;
  int32_t index = GetIndexOfStrId(value);
  if (index < 0) return;
  QSignalBlocker blocker(this);
  setCurrentIndex(index);
  FSelectedStrId = value;
  FSelectedIntId = FItems[static_cast<size_t>(index)].IntId;
}

// After sorting, the selected element may sit on another row. It is found again by both cached
// ids, since either alone need not be unique.
void TIDComboBox::Sort() {
  SortElements(FItems, this);
  int32_t index = GetIndexOfIntIdAndStrId(FSelectedIntId, FSelectedStrId);
  if (index >= 0) {
    QSignalBlocker blocker(this);
    setCurrentIndex(index);
  }
}

// Turning sorting on reorders at once; turning it off leaves the present order.
void TIDComboBox::SetSorted(bool value) {
  if (value) Sort();
  FSorted = value;
}

int32_t TIDComboBox::GetIndexOfIntId(int32_t intId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].IntId == intId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TIDComboBox::GetIndexOfStrId(const std::string& strId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].StrId == strId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TIDComboBox::GetIndexOfIntIdAndStrId(int32_t intId, const std::string& strId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].IntId == intId && FItems[i].StrId == strId) return static_cast<int32_t>(i);
  }
  return -1;
}

// Each indexed getter returns -1 (or an empty string) for an index outside 0..GetCount()-1 instead
// of failing.
int32_t TIDComboBox::GetSprId(int32_t index) const {
  return index >= 0 && index < GetCount() ? FItems[static_cast<size_t>(index)].SprId : -1;
}

int32_t TIDComboBox::GetIntId(int32_t index) const {
  return index >= 0 && index < GetCount() ? FItems[static_cast<size_t>(index)].IntId : -1;
}

std::string TIDComboBox::GetFixedString(int32_t index) const {
  return index >= 0 && index < GetCount() ? FItems[static_cast<size_t>(index)].FixedString : std::string();
}

void TIDComboBox::SetFixedString(int32_t index, const std::string& text) {
  if (index < 0 || index >= GetCount()) return;
  FItems[static_cast<size_t>(index)].FixedString = text;
  QSignalBlocker blocker(this);
  setItemText(index, ToQString(text));
  // In an editable combo box the edit text is separate from the line text, so a renamed selected
  // element must also update what the field shows. The match is by IntId only.
  if (FItems[static_cast<size_t>(index)].IntId == FSelectedIntId && isEditable()) setEditText(ToQString(text));
}

// Reached from a user pick (the activated signal) and from DeleteElementInternal. An index of -1
// or beyond the elements does nothing.
void TIDComboBox::Change() {
  int32_t index = currentIndex();
  if (index < 0 || index >= GetCount()) return;
  const TIDComboBoxItem& item = FItems[static_cast<size_t>(index)];
  FSelectedIntId = item.IntId;
  FSelectedStrId = item.StrId;
  // Copies: a handler may change the elements.
  std::string strId = item.StrId;
  int32_t intId = item.IntId;
  if (OnSelectionChange) OnSelectionChange(this, strId, intId);
  if (OnChange) OnChange(this);
}

// --- TIDComboBoxWithEdit -----------------------------------------------------

TIDComboBoxWithEdit::TIDComboBoxWithEdit(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The list owns the elements' lines; the line field below it is shown only while an element with
  // HasCustomValue is selected.
  FList = new QComboBox(this);
  FList->setMaxVisibleItems(kDropDownCount);
  FEdit = new QLineEdit(this);
  // Lifts the field's length limit so long custom values are not cut.
  LiftLineFieldLimit(FEdit);
  FEdit->hide();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(FControlSpacing);
  column->addWidget(FList);
  column->addWidget(FEdit);
  column->addStretch(1);
  // Focus given to this widget goes to the list, because the widget itself takes none.
  setFocusProxy(FList);
  connect(FList, &QComboBox::activated, this, [this] { ProcChange(FList); });
  connect(FEdit, &QLineEdit::textChanged, this, [this] { ProcChange(FEdit); });
  // Starts 100 pixels wide and as tall as the layout wants.
  resize(100, sizeHint().height());
}

int32_t TIDComboBoxWithEdit::AddElement(const std::string& caption, const std::string& strId, int32_t intId,
                                        bool hasCustomValue) {
  // The caption is stored as FixedString. CustomValue starts empty, so such an element shows an
  // empty field until a value is typed or loaded.
  FItems.push_back({-1, strId, intId, caption, "", hasCustomValue, ""});
  QSignalBlocker blocker(FList);
  FList->addItem(ToQString(caption));
  if (FList->count() == 1) FList->setCurrentIndex(-1);
  return static_cast<int32_t>(FItems.size()) - 1;
}

void TIDComboBoxWithEdit::BeginUpdate() { FList->setUpdatesEnabled(false); }

void TIDComboBoxWithEdit::EndUpdate() {
  FList->setUpdatesEnabled(true);
  update();
}

void TIDComboBoxWithEdit::ClearElements() {
  FItems.clear();
  QSignalBlocker blocker(FList);
  FList->clear();
  FSelectedIntId = -1;
  FSelectedStrId = NulMarker();
}

int32_t TIDComboBoxWithEdit::SelectFirstElement() {
  if (FItems.empty()) return -1;
  SetSelectedIntId(FItems[0].IntId);
  return FItems[0].IntId;
}

void TIDComboBoxWithEdit::SetSelectedIntId(int32_t value) {
  if (value == FSelectedIntId) return;
  int32_t index = GetIndexOfIntId(value);
  if (index < 0) return;
  QSignalBlocker blocker(FList);
  FList->setCurrentIndex(index);
  FSelectedIntId = value;
  FSelectedStrId = FItems[static_cast<size_t>(index)].StrId;
}

void TIDComboBoxWithEdit::SetEditTextQuietly(const std::string& text) {
  QSignalBlocker blocker(FEdit);
  SetLineFieldValue(FEdit, text);
}

// Unless CaseSensitiveStrIds is set, the StrId is matched regardless of letter case, and elements
// with HasCustomValue match by prefix (see StrIdMatches). The rest of the id becomes that
// element's custom value.
void TIDComboBoxWithEdit::SetSelectedStrId(const std::string& value) {
  if (value == FSelectedStrId) return;
  int32_t index = GetIndexOfStrId(value);
  if (index < 0) return;
  TIDComboBoxWithEditItem& item = FItems[static_cast<size_t>(index)];
  {
    QSignalBlocker blocker(FList);
    FList->setCurrentIndex(index);
  }
  FSelectedIntId = item.IntId;
  FSelectedStrId = value;
  FEdit->setVisible(item.HasCustomValue);
  if (item.HasCustomValue) {
    // The id matched by its prefix, in any letter case.
    std::string custom = value;
    std::string lowerValue = UTF8LowerCase(value);
    std::string lowerPrefix = UTF8LowerCase(item.StrId);
    // The lowercased value is searched only when lowercasing kept both byte lengths, because only
    // then do byte offsets found in the lowercased text fit the original. For example,
    // "Font:Arial" with prefix "font:" becomes "font:arial", the match is found at 0 and 5 bytes
    // are erased, leaving "Arial".
    if (lowerValue.size() == value.size() && lowerPrefix.size() == item.StrId.size()) {
      size_t at = lowerValue.find(lowerPrefix);
      if (at != std::string::npos) custom.erase(at, item.StrId.size());
    } else if (value.compare(0, item.StrId.size(), item.StrId) == 0) {
      custom.erase(0, item.StrId.size());
    }
    // The loaded value is the element's value too, so that picking the entry
    // again keeps it.
    item.CustomValue = custom;
    // Quietly, so that filling the field does not come back through ProcChange as a user edit.
    SetEditTextQuietly(custom);
  }
}

void TIDComboBoxWithEdit::Sort() {
  SortElements(FItems, FList);
  int32_t index = GetIndexOfIntIdAndStrId(FSelectedIntId, FSelectedStrId);
  if (index >= 0) {
    QSignalBlocker blocker(FList);
    FList->setCurrentIndex(index);
  }
}

void TIDComboBoxWithEdit::SetSorted(bool value) {
  if (value) Sort();
  FSorted = value;
}

void TIDComboBoxWithEdit::SetControlSpacing(int32_t value) {
  // The spacing applies only while the layout is the QVBoxLayout built in the constructor.
  if (value == FControlSpacing) return;
  FControlSpacing = value;
  if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->setSpacing(value);
}

// Both sides are lowercased unless CaseSensitiveStrIds is set. Elements with HasCustomValue match
// any string beginning with their StrId; the others match only their StrId exactly. For example,
// StrId "font:" with a custom value matches "font:Arial", but without one it matches only "font:".
bool TIDComboBoxWithEdit::StrIdMatches(const TIDComboBoxWithEditItem& item, const std::string& strId) const {
  std::string id = CaseSensitiveStrIds ? item.StrId : UTF8LowerCase(item.StrId);
  std::string s = CaseSensitiveStrIds ? strId : UTF8LowerCase(strId);
  if (item.HasCustomValue) return s.compare(0, id.size(), id) == 0;
  return s == id;
}

int32_t TIDComboBoxWithEdit::GetIndexOfIntId(int32_t intId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].IntId == intId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TIDComboBoxWithEdit::GetIndexOfStrId(const std::string& strId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (StrIdMatches(FItems[i], strId)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TIDComboBoxWithEdit::GetIndexOfIntIdAndStrId(int32_t intId, const std::string& strId) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].IntId == intId && StrIdMatches(FItems[i], strId)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Called for a pick in the list and for each text change in the field. A typed text is stored in
// the element; a pick instead restores that element's stored text into the field. Each element
// therefore keeps its own custom value across switches, and the selected StrId is StrId +
// CustomValue. Only OnChange fires here, not OnSelectionChange.
void TIDComboBoxWithEdit::ProcChange(QObject* sender) {
  int32_t index = FList->currentIndex();
  if (index < 0 || index >= GetCount()) return;
  TIDComboBoxWithEditItem& item = FItems[static_cast<size_t>(index)];
  FSelectedIntId = item.IntId;
  if (item.HasCustomValue) {
    if (sender == FEdit) {
      item.CustomValue = LineFieldValue(FEdit);
    } else {
      SetEditTextQuietly(item.CustomValue);
    }
    FSelectedStrId = item.StrId + item.CustomValue;
  } else {
    FSelectedStrId = item.StrId;
  }
  FEdit->setVisible(item.HasCustomValue);
  if (OnChange) OnChange(this);
}
