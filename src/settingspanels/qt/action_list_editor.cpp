/*
 * Builds and runs the action-list editor window. BuildGUI lays out a splitter: the name field and
 * the composer (type chooser, configuration panel, Add and Update) sit on the left, and a tab
 * panel with a row view and a text memo sits on the right. Menu entries and buttons reach
 * ProcCommand through the command kept as each item's tag. PrepareAndShow records the host's list,
 * folder and extension, then loads the list by its type. FLoading wraps every change made by the
 * code so view and name signals do not mark the list modified, and FDialogMode decides which view
 * CurrentText reads when switching views or saving.
 */
#include "settingspanels/qt/action_list_editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <new>

#include "controls/caption_panels.h"
#include "controls/control_helpers.h"
#include "controls/dialogs.h"
#include "controls/id_combo_box.h"
#include "controls/list_view.h"
#include "controls/splitter_panel.h"
#include "controls/tab_panel.h"
#include "controls/zoom_memo.h"
#include "foundation/paths.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/qt/scroll_box.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "frame/qt/widget_tags.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_platform.h"
#include "settingspanels/qt/settings_container_spr.h"
#include "text/caption_grammar.h"
#include "text/text_store.h"

namespace {

// The program text that says a list was read without some of its numbers.
constexpr int32_t kNumbersCutText = 126;

// A list with more numbers than the model holds is read without the ranges
// past them, which whoever carries it out would then miss: the user learns so.
void TellIfNumbersCut(const TBaseActionList& list) {
  // Called after each successful load into the row view, from LoadActionListFromString and
  // ChangeDialogMode; filling the text view does not check it.
  if (list.NumbersCut()) ActionListMessageBox(4, SprLocalText(kNumbersCutText));
}

// The window's first client size, which FitToScreen may shrink to fit the screen.
constexpr int32_t kClientWidth = 1100;
constexpr int32_t kClientHeight = 670;
// The splitter position, set after the first sizing and again on every show.
constexpr int32_t kLeftSideWidth = 375;
// The same on both sides: layouts keep their margins where they are in a
// mirrored window, and nothing may touch the splitter or the window's edge.
constexpr int32_t kPanelMargin = 5;
// One width per list column, handed to DefineActionListColumns; the array's size ties it to
// alCellCount.
constexpr int32_t kEditorColumnWidths[alCellCount] = {130, 140, 175, 175, 80};

}  // namespace

// A parentless top-level window kept above others; with CustomizeWindowHint, only the title-bar
// hints listed here are requested.
TSettingsContainerActionListEditorSpr::TSettingsContainerActionListEditorSpr()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  // An accepted close frees the window, so closeEvent is the last point at which the host may use
  // it.
  setAttribute(Qt::WA_DeleteOnClose);
  // A first root folder; SetParentSettingsContainer replaces it with the container's when the
  // parent is a TSettingsContainerSpr.
  RootFolder = ActionListBaseFolder();
  BuildGUI();
}

TSettingsContainerActionListEditorSpr::~TSettingsContainerActionListEditorSpr() = default;

// --- Building ----------------------------------------------------------------------------

QAction* TSettingsContainerActionListEditorSpr::AddMenuItem(QMenu* menu, int32_t command, const std::string& caption,
                                                            const QString& shortcut) {
  // The command is kept as the item's tag, which MenuItem and PreparePopupMenu read back, and is
  // also captured by the lambda that runs it.
  QAction* item = menu->addAction(ToQString(caption));
  SetTag(item, command);
  // An empty shortcut leaves the item without one.
  if (!shortcut.isEmpty()) item->setShortcut(QKeySequence::fromString(shortcut));
  connect(item, &QAction::triggered, this, [this, command] { ProcCommand(command); });
  return item;
}

QPushButton* TSettingsContainerActionListEditorSpr::AddButton(QWidget* parent, int32_t command,
                                                              const std::string& caption) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setMinimumWidth(100);
  SetTag(button, command);
  // Buttons go through the same ProcCommand as menu entries, so Save on the menu and Save on the
  // button behave alike.
  connect(button, &QPushButton::clicked, this, [this, command] { ProcCommand(command); });
  return button;
}

// The English captions set here stay only until SetLanguage finds the program texts loaded.
void TSettingsContainerActionListEditorSpr::BuildGUI() {
  FMenuFile = menuBar()->addMenu(QStringLiteral("File"));
  AddMenuItem(FMenuFile, cmdSave, "Save", QStringLiteral("Ctrl+S"));
  // Hidden until a default list is opened: PrepareAndShow shows it, and ListDoesNotFit and
  // ChangeDefaultListToCustomListDialog hide it again.
  AddMenuItem(FMenuFile, cmdSaveAsNew, "Save as new Action List")->setVisible(false);
  FMenuFile->addSeparator();
  // Esc runs cmdClose, which passes through closeEvent and so through the question about saving.
  AddMenuItem(FMenuFile, cmdClose, "Close", QStringLiteral("Esc"));
  FMenuView = menuBar()->addMenu(QStringLiteral("View"));
  AddMenuItem(FMenuView, cmdViewList, "List", QStringLiteral("Ctrl+Alt+L"));
  AddMenuItem(FMenuView, cmdViewText, "Text", QStringLiteral("Ctrl+Alt+T"));

  FSplitter = new TSplitterPanel(this);
  // A larger window gives its room to the list; the composer keeps its width.
  FSplitter->SetResizeBehavior(rbFixedSideA);
  setCentralWidget(FSplitter);
  // Side 0 is the composer's side, whose width comes from kLeftSideWidth once the window is sized.
  QWidget* left = FSplitter->GetSide(0);
  QWidget* right = FSplitter->GetSide(1);
  left->setMinimumWidth(200);
  right->setMinimumWidth(300);

  // Left: the list's name over the composer of a new action.
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(4);
  FNamePanel = new TCollapsiblePanel(left);
  FNamePanel->SetCaption("Name of the Action List");
  auto* nameColumn = new QVBoxLayout(FNamePanel->GetContentPanel());
  nameColumn->setContentsMargins(5, 5, 5, 5);
  FNameEdit = new QLineEdit(FNamePanel->GetContentPanel());
  nameColumn->addWidget(FNameEdit);
  leftColumn->addWidget(FNamePanel);
  // Typing marks the list modified; names set by the code are wrapped in FLoading so they do not.
  connect(FNameEdit, &QLineEdit::textChanged, this, [this] {
    if (!FLoading) SetModified(true);
  });

  FNewActionPanel = new TCollapsiblePanel(left);
  FNewActionPanel->SetCaption("New Action");
  auto* newColumn = new QVBoxLayout(FNewActionPanel->GetContentPanel());
  newColumn->setContentsMargins(0, 0, 0, 0);
  FScrollBox = new TScrollBox(FNewActionPanel->GetContentPanel());
  FScrollBox->setFrameShape(QFrame::NoFrame);
  FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollBox->verticalScrollBar()->setTracking(true);
  FScrollBox->verticalScrollBar()->setSingleStep(50);
  // The content follows the scroll box's width and horizontal scrolling is off, so the composer
  // only ever scrolls vertically.
  FScrollBox->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(0);
  FTypeChooser =
      new TSettingsContainerActionListDialogActionTypeContainer(content, 0, 5, 0, [this](QObject*, int32_t definition) {
        // Choosing a type starts a new action: the row being edited is forgotten and Update is
        // hidden, so only Add applies.
        FConfigPanel->SetActionType(definition);
        FEditedRowID = -1;
        SetVisibilityButtonUpdate(false);
      });
  FConfigPanel = new TSettingsContainerActionListDialogActionConfigContainer(content, 1, kPanelMargin, kPanelMargin);
  auto* buttonRow = new TRawPanel(content);
  auto* buttons = new QHBoxLayout(buttonRow);
  buttons->setContentsMargins(5, 7, 0, 10);
  buttons->setSpacing(20);
  FButtonAdd = AddButton(buttonRow, cmdAdd, "Add");
  FButtonUpdate = AddButton(buttonRow, cmdUpdate, "Update");
  buttons->addWidget(FButtonAdd);
  buttons->addWidget(FButtonUpdate);
  buttons->addStretch(1);
  contentColumn->addWidget(buttonRow);
  contentColumn->addStretch(1);
  FScrollBox->setWidget(content);
  newColumn->addWidget(FScrollBox);
  // Stretch 1 gives the composer all the height the name panel leaves.
  leftColumn->addWidget(FNewActionPanel, 1);
  // Update shows only while a row is being edited, from ProcListSelect until a type is chosen or
  // the text view is opened.
  FButtonUpdate->hide();

  // Right: the list as rows or as text.
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(0);
  FTabs = new TTabPanel(right);
  FTabs->SetCaption("Actions as");
  TTabPanelTab* rowsPage = FTabs->AddTab("List");
  TTabPanelTab* textPage = FTabs->AddTab("Text");
  auto* rowsColumn = new QVBoxLayout(rowsPage);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  FListView = new TVirtualListView(rowsPage);
  FListView->SetMultiSelect(true);
  // Identical rows are kept, as a list may hold the same action more than once.
  FListView->AllowDublicates = true;
  FListView->SetColumnAutoSize(true);
  DefineActionListColumns(*FListView, kEditorColumnWidths);
  rowsColumn->addWidget(FListView);
  auto* textColumn = new QVBoxLayout(textPage);
  textColumn->setContentsMargins(0, 0, 0, 0);
  FMemo = new TAdvancedMemo(textPage);
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  textColumn->addWidget(FMemo);
  ActionListSetFixedWidthFont(FConfigPanel->Param(1).Label, FMemo);
  rightColumn->addWidget(FTabs, 1);
  auto* saveRow = new TRawPanel(right);
  auto* saveButtons = new QHBoxLayout(saveRow);
  saveButtons->setContentsMargins(10, 7, 10, 10);
  saveButtons->setSpacing(10);
  saveButtons->addStretch(1);
  FButtonSave = AddButton(saveRow, cmdSave, "Save");
  FButtonDiscard = AddButton(saveRow, cmdDiscard, "Discard Changes");
  saveButtons->addWidget(FButtonSave);
  saveButtons->addWidget(FButtonDiscard);
  rightColumn->addWidget(saveRow);
  // Set before OnTabChange is attached, so this first selection does not run ChangeDialogMode.
  FTabs->SetTabIndex(alDialogModeRows);
  FTabs->OnTabChange = [this](QObject*, int32_t tab) { ChangeDialogMode(tab); };

  // Once the text view is edited, FTextViewSource is dropped and CurrentText reads the memo
  // instead of the text it was filled with.
  connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (FLoading) return;
    SetModified(true);
    FTextViewEdited = true;
    FTextViewSource.clear();
  });
  FListView->OnChange = [this](TVirtualListView*) {
    if (!FLoading) SetModified(true);
  };
  // A selection of many rows at once (Ctrl+A) tells of each of them: the
  // composer shows the last one, once, instead of every row in turn.
  FListView->OnSelectVirtualListItem = [this](TVirtualListView*, TVirtualListViewListItem, bool selected, int32_t,
                                              int32_t id) {
    // Only selections matter. FSelectedRowID >= 0 means a timer is already pending, so later
    // selections only replace the id. Example: Ctrl+A over rows with ids 4, 7 and 9 calls this
    // three times; the first call starts the timer, the last leaves 9, and the composer shows row
    // 9 once.
    if (!selected) return;
    const bool waiting = FSelectedRowID >= 0;
    FSelectedRowID = id;
    if (waiting) return;
    // The zero-delay timer runs after the selection events are handled. The row is looked up again
    // by id, and a lookup of -1 (the row is gone) leaves the composer as it was.
    QTimer::singleShot(0, this, [this] {
      const int32_t row = FListView->GetFirstItemIndexWithID(FSelectedRowID);
      FSelectedRowID = -1;
      if (row >= 0) ProcListSelect(row, true);
    });
  };
  FListView->OnCopy = [this](TVirtualListView*) { ProcCopy(); };
  // Only tells the user; nothing here changes the rows or the modified flag.
  FListView->OnOutOfMemory = [](TVirtualListView*) { ActionListMessageBox(4, ActionListChangeDoesNotFitText()); };
  FListView->OnPaste = [this](TVirtualListView*) { ProcPaste(); };
  FListView->OnCellChangeInit = [this](TVirtualListView*, const TVirtualListViewCellInfo& cell, int32_t, int32_t,
                                       std::string&, bool&, bool& showEditInput) {
    // The list's own rules decide whether a cell gets an edit input; without a list nothing is
    // set.
    if (FActionList) ActionListCellChangeInit(*FListView, *FActionList, cell, showEditInput);
  };

  FPopupMenu = new QMenu(this);
  AddMenuItem(FPopupMenu, cmdCopy, "Copy");
  AddMenuItem(FPopupMenu, cmdPaste, "Paste");
  FPopupMenu->addSeparator();
  AddMenuItem(FPopupMenu, cmdSwap, "Swap Parameters");
  // One Add and one Remove entry per option letter, tagged cmdAddOption + i and cmdRemoveOption +
  // i; CaptionMenus gives each its own caption.
  for (int32_t i = 0; i < kActionListLetterCount; ++i) AddMenuItem(FPopupMenu, cmdAddOption + i, "Add Option");
  for (int32_t i = 0; i < kActionListLetterCount; ++i) AddMenuItem(FPopupMenu, cmdRemoveOption + i, "Remove Option");
  FPopupMenu->addSeparator();
  AddMenuItem(FPopupMenu, cmdRemoveSelected, "Remove Selected");
  AddMenuItem(FPopupMenu, cmdRemoveNotSelected, "Remove not Selected");
  AddMenuItem(FPopupMenu, cmdRemoveAll, "Remove All");
  // PreparePopupMenu hides entries that do not apply; the menu opens only when one is left, at the
  // click mapped from the viewport to the screen.
  FListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (PreparePopupMenu()) FPopupMenu->popup(FListView->viewport()->mapToGlobal(at));
  });

  // The minimum size is set first so FitToScreen never goes below it, and the splitter is placed
  // only after the final size.
  setMinimumSize(550, 350);
  resize(kClientWidth, kClientHeight);
  FitToScreen();
  FSplitter->SetSplitterPositionProperty(kLeftSideWidth);
}

// Example: at 96 dpi the margin is 134.4 pixels. With 1040 pixels of available height the 670
// default stays, as 804.4 < 1040; with 768 it becomes lround(768 - 134.4) = 634.
void TSettingsContainerActionListEditorSpr::FitToScreen() {
  const QScreen* s = screen();
  // Without a screen the size stays as BuildGUI set it.
  if (!s) return;
  // Room for the title bar and the menu: 1.4 inch.
  const double margin = 1.4 * s->logicalDotsPerInchY();
  const QRect area = s->availableGeometry();
  int32_t w = width(), h = height();
  if (h + margin >= area.height()) h = static_cast<int32_t>(std::lround(area.height() - margin));
  if (w + margin >= area.width()) w = static_cast<int32_t>(std::lround(area.width() - margin));
  // On very small screens the minimum size wins over the fitted one.
  resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
}

// Looks through the File, View and context menus in that order and returns the first entry whose
// tag is the command, or null; separators carry no tag and are skipped.
QAction* TSettingsContainerActionListEditorSpr::MenuItem(int32_t command) const {
  for (QMenu* menu : {FMenuFile, FMenuView, FPopupMenu})
    for (QAction* item : menu->actions())
      if (!item->isSeparator() && GetTag(item) == command) return item;
  return nullptr;
}

// --- Preparing --------------------------------------------------------------------------

void TSettingsContainerActionListEditorSpr::SetParentSettingsContainer(QWidget* container) {
  // Held as a QPointer, so a container destroyed while the editor is open reads as null and
  // ParentContainer then returns null.
  FParentContainer = container;
  // Any other kind of widget keeps the current root folder.
  if (TSettingsContainerSpr* c = ParentContainer()) RootFolder = c->ActionListRootFolder();
}

TSettingsContainerSpr* TSettingsContainerActionListEditorSpr::ParentContainer() const {
  return qobject_cast<TSettingsContainerSpr*>(FParentContainer.data());
}

void TSettingsContainerActionListEditorSpr::PrepareAndShow(int32_t hostIndex, int32_t controlID, TBaseActionList* list,
                                                           const std::string& folderName,
                                                           const std::string& fileExtension,
                                                           const TSettingsContainerActionListEditorSource& source) {
  FHostIndex = hostIndex;
  FControlID = controlID;
  FActionList = list;
  FGroupFilter = source.GroupFilter;
  FFolderName = folderName;
  FFileExtension = fileExtension;
  FActionListType = source.ListType;
  // A mode above the text view falls back to the row view.
  const int32_t mode = source.DialogMode > alDialogModeText ? alDialogModeRows : source.DialogMode;
  FActionListFile.clear();
  // FDialogMode is set before the tab, so if the tab change reaches ChangeDialogMode, it finds the
  // mode unchanged and returns.
  FLoading = true;
  FDialogMode = mode;
  FTabs->SetTabIndex(mode);
  FLoading = false;
  // Captions and scope cells take the language before the list is loaded.
  SetLanguage(source.Language);

  // FLoading stays on while the name is set, so filling it marks nothing modified.
  FLoading = true;
  if (source.ListType == alListNew) {
    FNewList = true;
    FNameEdit->setText(ToQString(ActionListSlotText(707)));
  } else if (source.ListType == alListDefault) {
    FNewList = false;
    FNameEdit->setText(QStringLiteral("default"));
    // Cleared before loading because the load sets and clears FLoading itself.
    FLoading = false;
    LoadActionListFromString(source.TextOrPath);
    // The default list has a fixed name, so its panel is hidden; Save as new shows it again.
    FNamePanel->hide();
    if (QAction* item = MenuItem(cmdSaveAsNew)) item->setVisible(true);
  } else if (source.ListType == alListFile) {
    FNewList = false;
    FActionListFile = source.TextOrPath;
    // The list's own name: only the list extension is left out, as in the
    // host's chooser, so that a list named "a.b" keeps its file.
    FNameEdit->setText(ToQString(ExtractFileNameWithoutPathAndExt(source.TextOrPath)));
    FLoading = false;
    LoadActionListFromFile(source.TextOrPath);
  }
  // Whatever the load did, the opened list starts unmodified and the title matches its type.
  FLoading = false;
  SetModified(false);
  RefreshCaption();
  // The chooser is initialised first because the configuration panel starts from the chooser's
  // selected action.
  FTypeChooser->Init(list, FGroupFilter);
  FConfigPanel->Init(list, FGroupFilter, FTypeChooser->SelectedAction);
  PlaceWindowOverHost(this, FParentContainer);
  show();
  // Its layout may have made it larger than it was before it was shown.
  PlaceWindowOverHost(this, FParentContainer);
}

void TSettingsContainerActionListEditorSpr::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Each showing starts with the composer's side at kLeftSideWidth.
  FSplitter->SetSplitterPositionProperty(kLeftSideWidth);
}

// --- Loading and the views ---------------------------------------------------------------

void TSettingsContainerActionListEditorSpr::SetModified(bool value) { FModified = value; }

bool TSettingsContainerActionListEditorSpr::LoadActionListFromFile(const std::string& path) {
  FLoading = true;
  // Both views are emptied under FLoading, and without the deletion notification, so neither marks
  // the list modified.
  FListView->RemoveAllWithoutDeletionDoneNotification();
  FMemo->SetText("");
  FLoading = false;
  // The path is kept even when the file is missing or unreadable, so saving under the same name
  // writes to it without the rename question.
  FActionListFile = path;
  // A missing file leaves both views empty and returns false, with no message.
  if (!ActionListPathExists(path)) return false;
  std::string text;
  try {
    text = LoadString(path);
  } catch (const EFileError&) {
    // A list that cannot be read is shown empty.
    return false;
  } catch (const std::bad_alloc&) {
    // As a list whose rows do not fit.
    text.clear();
    // The empty text resets the current view first; ListDoesNotFit then turns the editor into a
    // new list.
    LoadActionListFromString(std::string());
    ListDoesNotFit();
    return false;
  }
  LoadActionListFromString(text);
  return true;
}

void TSettingsContainerActionListEditorSpr::LoadActionListFromString(const std::string& text) {
  FLoading = true;
  // Only the view in use is filled; ChangeDialogMode fills the other from it later.
  if (FDialogMode == alDialogModeRows) {
    // Without a list the rows stay as they are.
    if (FActionList) {
      if (AddActionListToListView(*FListView, *FActionList, text, true)) {
        TellIfNumbersCut(*FActionList);
      } else {
        ListDoesNotFit();
      }
    }
  } else if (!ShowInTextView(text)) {
    // The new list it then holds is empty, in the view and as its source.
    FMemo->SetText(std::string());
    FTextViewSource = std::string();
    FTextViewEdited = false;
    ListDoesNotFit();
  }
  FLoading = false;
  // Every load ends unmodified, a failed one too.
  SetModified(false);
}

bool TSettingsContainerActionListEditorSpr::ShowInTextView(const std::string& text) {
  try {
    // The source is kept first: the view's own text is the larger part.
    std::string source = text;
    // On failure the function returns before the swap, so FTextViewSource still matches what the
    // memo holds.
    if (!FMemo->SetTextWithinMemory(text)) return false;
    // The swap does not throw, so once the copy succeeds the source changes only together with the
    // memo.
    FTextViewSource.swap(source);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Filled but not yet edited, so CurrentText reads the source rather than the memo.
  FTextViewEdited = false;
  return true;
}

void TSettingsContainerActionListEditorSpr::ListDoesNotFit() {
  ActionListMessageBox(4, ActionListDoesNotFitText());
  // The empty rows become a new list: saving them asks for a name and never
  // replaces the list that did not fit.
  FNewList = true;
  FActionListFile.clear();
  FActionListType = alListNew;
  // The earlier FLoading is restored rather than cleared, because this also runs inside loads that
  // still hold it.
  const bool loading = FLoading;
  FLoading = true;
  FNameEdit->setText(ToQString(ActionListSlotText(707)));
  FLoading = loading;
  FNamePanel->show();
  // A new list has no default to turn into a file.
  if (QAction* item = MenuItem(cmdSaveAsNew)) item->setVisible(false);
  RefreshCaption();
}

bool TSettingsContainerActionListEditorSpr::CurrentText(std::string& text) const {
  // The text view shows line breaks and invalid bytes as an editor can; a
  // list it has not edited is the list it was given, as the rows read it.
  if (FDialogMode == alDialogModeText && !FTextViewEdited && FActionList)
    return ActionListTextAsRows(*FActionList, FTextViewSource, text);
  // An edited text view gives the memo's own text.
  if (FDialogMode == alDialogModeText) return FMemo->TextWithinMemory(text);
  // Without a list the rows cannot be written out, so the result is empty and counts as success.
  if (!FActionList) {
    text.clear();
    return true;
  }
  // The row view gives its rows written out through the list's rules.
  return GetActionListFromListView(text, *FListView, *FActionList, false);
}

// Equal or out-of-range modes are ignored. If a SetTabIndex call below leads back here through
// OnTabChange, FDialogMode is already set and this returns at once.
void TSettingsContainerActionListEditorSpr::ChangeDialogMode(int32_t mode) {
  if (mode == FDialogMode || mode < alDialogModeRows || mode > alDialogModeText) return;
  const int32_t before = FDialogMode;
  // Filling the target view marks nothing modified; switching leaves the flag as it was.
  FLoading = true;
  // A list that does not fit in the other view stays in the one it is in.
  auto stay = [this, before] {
    ActionListMessageBox(4, ActionListViewDoesNotFitText());
    FDialogMode = before;
    FTabs->SetTabIndex(before);
    FLoading = false;
  };
  std::string text;
  // The text is read before the mode changes, because CurrentText reads whichever view FDialogMode
  // names.
  if (!CurrentText(text)) return stay();
  FDialogMode = mode;
  FTabs->SetTabIndex(mode);
  if (mode == alDialogModeRows) {
    // If the rows cannot take the text, the text view is kept with its text untouched.
    if (FActionList && !AddActionListToListView(*FListView, *FActionList, text, true)) return stay();
    if (FActionList) TellIfNumbersCut(*FActionList);
  } else {
    if (!ShowInTextView(text)) return stay();
    // The text view has no row to update, so the edited row is dropped and Update is hidden.
    SetVisibilityButtonUpdate(false);
    FEditedRowID = -1;
  }
  FLoading = false;
  // The host hears of the new mode only after a successful switch.
  if (OnSettingsChange) OnSettingsChange(this, FControlID);
}

void TSettingsContainerActionListEditorSpr::SetVisibilityButtonUpdate(bool visible) {
  FButtonUpdate->setVisible(visible);
}

bool TSettingsContainerActionListEditorSpr::AddOrUpdateActionFromGUI(int32_t itemID) {
  if (!FActionList) return false;
  // In the row view, itemID -1 adds a row and another id updates that row; in the text view the
  // action goes into the memo and itemID is not used.
  const bool added = FDialogMode == alDialogModeRows ? FConfigPanel->AddToOrUpdateInListView(FListView, itemID)
                                                     : FConfigPanel->AddToMemo(FMemo);
  if (added) SetModified(true);
  return added;
}

void TSettingsContainerActionListEditorSpr::ProcListSelect(int32_t itemIndex, bool selected) {
  // Unselections, out-of-range indexes and a missing list are ignored.
  if (!FActionList || !selected || itemIndex < 0 || static_cast<size_t>(itemIndex) >= FListView->VirtualItems.size())
    return;
  const TVirtualListViewItem& item = FListView->VirtualItems[static_cast<size_t>(itemIndex)];
  // Remembered before the action is parsed, so Update aims at this row.
  FEditedRowID = item.ID;
  // Cells past the end of a short row read as empty.
  auto cell = [&item](int32_t c) {
    return static_cast<size_t>(c) < item.StrValues.size() ? item.StrValues[static_cast<size_t>(c)] : std::string();
  };
  const int32_t d = FActionList->StrToAction(cell(alCellAction));
  // An unknown action name leaves the composer and the Update button as they were.
  if (d < 0) return;
  FTypeChooser->SetSelectedAction(d);
  FConfigPanel->SetActionParams(d, cell(alCellScope), cell(alCellParam1), cell(alCellParam2), cell(alCellOptions));
  SetVisibilityButtonUpdate(true);
}

void TSettingsContainerActionListEditorSpr::ProcCopy() {
  if (!FActionList) return;
  std::string text;
  // Reported when the rows do not fit into text, or when non-blank text cannot be put on the
  // clipboard; blank text is neither copied nor reported.
  if (!GetActionListFromListView(text, *FListView, *FActionList, true) ||
      (!Trim(text).empty() && !SetActionListClipboardText(text)))
    ActionListMessageBox(4, ActionListCopyDoesNotFitText());
}

void TSettingsContainerActionListEditorSpr::ProcPaste() {
  if (!FActionList) return;
  // Marked modified only when something was pasted.
  if (PasteActionListIntoListView(*FListView, *FActionList)) SetModified(true);
}

bool TSettingsContainerActionListEditorSpr::PreparePopupMenu() {
  const int32_t rows = FListView->GetItemCount();
  const int32_t selected = static_cast<int32_t>(FListView->GetSelectedRows().size());
  const bool clipboard = ActionListClipboardHasText();
  const bool swappable = FActionList && SettingsContainerActionListListViewHasSwapableItems(*FListView, *FActionList);
  // Option-type sets read from the rows; without a list both are empty, so no option entry shows.
  const auto [addable, present] = FActionList
                                      ? SettingsContainerActionListListViewGetOptionInfo(*FListView, *FActionList, true)
                                      : std::pair<TActionListOptionTypes, TActionListOptionTypes>{0, 0};
  bool any = false;
  for (QAction* item : FPopupMenu->actions()) {
    if (item->isSeparator()) continue;
    // Visibility rules: removing selected or not-selected rows is offered only for part of the
    // rows. For example, 2 of 5 selected shows both entries, while 5 of 5 shows neither, since
    // Remove All covers it.
    const int32_t command = GetTag(item);
    bool visible = false;
    if (command == cmdCopy)
      visible = selected > 0;
    else if (command == cmdPaste)
      visible = clipboard;
    else if (command == cmdSwap)
      visible = swappable;
    else if (command >= cmdAddOption && command < cmdAddOption + kActionListLetterCount)
      visible = ActionListHasOption(addable, static_cast<TActionListOptionType>(command - cmdAddOption));
    else if (command >= cmdRemoveOption && command < cmdRemoveOption + kActionListLetterCount)
      visible = ActionListHasOption(present, static_cast<TActionListOptionType>(command - cmdRemoveOption));
    else if (command == cmdRemoveSelected || command == cmdRemoveNotSelected)
      visible = selected > 0 && selected < rows;
    else if (command == cmdRemoveAll)
      visible = rows > 0;
    item->setVisible(visible);
    any = any || visible;
  }
  // Dividers are adjusted to the visible entries.
  CHSetVisibilityOfDividersFromPopupMenu(FPopupMenu);
  return any;
}

// --- Commands -----------------------------------------------------------------------------

void TSettingsContainerActionListEditorSpr::ProcCommand(int32_t command) {
  switch (command) {
    case cmdSave: SaveCurrentList(); break;
    case cmdSaveAsNew: ChangeDefaultListToCustomListDialog(); break;
    // The flag is cleared first so closeEvent closes without asking to save.
    case cmdDiscard:
      SetModified(false);
      close();
      break;
    case cmdClose: close(); break;
    case cmdAdd: AddOrUpdateActionFromGUI(-1); break;
    case cmdUpdate: AddOrUpdateActionFromGUI(FEditedRowID); break;
    case cmdViewList: ChangeDialogMode(alDialogModeRows); break;
    case cmdViewText: ChangeDialogMode(alDialogModeText); break;
    case cmdCopy: ProcCopy(); break;
    case cmdPaste: ProcPaste(); break;
    case cmdRemoveSelected: FListView->RemoveSelected(); break;
    case cmdRemoveNotSelected: FListView->RemoveNotSelected(); break;
    case cmdRemoveAll: FListView->RemoveAll(); break;
    case cmdSwap:
      if (FActionList) SettingsContainerActionListListViewSwapSwapableItems(*FListView, *FActionList);
      SetModified(true);
      break;
    // The option commands form two ranges: command 82, for example, removes option type 82 -
    // cmdRemoveOption = 2. Commands outside both ranges do nothing.
    default:
      if (!FActionList) break;
      if (command >= cmdAddOption && command < cmdAddOption + kActionListLetterCount) {
        SettingsContainerActionListListViewAddOption(*FListView, *FActionList,
                                                     static_cast<TActionListOptionType>(command - cmdAddOption));
        SetModified(true);
      } else if (command >= cmdRemoveOption && command < cmdRemoveOption + kActionListLetterCount) {
        SettingsContainerActionListListViewRemoveOption(*FListView, *FActionList,
                                                        static_cast<TActionListOptionType>(command - cmdRemoveOption));
        SetModified(true);
      }
      break;
  }
}

// Turns the opened default list into a new file list, with an empty name, no file and the modified
// flag set. The next save then needs a name and writes a file instead of handing text back.
void TSettingsContainerActionListEditorSpr::ChangeDefaultListToCustomListDialog() {
  FNamePanel->show();
  FLoading = true;
  FNameEdit->clear();
  FLoading = false;
  // A file type with no file: SaveCurrentList takes the file branch and asks no rename question.
  FActionListType = alListFile;
  FActionListFile.clear();
  FNewList = true;
  SetModified(true);
  RefreshCaption();
  if (QAction* item = MenuItem(cmdSaveAsNew)) item->setVisible(false);
}

std::string TSettingsContainerActionListEditorSpr::ListFolder() const {
  std::string folder = RootFolder + FFolderName;
  // Example: root "/x/" and folder "actionlists" give "/x/actionlists/". The "/" is added only
  // when missing, also to an empty join.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string TSettingsContainerActionListEditorSpr::ListPath(const std::string& name) const {
  // Example: name "work" with extension "al" gives "/x/actionlists/work.al".
  return ListFolder() + name + "." + FFileExtension;
}

bool TSettingsContainerActionListEditorSpr::SaveCurrentList() {
  TSettingsContainerSpr* container = ParentContainer();
  // Without the host container nothing is saved.
  if (!container) return false;
  int32_t savedType = FActionListType;
  std::string value;
  bool nameChanged = false;
  // Every type but the default list is saved as a file named from the name field.
  if (FActionListType != alListDefault) {
    const std::string name = FromQString(FNameEdit->text());
    if (name.empty()) {
      ActionListMessageBox(4, ActionListSlotText(712));
      return false;
    }
    if (!FileNameOnlyContainsAllowedChars(name)) {
      ActionListMessageBox(4, ActionListSlotText(153) + "\n" + FileNameGetDisallowedCharsAsString(" "));
      return false;
    }
    const std::string path = ListPath(name);
    const std::string folderPath = ListFolder();
    bool rename = false;
    // The list came from another file. Yes renames (the old file is removed after writing), No
    // keeps the old file beside the new one, and any other answer cancels.
    if (!FActionListFile.empty() && path != FActionListFile) {
      const int32_t answer =
          ConfirmationDialog(ActionListSlotText(2), ActionListSlotText(713) + "\n\n" + ActionListSlotText(714),
                             ActionListSlotText(568), ActionListSlotText(708), ActionListSlotText(200), true);
      if (answer != kModalResultYes && answer != kModalResultNo) return false;
      rename = answer == kModalResultYes;
    }
    // A different file that already exists is overwritten only after the user agrees; saving back
    // to the loaded file asks nothing.
    if (path != FActionListFile && ActionListPathExists(path) &&
        !ConfirmationDialog(ActionListSlotText(2), ActionListSlotText(715) + "\n\n" + ActionListSlotText(716),
                            ActionListSlotText(193), ActionListSlotText(200), true))
      return false;
    std::string text;
    // The text is read only after all questions are answered.
    if (!CurrentText(text)) {
      ActionListMessageBox(4, ActionListChangeDoesNotFitText());
      return false;
    }
    // When writing fails nothing below runs, so the old file, the chooser and the modified flag
    // stay as they were.
    if (!SaveActionListFile(text, path)) return false;
    // Chooser ids are paths relative to the list folder, and an old file outside it keeps its full
    // path. Example: folder "/x/actionlists/" and file "/x/actionlists/a.al" give "a.al".
    const std::string oldID =
        FActionListFile.rfind(folderPath, 0) == 0 ? FActionListFile.substr(folderPath.size()) : FActionListFile;
    const std::string newID = path.substr(folderPath.size());
    if (auto* chooser = qobject_cast<TIDComboBox*>(container->GetControlRef(FControlID))) {
      // The chooser's OnChange is detached while its entries change, so these edits do not reach
      // the host as a user choice; it is put back after the selection.
      const TIDNotifyEvent handler = chooser->OnChange;
      chooser->OnChange = nullptr;
      if (rename) {
        std::error_code ec;
        // The old file is removed only once the new one is written; a failure to remove is caught
        // in ec and otherwise ignored.
        std::filesystem::remove(FActionListFile, ec);
        chooser->DeleteElement(oldID, alListFile);
      }
      // A list saved over an existing file is already in the chooser.
      if ((rename || path != FActionListFile) && chooser->GetIndexOfIntIdAndStrId(alListFile, newID) < 0) {
        chooser->AddElement(name, newID, alListFile);
        chooser->Sort();
      }
      chooser->SetSelectedStrId(newID);
      chooser->OnChange = handler;
      // OnActionListChange later learns whether the chooser's id changed.
      nameChanged = oldID != newID;
    } else if (rename) {
      std::error_code ec;
      std::filesystem::remove(FActionListFile, ec);
    }
    value = newID;
    // From here the editor holds a file list at the new path, so saving again under the same name
    // asks nothing.
    FActionListFile = path;
    FActionListType = alListFile;
    savedType = alListFile;
  } else {
    std::string text;
    if (!CurrentText(text)) {
      ActionListMessageBox(4, ActionListChangeDoesNotFitText());
      return false;
    }
    // The default list is not written here; its text goes to the host through
    // OnDefaultActionListChange.
    if (OnDefaultActionListChange) OnDefaultActionListChange(this, FControlID, text);
    value = "default";
  }
  SetModified(false);
  RefreshCaption();
  // The control shows the saved list again, unless it shows another list
  // than the default list that was saved here.
  if (savedType != alListDefault || container->ActionListShows(FControlID, alListDefault, value))
    container->ShowSavedActionList(FControlID, savedType, value);
  if (OnActionListChange) OnActionListChange(this, FControlID, nameChanged);
  return true;
}

void TSettingsContainerActionListEditorSpr::RefreshCaption() {
  // Title by type: a new list, a file list (the name without folder or extension), or the default
  // list when there is no file.
  std::string caption;
  if (FNewList)
    caption = ActionListSlotText(707);
  else if (!FActionListFile.empty())
    caption = SprColonCaption(ActionListSlotText(709), ExtractFileNameWithoutPathAndExt(FActionListFile), FLanguage);
  else
    caption = ActionListSlotText(705);
  setWindowTitle(ToQString(caption));
}

void TSettingsContainerActionListEditorSpr::closeEvent(QCloseEvent* e) {
  // Yes saves, and a failed or cancelled save keeps the window open; No closes without saving.
  if (FModified) {
    const bool save = ConfirmationDialog(ActionListSlotText(2), ActionListSlotText(FNewList ? 718 : 717),
                                         ActionListSlotText(67), ActionListSlotText(69), false);
    if (save && !SaveCurrentList()) {
      e->ignore();
      return;
    }
  }
  e->accept();
  // closeEvent may come more than once, but OnUnregister is sent only for the first accepted
  // close.
  if (FClosing) return;
  FClosing = true;
  if (OnUnregister) OnUnregister(this, FHostIndex);
}

// --- Texts --------------------------------------------------------------------------------

void TSettingsContainerActionListEditorSpr::CaptionMenus() {
  // Commands without a menu entry are skipped.
  auto set = [this](int32_t command, const std::string& text) {
    if (QAction* item = MenuItem(command)) item->setText(ToQString(text));
  };
  FMenuFile->setTitle(ToQString(ActionListSlotText(9)));
  FMenuView->setTitle(ToQString(ActionListSlotText(127)));
  set(cmdSave, ActionListSlotText(204));
  set(cmdSaveAsNew, ActionListSlotText(708));
  set(cmdClose, ActionListSlotText(227));
  set(cmdViewList, ActionListSlotText(263));
  set(cmdViewText, ActionListSlotText(576));
  set(cmdCopy, ActionListSlotText(40));
  set(cmdPaste, ActionListSlotText(41));
  set(cmdSwap, ActionListSlotText(724));
  // Each option entry's caption is the same text, with <X> replaced by that option's menu name.
  for (int32_t i = 0; i < kActionListLetterCount; ++i) {
    set(cmdAddOption + i, StringReplaceFast(ActionListSlotText(725), "<X>", ActionListOptionMenuText(i)));
    set(cmdRemoveOption + i, StringReplaceFast(ActionListSlotText(726), "<X>", ActionListOptionMenuText(i)));
  }
  set(cmdRemoveSelected, ActionListSlotText(55));
  set(cmdRemoveNotSelected, ActionListSlotText(58));
  set(cmdRemoveAll, ActionListSlotText(53));
}

void TSettingsContainerActionListEditorSpr::SetLanguage(uint32_t language) {
  FLanguage = language;
  // Only when the program texts are loaded; otherwise the English captions from BuildGUI stay.
  if (!SprResGlobalArr.empty()) {
    CaptionMenus();
    FTabs->SetCaption(ActionListSlotText(704));
    FTabs->GetTab(alDialogModeRows)->SetCaption(ActionListSlotText(263));
    FTabs->GetTab(alDialogModeText)->SetCaption(ActionListSlotText(576));
    FNamePanel->SetCaption(ActionListSlotText(711));
    FNewActionPanel->SetCaption(ActionListSlotText(721));
    SetActionListColumnCaptions(*FListView, ActionListSlotText(727));
    FButtonAdd->setText(ToQString(ActionListSlotText(529)));
    FButtonUpdate->setText(ToQString(ActionListSlotText(35)));
    FButtonSave->setText(ToQString(ActionListSlotText(204)));
    FButtonDiscard->setText(ToQString(ActionListSlotText(69)));
    RefreshCaption();
  }
  // The composer and the rows' scope cells follow the language even without program texts.
  FTypeChooser->SetLanguage(language);
  FConfigPanel->SetLanguage(language);
  if (FActionList) RefreshActionListScopeCells(*FListView, *FActionList);
}
