// The action-list control of the settings container: a selector of the saved
// lists, a panel that shows the chosen list as a table or as text, a row of
// four buttons (whose commands the localised container gives), the context
// menu all action lists share, the list files and the stored default list.
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "controls/caption_panels.h"
#include "controls/control_helpers.h"
#include "controls/id_combo_box.h"
#include "controls/list_view.h"
#include "controls/padding_button.h"
#include "controls/zoom_memo.h"
#include "filelist/core/file_finder.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/text_files.h"
#include "frame/qt/widget_tags.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_platform.h"
#include "settingspanels/qt/settings_container.h"

namespace {

// kPanelHeight is the panel's starting height, the height restored when settings are loaded with
// defaults, and, after DPI scaling, the height that SaveActionListSettings leaves unwritten.
// kPanelMinHeight is both the panel's resize floor and the lower clamp for a restored height.
// kResizeStrip is both the panel's bottom grab area and the layout's bottom margin.
constexpr int32_t kPanelHeight = 140;
constexpr int32_t kPanelMinHeight = 75;
constexpr int32_t kResizeStrip = 7;
// One width per table cell, alCellCount entries, handed to DefineActionListColumns when each table
// is built.
constexpr int32_t kColumnWidths[alCellCount] = {130, 140, 165, 165, 100};

// The shared context menu's entries.
enum : int32_t {
  // These values become the tags on the shared menu's QActions, and both menu handlers switch on
  // them; 2 to 4 are unused.
  alMenuNewAction = 1,
  alMenuRemoveSelected = 5,
  alMenuRemoveNotSelected = 6,
  alMenuRemoveAll = 7,
  alMenuShowTable = 8,
  alMenuShowText = 9,
  alMenuCopy = 10,
  alMenuPaste = 11,
  alMenuSwap = 12,
  alMenuDiscard = 13,
  // An option entry's tag minus its block start gives the TActionListOptionType it adds or
  // removes, so each block must span kActionListLetterCount values without overlapping the next.
  alMenuAddOption = 14,     // 14 to 18: c, r, a, w, i
  alMenuRemoveOption = 19,  // 19 to 23
};
// Their order; 0 stands for a divider.
constexpr int32_t kMenuOrder[] = {1,  0,  10, 11, 0, 12, 14, 15, 16, 17, 18, 19, 20,
                                  21, 22, 23, 0,  5, 6,  7,  0,  8,  9,  0,  13};

}  // namespace

// Adds the generic control record first, then the wrapper. The record's LinkIndex is the wrapper's
// position in ActionListWrappers, so wrappers must stay in insertion order for the lookups below
// to resolve.
int32_t TSettingsContainer::AddActionList(int32_t tab, const std::string& caption, int32_t captionSlot,
                                          const std::string& iniKey, const std::string& defaultValue,
                                          const std::string& folder, const std::string& extension,
                                          int32_t actionListKind) {
  const int32_t index = AddControl(tab, sckActionList, caption, captionSlot, iniKey, defaultValue);
  TSettingsContainerActionListWrapper w;
  w.ControlIndex = index;
  w.Folder = folder;
  w.Extension = extension;
  w.ActionListKind = actionListKind;
  ActionListWrappers.push_back(std::move(w));
  // size() minus one is the position of the wrapper pushed just above.
  ControlRecords[index].LinkIndex = static_cast<int32_t>(ActionListWrappers.size()) - 1;
  return index;
}

std::string TSettingsContainer::ActionListRootFolder() const {
  // An empty FActionListRootFolder falls back to ActionListBaseFolder, so a root only needs to be
  // set to override the base.
  return FActionListRootFolder.empty() ? ActionListBaseFolder() : FActionListRootFolder;
}

// Returns null unless the index is a record of kind sckActionList whose LinkIndex lies inside
// ActionListWrappers. The pointer is into a vector, so a later push_back in AddActionList can
// invalidate it.
TSettingsContainerActionListWrapper* TSettingsContainer::ActionListWrapperOfRecord(int32_t index) {
  if (!IsRecordIndex(index) || ControlRecords[index].Kind != sckActionList) return nullptr;
  const int32_t link = ControlRecords[index].LinkIndex;
  if (link < 0 || static_cast<size_t>(link) >= ActionListWrappers.size()) return nullptr;
  return &ActionListWrappers[static_cast<size_t>(link)];
}

// --- Building ------------------------------------------------------------------------------

void TSettingsContainer::BuildActionListControl(int32_t index, QWidget* parent) {
  // Controls without a wrapper get nothing built. Otherwise it builds, in order: selector,
  // resizable panel holding the table and the text memo, shared menu and button row.
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  auto* box = new TIDComboBox(parent);
  box->SetAllowEditing(false);
  box->setMaxVisibleItems(20);
  Place(parent, box, 9);
  SetControls(index, box, nullptr);
  BindChange(box, index);
  BindWheel(box);
  w->ComboBox = box;

  // The panel starts at kPanelHeight; a height read from settings is applied later, in
  // UpdateActionListControl.
  auto* panel = new TExpandablePanel(parent);
  panel->setFixedHeight(kPanelHeight);
  panel->ConstraintsMinHeight = kPanelMinHeight;
  panel->ResizeAreaBottom = kResizeStrip;
  auto* fill = new QVBoxLayout(panel);
  // The bottom margin equals ResizeAreaBottom, so the table and memo never cover the strip used to
  // drag the panel's height.
  fill->setContentsMargins(0, 0, 0, kResizeStrip);
  Place(parent, panel, 8, 0);
  w->Panel = panel;

  auto* view = new TVirtualListView(panel);
  // The tag is the record index; ProcActionListWrapperPopup reads it back with GetTag to find this
  // control's wrapper.
  SetTag(view, index);
  view->SetMultiSelect(true);
  view->SetColumnAutoSize(true);
  view->AllowDublicates = true;
  view->OnCellChangeInit = [this](TVirtualListView* sender, const TVirtualListViewCellInfo& cell, int32_t item,
                                  int32_t id, std::string& value, bool& canChange, bool& showEditInput) {
    ProcActionListWrapperListChangeInit(sender, cell, item, id, value, canChange, showEditInput);
  };
  DefineActionListColumns(*view, kColumnWidths);
  // ViewMode 0 shows the table and 1 shows the memo; exactly one of the two is visible for these
  // values.
  view->setVisible(w->ViewMode == 0);
  fill->addWidget(view);
  w->ListView = view;

  auto* memo = new TAdvancedMemo(panel);
  SetTag(memo, index);
  SetUpMemo(memo);
  memo->setVisible(w->ViewMode == 1);
  fill->addWidget(memo);
  w->Memo = memo;

  // The menu is created by the first action-list control built and then shared by all of them;
  // which control opened it is kept in FActionListPopupRecord.
  if (!ActionListPopupMenu) {
    ActionListPopupMenu = new QMenu(this);
    for (int32_t tag : kMenuOrder) {
      if (tag == 0) {
        ActionListPopupMenu->addSeparator();
        continue;
      }
      QAction* item = ActionListPopupMenu->addAction(QStringLiteral("Item%1").arg(tag));
      SetTag(item, tag);
      // The alMenuNewAction entry gets no triggered connection here, and the click handler below
      // has no case for it.
      if (tag != alMenuNewAction)
        connect(item, &QAction::triggered, this, [this, item] { ProcActionListWrapperPopupMenuItemClick(item); });
    }
  }
  // Both the table and the memo open the shared menu, and only when ProcActionListWrapperPopup
  // reports at least one visible entry.
  for (QWidget* shown : {static_cast<QWidget*>(view), static_cast<QWidget*>(memo)}) {
    shown->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(shown, &QWidget::customContextMenuRequested, this, [this, shown](const QPoint& at) {
      if (ProcActionListWrapperPopup(shown) && ActionListPopupMenu) {
        // For a QAbstractScrollArea, Qt reports the request position in viewport coordinates, so
        // mapping must start from the viewport for the menu to appear under the pointer.
        QWidget* area =
            qobject_cast<QAbstractScrollArea*>(shown) ? static_cast<QAbstractScrollArea*>(shown)->viewport() : shown;
        ActionListPopupMenu->popup(area->mapToGlobal(at));
      }
    });
  }

  // The row carries the record index as its tag, while each button's tag is its number 1 to 4.
  auto* row = new TRawPanel(parent);
  row->SetAutoSize(true);
  SetTag(row, index);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  // Pointers to the four wrapper fields let the loop fill Button1 to Button4 in order.
  QPointer<TPaddingButton>* fields[] = {&w->Button1, &w->Button2, &w->Button3, &w->Button4};
  for (int32_t number = 1; number <= 4; ++number) {
    auto* button = new TPaddingButton(QStringLiteral("Button%1").arg(number), row);
    SetTag(button, number);
    line->addWidget(button, 0, Qt::AlignTop);
    *fields[number - 1] = button;
  }
  line->addStretch(1);
  Place(parent, row, 3, 5);
  BindWheel(row);
}

// --- The selectors ----------------------------------------------------------------------------

void TSettingsContainer::LoadActionLists() {
  // Each folder is searched once, however many controls keep their lists there.
  std::set<std::string> searched;
  // One finder collects the files of every folder, and the second loop then picks out each
  // control's folder and extension from the combined results.
  TFileFinderObj finder;
  finder.SearchSubDirs = false;
  const std::string root = ActionListRootFolder();
  auto folderOf = [&root](const TSettingsContainerActionListWrapper& w) {
    std::string folder = root + w.Folder;
    // The trailing slash makes substr(folder.size()) below drop the separator too. For example,
    // root "/a/" plus Folder "lists" gives "/a/lists/", and a file "/a/lists/x.ext" gets the id
    // "x.ext".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
  };
  for (const TSettingsContainerActionListWrapper& w : ActionListWrappers) {
    const std::string folder = folderOf(w);
    // insert reports false for a folder already in the set, so a folder shared by several controls
    // is searched once.
    if (!searched.insert(folder).second) continue;
    finder.StartFolder = folder;
    finder.Execute();
  }
  for (TSettingsContainerActionListWrapper& w : ActionListWrappers) {
    if (w.ControlIndex < 0) continue;
    auto* box = qobject_cast<TIDComboBox*>(GetControlRef(w.ControlIndex));
    if (!box) continue;
    const std::string folder = folderOf(w);
    const TStrArray files = finder.GetFilesFromFolderWithFileExtension(folder, w.Extension);
    // Updating is raised during the refill and then restored to its earlier value rather than
    // cleared, so an enclosing update stays in effect.
    const bool wasUpdating = Updating;
    Updating = true;
    box->BeginUpdate();
    box->ClearElements();
    // The integer ids 2 and 3 are the ListType values that SaveActionList treats as the stored
    // default list and as a list file.
    box->AddElement("Default List", "default", 2);
    for (const std::string& path : files) {
      // The id is the file's name relative to its folder; this is also the string a record's
      // StrValue selects in UpdateActionListControl.
      const std::string id = path.substr(folder.size());
      box->AddElement(ActionListCaptionOfFile(id, w.Extension), id, 3);
    }
    box->SetSorted(true);
    box->EndUpdate();
    Updating = wasUpdating;
  }
}

// Selects the entry whose id matches the stored StrValue, copies its integer id into IntValue and
// notifies OnSetActionList. The handler may move the selection, so the ids are compared again
// afterwards. A height loaded from settings is applied once here.
void TSettingsContainer::UpdateActionListControl(int32_t index) {
  TSettingsContainerControl& r = ControlRecords[index];
  auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index));
  if (!box) return;
  box->SetSelectedStrId(r.StrValue);
  r.IntValue = box->SelectedIntId();
  // The chosen id is copied before the handler runs so that a change of selection made by the
  // handler can be detected.
  const std::string chosen = box->SelectedStrId();
  if (OnSetActionList) OnSetActionList(index, box->SelectedIntId(), chosen);
  // The user kept the shown list with changes that could not be stored.
  if (box->SelectedStrId() != chosen) {
    r.StrValue = box->SelectedStrId();
    r.IntValue = box->SelectedIntId();
  }
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (w && w->StoredHeight > 0 && w->Panel) {
    // A restored height below the floor is raised to it. For example, a stored 40 becomes 75.
    w->Panel->setFixedHeight(std::max(w->StoredHeight, kPanelMinHeight));
    // Zeroing marks the height as applied, so later updates keep the user's resizing and
    // SaveActionListSettings then reads the panel's own height.
    w->StoredHeight = 0;
  }
}

// Returns false for an index out of range, for edits that cannot be turned into text (after
// showing message 4), and for a failed file write. For a ListType other than 2 or 3, the changes
// are dropped and false is returned.
bool TSettingsContainer::SaveActionList(int32_t wrapperIndex) {
  if (wrapperIndex < 0 || static_cast<size_t>(wrapperIndex) >= ActionListWrappers.size()) return false;
  TSettingsContainerActionListWrapper& w = ActionListWrappers[static_cast<size_t>(wrapperIndex)];
  if ((w.ListType == 2 || w.ListType == 3) && !MakePendingActionListText(w)) {
    ActionListMessageBox(4, ActionListChangeDoesNotFitText());
    return false;
  }
  bool saved = false;
  if (w.ListType == 2) {
    w.DefaultListText = w.PendingText;
    saved = true;
  } else if (w.ListType == 3) {
    // A list that could not be written keeps its changes for the next try,
    // and the user learns that it was not stored.
    if (!SaveActionListFile(w.PendingText, w.ListFile)) return false;
    saved = true;
  }
  w.DropChanges();
  return saved;
}

// Turns whatever is pending, whether table rows or memo text, into PendingText, and marks it as
// text so a repeated call succeeds at once. On failure, PendingText and Pending are left
// unchanged.
bool TSettingsContainer::MakePendingActionListText(TSettingsContainerActionListWrapper& w) {
  std::string text;
  switch (w.Pending) {
    case TActionListPending::Text: return true;
    case TActionListPending::Rows:
      if (!w.ListView || !ActionListDefinitions ||
          !GetActionListFromListView(text, *w.ListView, *ActionListDefinitions, false))
        return false;
      break;
    case TActionListPending::Memo:
      if (!w.Memo || !w.Memo->TextWithinMemory(text)) return false;
      break;
  }
  // swap moves the built text in without copying it; the old PendingText ends up in the local and
  // is discarded.
  w.PendingText.swap(text);
  w.Pending = TActionListPending::Text;
  return true;
}

// Returns the table or the memo, whichever ViewMode selects, and null for any other mode or any
// invalid record. It repeats the wrapper lookup because this method is const.
QWidget* TSettingsContainer::GetCurrentActionListViewControlRef(int32_t index) const {
  if (!IsRecordIndex(index) || ControlRecords[index].Kind != sckActionList) return nullptr;
  const int32_t link = ControlRecords[index].LinkIndex;
  if (link < 0 || static_cast<size_t>(link) >= ActionListWrappers.size()) return nullptr;
  const TSettingsContainerActionListWrapper& w = ActionListWrappers[static_cast<size_t>(link)];
  if (w.ViewMode == 0) return w.ListView;
  if (w.ViewMode == 1) return w.Memo;
  return nullptr;
}

// --- Persistence ---------------------------------------------------------------------------------

void TSettingsContainer::SaveModifiedActionLists() {
  // A failed save returns before DropChanges, so that list's changes remain for a later call.
  for (size_t i = 0; i < ActionListWrappers.size(); ++i)
    if (ActionListWrappers[i].Modified) SaveActionList(static_cast<int32_t>(i));
}

// Keys that are present overwrite the wrapper's values. Missing keys reset them only when
// loadDefaults is set, and otherwise leave them as they are. The height is divided by the DPI
// scale; for example, 210 at scale 1.5 becomes 140. It takes effect in UpdateActionListControl.
void TSettingsContainer::LoadActionListSettings(int32_t index, const TDocINI& document, const std::string& section,
                                                bool loadDefaults, bool scale) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  const double s = GetScaleFactorForCurrentDPI(scale);
  std::string text;
  if (document.ReadStringIfKeyExists(section, "default", text))
    w->DefaultListText = text;
  else if (loadDefaults)
    w->DefaultListText.clear();
  int32_t height = 0;
  if (document.ReadIntIfKeyExists(section, "height", height))
    w->StoredHeight = static_cast<int32_t>(std::lround(height / s));
  else if (loadDefaults)
    w->StoredHeight = kPanelHeight;
}

void TSettingsContainer::SaveActionListSettings(int32_t index, TDocINI& document, const std::string& section) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  // An empty default list is never written, so it reads back as a missing key.
  if (!w->DefaultListText.empty()) document.Add(section, "default", w->DefaultListText);
  const double s = GetScaleFactorForCurrentDPI(true);
  // A height that has not yet been applied (StoredHeight above 0) wins over the panel's current
  // height.
  const int32_t height = w->StoredHeight > 0 ? w->StoredHeight : w->Panel ? w->Panel->height() : 0;
  // A height equal to the scaled default is not written. For example, at scale 1.5, a height of
  // 210 is skipped.
  if (height > 0 && height != static_cast<int32_t>(std::lround(kPanelHeight * s)))
    document.Add(section, "height", height);
}

// --- The shared context menu and the table ----------------------------------------------------

bool TSettingsContainer::ProcActionListWrapperPopup(QObject* sender) {
  // Records which control opened the menu, then sets each entry's visibility. In text mode the
  // counts, clipboard and option sets stay at their empty starting values. alMenuNewAction is
  // always visible, so the method returns true whenever a wrapper is found.
  if (!ActionListPopupMenu || !sender) return false;
  const int32_t index = GetTag(sender);
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return false;
  FActionListPopupRecord = index;
  int32_t rows = 0, selected = 0;
  bool clipboard = false, swappable = false;
  TActionListOptionTypes addable = 0, present = 0;
  if (w->ViewMode == 0 && w->ListView) {
    rows = w->ListView->GetItemCount();
    selected = static_cast<int32_t>(w->ListView->GetSelectedRows().size());
    clipboard = ActionListClipboardHasText();
    if (ActionListDefinitions) {
      swappable = SettingsContainerActionListListViewHasSwapableItems(*w->ListView, *ActionListDefinitions);
      std::tie(addable, present) =
          SettingsContainerActionListListViewGetOptionInfo(*w->ListView, *ActionListDefinitions, true);
    }
  }
  bool any = false;
  for (QAction* item : ActionListPopupMenu->actions()) {
    if (item->isSeparator()) continue;
    const int32_t tag = GetTag(item);
    bool visible = false;
    switch (tag) {
      case alMenuNewAction: visible = true; break;
      case alMenuCopy: visible = selected > 0; break;
      case alMenuPaste: visible = clipboard; break;
      case alMenuSwap: visible = swappable; break;
      case alMenuRemoveSelected:
      // Both entries appear only for a partial selection. For example, 2 of 5 rows selected shows
      // them; 5 of 5 does not, and alMenuRemoveAll covers that case.
      case alMenuRemoveNotSelected: visible = selected > 0 && selected < rows; break;
      case alMenuRemoveAll: visible = rows > 0; break;
      case alMenuShowTable: visible = w->ViewMode == 1; break;
      case alMenuShowText: visible = w->ViewMode == 0; break;
      case alMenuDiscard: visible = w->Modified; break;
      default:
        if (tag >= alMenuAddOption && tag < alMenuAddOption + kActionListLetterCount)
          visible = ActionListHasOption(addable, static_cast<TActionListOptionType>(tag - alMenuAddOption));
        else if (tag >= alMenuRemoveOption && tag < alMenuRemoveOption + kActionListLetterCount)
          visible = ActionListHasOption(present, static_cast<TActionListOptionType>(tag - alMenuRemoveOption));
        break;
    }
    item->setVisible(visible);
    any = any || visible;
  }
  // Dividers are adjusted only after all items are set, so that they follow the final visibility.
  CHSetVisibilityOfDividersFromPopupMenu(ActionListPopupMenu);
  return any;
}

// Acts on the control recorded by the most recent ProcActionListWrapperPopup, and ignores actions
// that are not in the shared menu.
void TSettingsContainer::ProcActionListWrapperPopupMenuItemClick(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  if (!item || !ActionListPopupMenu || !ActionListPopupMenu->actions().contains(item)) return;
  const int32_t index = FActionListPopupRecord;
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  TVirtualListView* view = w->ListView;
  const int32_t tag = GetTag(item);
  bool changed = false;
  switch (tag) {
    case alMenuRemoveSelected:
      if (view) view->RemoveSelected();
      break;
    case alMenuRemoveNotSelected:
      if (view) view->RemoveNotSelected();
      break;
    case alMenuRemoveAll:
      if (view) view->RemoveAll();
      break;
    case alMenuShowTable:
      if (w->Memo) w->Memo->hide();
      if (view) view->show();
      w->ViewMode = 0;
      // The codes 6 and 7 passed with ListName tell the handler which view was switched to.
      if (OnSetActionList) OnSetActionList(index, 6, w->ListName);
      break;
    case alMenuShowText:
      if (view) view->hide();
      if (w->Memo) w->Memo->show();
      w->ViewMode = 1;
      if (OnSetActionList) OnSetActionList(index, 7, w->ListName);
      break;
    case alMenuCopy:
      if (view && view->OnCopy) view->OnCopy(view);
      break;
    case alMenuPaste:
      if (view && view->OnPaste) view->OnPaste(view);
      break;
    case alMenuSwap:
      if (view && ActionListDefinitions)
        SettingsContainerActionListListViewSwapSwapableItems(*view, *ActionListDefinitions);
      changed = true;
      break;
    case alMenuDiscard: {
      w->DropChanges();
      // Copies: the handler may change the wrapper.
      const int32_t type = w->ListType;
      const std::string name = w->ListName;
      if (OnSetActionList) OnSetActionList(index, type, name);
      // After the wrapper's own handler, the generic tab-change handler is notified with an empty
      // value for this record.
      if (OnCustomTabValueChange) OnCustomTabValueChange(this, index, "", 0, 0.0);
      break;
    }
    default:
      if (!view || !ActionListDefinitions) break;
      if (tag >= alMenuAddOption && tag < alMenuAddOption + kActionListLetterCount) {
        SettingsContainerActionListListViewAddOption(*view, *ActionListDefinitions,
                                                     static_cast<TActionListOptionType>(tag - alMenuAddOption));
        changed = true;
      } else if (tag >= alMenuRemoveOption && tag < alMenuRemoveOption + kActionListLetterCount) {
        SettingsContainerActionListListViewRemoveOption(*view, *ActionListDefinitions,
                                                        static_cast<TActionListOptionType>(tag - alMenuRemoveOption));
        changed = true;
      }
      break;
  }
  // OnChange is raised only for swap and option edits, whose helpers are outside the view.
  if (changed && view && view->OnChange) view->OnChange(view);
}

void TSettingsContainer::ProcActionListWrapperListChangeInit(TVirtualListView* sender,
                                                             const TVirtualListViewCellInfo& cellInfo, int32_t, int32_t,
                                                             std::string&, bool&, bool& showEditInput) {
  // Only the cell info and showEditInput are passed on; without action-list definitions, the
  // caller's editing flags are left as they were.
  if (sender && ActionListDefinitions)
    ActionListCellChangeInit(*sender, *ActionListDefinitions, cellInfo, showEditInput);
}
