// The commands of the localised container's action-list controls: new
// action, new list, edit and delete, copy and paste of rows, live tracking of
// edits, putting a list into a control, and the registers of the editors and
// new-action dialogs the container opens.
#include <QMenu>
#include <filesystem>
#include <new>

#include "controls/caption_panels.h"
#include "controls/dialogs.h"
#include "controls/id_combo_box.h"
#include "controls/list_view.h"
#include "controls/padding_button.h"
#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "frame/qt/widget_tags.h"
#include "settingspanels/qt/action_list_editor.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_new_action_dialog.h"
#include "settingspanels/qt/action_list_platform.h"
#include "settingspanels/qt/settings_container_spr.h"
#include "text/language_constants.h"
#include "text/text_store.h"

namespace {

// Joins the root and the folder and ends the path with one "/"; root "/data/" and folder "lists"
// give "/data/lists/", and an empty root and folder give "/".
std::string ListFolderOf(const std::string& root, const std::string& folder) {
  std::string path = root + folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Drops the entries of closed windows; once none is open, numbering starts at 0 again.
template <class T>
void Unregister(std::vector<QPointer<T>>& entries, QObject* sender, int32_t registerIndex) {
  // A sender that is not a window of type T, or an index outside the register, changes nothing.
  // The entry is set to null rather than erased, so the register indices the other open windows
  // hold keep pointing at themselves.
  if (!qobject_cast<T*>(sender) || registerIndex < 0 || static_cast<size_t>(registerIndex) >= entries.size()) return;
  entries[static_cast<size_t>(registerIndex)] = nullptr;
  for (const QPointer<T>& entry : entries)
    if (entry) return;
  // With every entry null the register is emptied, so the next window opened gets index 0.
  entries.clear();
}

}  // namespace

// The registers hold guarded pointers, so emptying them drops the pointers only; windows still
// open keep running, and their callbacks find the container gone through their own guard.
TSettingsContainerSpr::~TSettingsContainerSpr() {
  FEditors.clear();
  FNewActionDialogs.clear();
}

TSettingsContainerActionListWrapper* TSettingsContainerSpr::ActionListWrapperOfSender(QObject* sender) {
  // A control's tag is the index of its control record, so the tag of the sender leads to its
  // wrapper; a null sender gives null.
  return sender ? ActionListWrapperOfRecord(GetTag(sender)) : nullptr;
}

void TSettingsContainerSpr::BindActionListHandlers(int32_t index) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  // Each button captures itself, so the click handler can read the button's tag and its parent
  // row's tag to tell the command and the control.
  for (TPaddingButton* button : {w->Button1.data(), w->Button2.data(), w->Button3.data(), w->Button4.data()}) {
    if (!button) continue;
    connect(button, &QPushButton::clicked, this,
            [this, button] { ProcActionListWrapperPaddingButtonClickSpr(button); });
  }
  if (TVirtualListView* view = w->ListView) {
    view->OnCopy = [this](TVirtualListView* sender) { ProcActionListWrapperListCopySpr(sender); };
    view->OnPaste = [this](TVirtualListView* sender) { ProcActionListWrapperListPasteSpr(sender); };
    view->OnChange = [this](TVirtualListView* sender) { ProcActionListWrapperListChangeSpr(sender); };
    // A change that cannot be stored for lack of memory is only reported; the list view keeps what
    // it had.
    view->OnOutOfMemory = [](TVirtualListView*) { ActionListMessageBox(4, ActionListChangeDoesNotFitText()); };
  }
  if (TAdvancedMemo* memo = w->Memo)
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { ProcActionListWrapperMemoChangeSpr(memo); });
  // The popup menu is shared by the wrappers, and this runs for each of them. The "BoundSpr"
  // property makes sure each new-action item (tag 1) is connected once; otherwise one click would
  // open one dialog per bound wrapper.
  if (ActionListPopupMenu) {
    for (QAction* item : ActionListPopupMenu->actions()) {
      if (item->isSeparator() || GetTag(item) != 1 || item->property("BoundSpr").toBool()) continue;
      item->setProperty("BoundSpr", true);
      connect(item, &QAction::triggered, this, [this, item] { ProcActionListWrapperPopupMenuItemClickSpr(item); });
    }
  }
}

// --- Putting a list into a control --------------------------------------------------------

bool TSettingsContainerSpr::SetActionList(int32_t index, int32_t listType, const std::string& name) {
  // The list from the other view, as the view changes, was loaded before.
  const bool otherView = listType == alListFromMemo || listType == alListFromRows;
  // Switching views shows the list already loaded in the other view, so it gets its own message
  // when it does not fit.
  return PutActionList(index, listType, name, otherView ? ActionListViewDoesNotFitText() : ActionListDoesNotFitText());
}

bool TSettingsContainerSpr::ShowSavedActionList(int32_t index, int32_t listType, const std::string& name) {
  return PutActionList(index, listType, name, ActionListSavedDoesNotFitText());
}

// A switch to another default or file list first saves the changed list, and stops when the user
// keeps the changes. The memo and rows types are the same list in the other view and never ask to
// save. Reading failures from lack of memory arrive as std::bad_alloc and end in
// ActionListDoesNotFit.
bool TSettingsContainerSpr::PutActionList(int32_t index, int32_t listType, const std::string& name,
                                          const std::string& doesNotFitText) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return false;
  if (w->Modified && (listType == alListDefault || listType == alListFile) &&
      (name != w->ListName || listType != w->ListType) && !SaveChangesBeforeSwitching(index))
    return false;
  // The wrapper may have moved while the list was saved.
  w = ActionListWrapperOfRecord(index);
  // Only a file list has a path; the default list and the view switches keep an empty one.
  const std::string path = listType == alListFile ? ListFolderOf(ActionListRootFolder(), w->Folder) + name : "";
  std::string text;
  try {
    switch (listType) {
      case alListDefault: text = w->DefaultListText; break;
      // A file that cannot be read shows an empty list instead of failing the switch.
      case alListFile: try { text = LoadString(path);
        } catch (const EFileError&) {
          // A list that cannot be read shows empty.
          text.clear();
        }
        break;
      case alListFromMemo:
        // A text view whose text does not fit in memory is turned into std::bad_alloc, so that it
        // takes the same path as any other allocation failure.
        if (w->Memo && !w->Memo->TextWithinMemory(text)) throw std::bad_alloc();
        break;
      case alListFromRows:
        // Without a list view or definitions the text stays empty and the rows are not read.
        if (w->ListView && ActionListDefinitions &&
            !GetActionListFromListView(text, *w->ListView, *ActionListDefinitions, false))
          throw std::bad_alloc();
        break;
      // An unknown list type changes nothing.
      default: return false;
    }
  } catch (const std::bad_alloc&) {
    ActionListDoesNotFit(index, listType, name, doesNotFitText);
    return false;
  }
  // While this flag is set the change handlers of the list view and the memo return at once, so
  // filling the control is not taken as a user edit.
  SettingActionList = true;
  // View mode 0 fills the table, view mode 1 the text view.
  if (w->ViewMode == 0) {
    // Changes kept in the rows alone are in the text view too, which was
    // made from them; the rows are made anew from it.
    if (listType == alListFromMemo && w->Pending == TActionListPending::Rows) w->Pending = TActionListPending::Memo;
    if (w->ListView && ActionListDefinitions &&
        !AddActionListToListView(*w->ListView, *ActionListDefinitions, text, true)) {
      SettingActionList = false;
      // The text that did not fit gives up its room before the message and the fallback list need
      // memory of their own.
      text = std::string();
      ActionListDoesNotFit(index, listType, name, doesNotFitText);
      return false;
    }
  } else if (w->ViewMode == 1) {
    // A memo that cannot take the text does not fit the list either; the same fallback follows.
    if (w->Memo && !w->Memo->SetTextWithinMemory(text)) {
      SettingActionList = false;
      text = std::string();
      ActionListDoesNotFit(index, listType, name, doesNotFitText);
      return false;
    }
    // Changes kept in the text alone are now in the rows too, made from that text, so the rows
    // become the pending view.
    if (listType == alListFromRows && w->Pending == TActionListPending::Memo) w->Pending = TActionListPending::Rows;
  } else {
    // Any other view mode shows nothing and clears the flag.
    SettingActionList = false;
    return false;
  }
  // Only a default or file list becomes the shown list with its name, type and path, and only then
  // are the changes dropped; a view switch keeps them pending.
  if (listType == alListDefault || listType == alListFile) {
    w->ListName = name;
    w->ListType = listType;
    w->ListFile = path;
    w->DropChanges();
  }
  SettingActionList = false;
  return true;
}

// A view switch that fails goes back to the view it came from, which still holds the list. A
// default or file list that fails makes the control fall back. Example: file "a" fails while the
// default list shows, so the default list loads. If that fails too, the wrapper already reads
// default, so type and name match and nothing more is loaded.
void TSettingsContainerSpr::ActionListDoesNotFit(int32_t index, int32_t listType, const std::string& name,
                                                 const std::string& text) {
  ActionListMessageBox(4, text);
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  if (listType == alListFromMemo) {
    // The text stays in the text view, which shows again.
    w->ViewMode = 1;
    if (w->ListView) w->ListView->hide();
    if (w->Memo) w->Memo->show();
    return;
  }
  if (listType == alListFromRows) {
    // The rows stay in the table, which shows again.
    w->ViewMode = 0;
    if (w->Memo) w->Memo->hide();
    if (w->ListView) w->ListView->show();
    return;
  }
  // The control goes back to the list it showed before, else to the default
  // list. Its rows are empty meanwhile and belong to no file, so that nothing
  // saved from them lands on the list that did not fit.
  int32_t type = alListDefault;
  std::string shown = "default";
  if ((w->ListType == alListDefault || w->ListType == alListFile) && (w->ListType != listType || w->ListName != name)) {
    type = w->ListType;
    shown = w->ListName;
  }
  // The wrapper is set to the default list with no file before loading, so a fallback that fails
  // as well does not save over the list that failed.
  w->ListType = alListDefault;
  w->ListName = "default";
  w->ListFile.clear();
  w->DropChanges();
  if (type != listType || shown != name) SetActionList(index, type, shown);
  // The wrapper is read again because loading may move it. The selector then shows the name the
  // wrapper ended on.
  w = ActionListWrapperOfRecord(index);
  if (auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index)); box && w) box->SetSelectedStrId(w->ListName);
}

bool TSettingsContainerSpr::SaveChangesBeforeSwitching(int32_t index) {
  // Each failed save asks the user. Yes tries the save again, No drops the changes and lets the
  // switch go on, and any other answer keeps the changes and stops the switch.
  while (!SaveActionList(ControlRecords[index].LinkIndex)) {
    // The user has been told why; the changes are still there, and only the
    // user may let them go.
    const int32_t answer = ConfirmationDialog(GetTranslation(2), GetTranslation(717), GetTranslation(67),
                                              GetTranslation(69), GetTranslation(200), true);
    // The wrapper is read again after the modal dialog, which may have changed or moved it.
    TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
    if (!w) return false;
    if (answer == kModalResultNo) {
      w->DropChanges();
      return true;
    }
    if (answer != kModalResultYes) {
      // The selector shows the list whose changes stay.
      if (auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index))) box->SetSelectedStrId(w->ListName);
      return false;
    }
  }
  return true;
}

bool TSettingsContainerSpr::ActionListShows(int32_t index, int32_t listType, const std::string& name) {
  const TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  // True only when both the type and the name match what the control shows.
  return w && w->ListType == listType && w->ListName == name;
}

// --- Buttons, menu, copy and paste, tracking ----------------------------------------------

void TSettingsContainerSpr::ProcActionListWrapperPaddingButtonClickSpr(QObject* sender) {
  auto* button = qobject_cast<QWidget*>(sender);
  QWidget* row = button ? button->parentWidget() : nullptr;
  // The button's parent row carries the control record index as its tag; the button's own tag
  // chooses the command.
  const int32_t index = row ? GetTag(row) : -1;
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  switch (GetTag(button)) {
    // 1 opens a new-action dialog, 2 an editor for a new list, 3 an editor for the shown list, and
    // 4 deletes the shown list.
    case 1: ActionListNewActionDialogShow(index, ActionListDefinitions, w->ActionListKind); break;
    case 2:
      ActionListEditorDialogShow(index, ActionListDefinitions, w->Folder, w->Extension, alListNew, "",
                                 w->ActionListKind, FEditorDisplayMode);
      break;
    case 3: {
      // An editor would show the file without the changes that could not be
      // stored, and saving there would replace them; they stay here instead.
      if (w->Modified && !SaveActionList(ControlRecords[index].LinkIndex)) break;
      // The wrapper is read again because saving may move it.
      w = ActionListWrapperOfRecord(index);
      // The editor gets the default list's text for the default list and the file's path for a
      // file list; any other type gets an empty text.
      const std::string text = w->ListType == alListDefault ? w->DefaultListText
                               : w->ListType == alListFile  ? w->ListFile
                                                            : std::string();
      ActionListEditorDialogShow(index, ActionListDefinitions, w->Folder, w->Extension, w->ListType, text,
                                 w->ActionListKind, FEditorDisplayMode);
      break;
    }
    case 4: DeleteActionList(index); break;
    default: break;
  }
}

void TSettingsContainerSpr::ProcActionListWrapperPopupMenuItemClickSpr(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  // Only a new-action item of this popup menu opens a dialog; the control is the one the popup was
  // opened for.
  if (!item || !ActionListPopupMenu || !ActionListPopupMenu->actions().contains(item) || GetTag(item) != 1) return;
  const int32_t index = ActionListPopupRecord();
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (w) ActionListNewActionDialogShow(index, ActionListDefinitions, w->ActionListKind);
}

void TSettingsContainerSpr::ProcActionListWrapperListCopySpr(QObject* sender) {
  auto* view = qobject_cast<TVirtualListView*>(sender);
  if (!view || !ActionListDefinitions) return;
  std::string text;
  // A selection that trims to nothing puts nothing on the clipboard and raises no message. Failing
  // to build the text or to set the clipboard reports that the copy does not fit.
  if (!GetActionListFromListView(text, *view, *ActionListDefinitions, true) ||
      (!Trim(text).empty() && !SetActionListClipboardText(text)))
    ActionListMessageBox(4, ActionListCopyDoesNotFitText());
}

void TSettingsContainerSpr::ProcActionListWrapperListPasteSpr(QObject* sender) {
  auto* view = qobject_cast<TVirtualListView*>(sender);
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfSender(sender);
  if (!view || !w || !ActionListDefinitions) return;
  // Only a paste that changed the rows marks the list modified.
  if (!PasteActionListIntoListView(*view, *ActionListDefinitions)) return;
  KeepActionListChanges(*w, TActionListPending::Rows);
}

void TSettingsContainerSpr::ProcActionListWrapperListChangeSpr(QObject* sender) {
  auto* view = qobject_cast<TVirtualListView*>(sender);
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfSender(sender);
  // Changes made while PutActionList fills the view are ignored; an edit by the user marks the
  // rows pending and tells the host which control changed.
  if (!view || !w || SettingActionList) return;
  KeepActionListChanges(*w, TActionListPending::Rows);
  if (OnCustomTabValueChange) OnCustomTabValueChange(this, GetTag(sender), "", 0, 0.0);
}

void TSettingsContainerSpr::ProcActionListWrapperMemoChangeSpr(QObject* sender) {
  auto* memo = qobject_cast<TAdvancedMemo*>(sender);
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfSender(sender);
  if (!memo || !w || SettingActionList) return;
  KeepActionListChanges(*w, TActionListPending::Memo);
  if (OnCustomTabValueChange) OnCustomTabValueChange(this, GetTag(sender), "", 0, 0.0);
}

void TSettingsContainerSpr::KeepActionListChanges(TSettingsContainerActionListWrapper& w, TActionListPending view) {
  w.Modified = true;
  // The text of the list before this change is no use any more, and its room
  // may be what the new one needs.
  w.PendingText = std::string();
  w.Pending = view;
  // Made now while it fits, so that storing the list later takes no more
  // memory than the list it writes; else when the list is stored.
  MakePendingActionListText(w);
}

// --- Deleting ----------------------------------------------------------------------------------

void TSettingsContainerSpr::DeleteActionList(int32_t index) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  // Only a default or file list can be deleted; view switches and new lists have nothing on disk
  // to remove.
  if (!w || (w->ListType != alListDefault && w->ListType != alListFile)) return;
  const std::string name =
      w->ListType == alListDefault ? std::string("Default") : ActionListCaptionOfFile(w->ListName, w->Extension);
  if (!ConfirmationDialog(GetTranslation(2), StringReplaceFast(GetTranslation(719), "<X>", name), GetTranslation(193),
                          GetTranslation(200), true))
    return;
  // Unsaved changes of a deleted list go with it: saved on the next switch
  // or settings save, they would bring the list back.
  w->DropChanges();
  if (w->ListType == alListDefault) {
    w->DefaultListText.clear();
    // With nameChanged false this only tells the host that the control's value changed.
    ProcActionListEditorDialogActionListChange(this, index, false);
    ActionListMessageBox(1, GetTranslation(182));
    return;
  }
  // Path and name are copied first: removing the chooser entry makes the control load a
  // neighbouring list, which rewrites the wrapper's fields.
  const std::string path = w->ListFile;
  const std::string id = w->ListName;
  auto removeEntry = [this, index, id] {
    // The chooser then shows a neighbouring list, which the control loads.
    if (auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index))) box->DeleteElement(id, alListFile);
  };
  // A file already gone still loses its chooser entry, with a message naming the path.
  if (!ActionListPathExists(path)) {
    removeEntry();
    ActionListMessageBox(7, GetTranslation(175) + "\n\n" + path + "\n\n" + GetTranslation(160));
    return;
  }
  std::error_code ec;
  // The error-code overload of remove reports failure instead of throwing; the entry is removed
  // only when the file was.
  if (std::filesystem::remove(path, ec) && !ec) {
    removeEntry();
    ActionListMessageBox(1, GetTranslation(182));
  } else {
    ActionListMessageBox(7, GetTranslation(175) + "\n\n" + path + "\n\n" + GetTranslation(177));
  }
}

// --- Editors and new-action dialogs -----------------------------------------------------------

int32_t TSettingsContainerSpr::ActionListEditorDialogFindOpen(int32_t listType, const std::string& file) const {
  // A new list never matches an open editor, so each new-list command opens its own window.
  if (listType == alListNew) return -1;
  for (size_t i = 0; i < FEditors.size(); ++i) {
    const TSettingsContainerActionListEditorSpr* editor = FEditors[i];
    if (editor && editor->ActionListType() == listType && editor->ActionListFile() == file)
      return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TSettingsContainerSpr::ActionListEditorDialogShow(int32_t index, TBaseActionList* definitions,
                                                          const std::string& folder, const std::string& extension,
                                                          int32_t listType, const std::string& text,
                                                          int32_t groupFilter, int32_t displayMode) {
  // File lists are matched by path. Any other type is matched with an empty file, because its text
  // is the list itself and not a way to find it.
  const int32_t open = ActionListEditorDialogFindOpen(listType, listType == alListFile ? text : std::string());
  if (open >= 0) {
    FEditors[static_cast<size_t>(open)]->show();
    FEditors[static_cast<size_t>(open)]->raise();
    return open;
  }
  // The register index is the window's position in FEditors; entries are nulled, not erased, so it
  // stays valid until every editor has closed.
  auto* editor = new TSettingsContainerActionListEditorSpr;
  FEditors.emplace_back(editor);
  const int32_t registerIndex = static_cast<int32_t>(FEditors.size()) - 1;
  // The window may outlive the container; then it has nobody left to tell.
  QPointer<TSettingsContainerSpr> self = this;
  editor->OnActionListChange = [self](QObject* sender, int32_t control, bool nameChanged) {
    if (self) self->ProcActionListEditorDialogActionListChange(sender, control, nameChanged);
  };
  editor->OnDefaultActionListChange = [self](QObject* sender, int32_t control, const std::string& listText) {
    if (self) self->ProcActionListEditorDialogDefaultActionListChange(sender, control, listText);
  };
  editor->OnSettingsChange = [self](QObject* sender, int32_t) {
    if (self) self->ProcActionListEditorDialogSettingsChange(sender);
  };
  editor->OnUnregister = [self](QObject* sender, int32_t entry) {
    if (self) self->ProcActionListEditorDialogUnregister(sender, entry);
  };
  // The editor learns its container before PrepareAndShow, which gets the register index it must
  // report back when it closes.
  editor->SetParentSettingsContainer(this);
  TSettingsContainerActionListEditorSource source;
  source.ListType = listType;
  source.TextOrPath = text;
  source.GroupFilter = groupFilter;
  source.DialogMode = displayMode;
  source.Language = Language();
  editor->PrepareAndShow(registerIndex, index, definitions, folder, extension, source);
  return registerIndex;
}

int32_t TSettingsContainerSpr::ActionListNewActionDialogShow(int32_t index, TBaseActionList* definitions,
                                                             int32_t groupFilter) {
  // New-action dialogs are never reused; each command opens a fresh one, registered as the editors
  // are.
  auto* dialog = new TSettingsContainerActionListNewActionDialogSpr;
  FNewActionDialogs.emplace_back(dialog);
  const int32_t registerIndex = static_cast<int32_t>(FNewActionDialogs.size()) - 1;
  QPointer<TSettingsContainerSpr> self = this;
  dialog->OnUnregister = [self](QObject* sender, int32_t entry) {
    if (self) self->ProcActionListNewActionDialogUnregister(sender, entry);
  };
  dialog->SetParentSettingsContainer(this);
  dialog->PrepareAndShow(registerIndex, index, definitions, groupFilter, Language());
  return registerIndex;
}

void TSettingsContainerSpr::ProcActionListEditorDialogActionListChange(QObject*, int32_t index, bool nameChanged) {
  if (!ActionListWrapperOfRecord(index)) return;
  // A renamed list goes through the selector's own change handling, which reloads the list; any
  // other change only notifies the host.
  if (nameChanged) {
    if (auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index))) ProcCustomControlChange(box);
  } else if (OnCustomTabValueChange) {
    OnCustomTabValueChange(this, index, "", 0, 0.0);
  }
}

void TSettingsContainerSpr::ProcActionListEditorDialogDefaultActionListChange(QObject*, int32_t index,
                                                                              const std::string& text) {
  // An editor that saved the default list hands its new text to the wrapper, so the control loads
  // that text next time.
  if (TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index)) w->DefaultListText = text;
}

void TSettingsContainerSpr::ProcActionListEditorDialogSettingsChange(QObject* sender) {
  // The editor's display mode is kept for the next editor this container opens.
  if (auto* editor = qobject_cast<TSettingsContainerActionListEditorSpr*>(sender))
    FEditorDisplayMode = editor->DialogMode();
}

void TSettingsContainerSpr::ProcActionListEditorDialogUnregister(QObject* sender, int32_t registerIndex) {
  Unregister(FEditors, sender, registerIndex);
}

void TSettingsContainerSpr::ProcActionListNewActionDialogUnregister(QObject* sender, int32_t registerIndex) {
  Unregister(FNewActionDialogs, sender, registerIndex);
}

// --- Texts ----------------------------------------------------------------------------------

void TSettingsContainerSpr::SetActionListTexts(int32_t index) {
  TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
  if (!w) return;
  // Buttons whose command opens a dialog get "..." after their caption; the delete button does
  // not.
  const std::pair<TPaddingButton*, std::string> buttons[] = {
      {w->Button1, GetTranslation(721) + "..."},
      {w->Button2, GetTranslation(707) + "..."},
      {w->Button3, GetTranslation(30) + "..."},
      {w->Button4, GetTranslation(46)},
  };
  for (const auto& [button, caption] : buttons)
    if (button) button->SetCaption(ToQString(caption));
  if (!w->ListView) return;
  std::string scope;
  // German, Spanish and French get their scope column caption written here; every other language
  // reads it from the text store.
  switch (Language()) {
    case SprLangGerman: scope = "Bereich"; break;
    case SprLangSpanish: scope = "\xC3\x81mbito"; break;
    case SprLangFrench: scope = "Domaine"; break;
    default: scope = GetTranslation(727); break;
  }
  SetActionListColumnCaptions(*w->ListView, scope);
  // The scope cells show language-dependent texts for actions without a scope and for comments, so
  // in table view they are written again.
  if (w->ViewMode == 0 && ActionListDefinitions) RefreshActionListScopeCells(*w->ListView, *ActionListDefinitions);
}

void TSettingsContainerSpr::CaptionActionListPopupMenu() {
  if (!ActionListPopupMenu) return;
  for (QAction* item : ActionListPopupMenu->actions()) {
    if (item->isSeparator()) continue;
    const int32_t tag = GetTag(item);
    std::string caption;
    switch (tag) {
      case 1: caption = GetTranslation(721) + "..."; break;
      case 5: caption = GetTranslation(55); break;
      case 6: caption = GetTranslation(58); break;
      case 7: caption = GetTranslation(53); break;
      case 8: caption = StringReplaceFast(GetTranslation(92), "<X>", GetTranslation(263)); break;
      case 9: caption = StringReplaceFast(GetTranslation(92), "<X>", GetTranslation(576)); break;
      case 10: caption = GetTranslation(40); break;
      case 11: caption = GetTranslation(41); break;
      case 12: caption = GetTranslation(724); break;
      case 13: caption = GetTranslation(69); break;
      default:
        // Tags 14 to 18 and 19 to 23 each cover five options, which the tag turns into option
        // indexes 0 to 4; tag 16, for example, puts option text 2 into translation 725.
        if (tag >= 14 && tag <= 18)
          caption = StringReplaceFast(GetTranslation(725), "<X>", ActionListOptionMenuText(tag - 14));
        else if (tag >= 19 && tag <= 23)
          caption = StringReplaceFast(GetTranslation(726), "<X>", ActionListOptionMenuText(tag - 19));
        break;
    }
    // Menu entries show "&" as written.
    if (!caption.empty()) item->setText(ToQStringAsWritten(caption));
  }
}
