/*
 * Builds and runs a modal folder chooser that can also serve as a file search dialog with a filter
 * side panel. Execute builds the window, lets OnShow load the tree and wire the path edit, then
 * runs it and schedules its deletion. While it is open, ProcChange copies each control's state
 * into the matching public field. The path edit and the tree keep each other in step through
 * SelectInDirTreeView, SetPathsFromText and TreeSelectionChanged, with blocked signals preventing
 * echoes. TDirSelectDialogSpr swaps the built-in texts for ones from the text store.
 */
#include "controls/directory_chooser.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "controls/advanced_edit.h"
#include "controls/filter_sections.h"
#include "controls/line_field.h"
#include "controls/multiline_check.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_split.h"
#include "text/text_store.h"

namespace {
// Enter in the path edit selects the typed folder instead of closing.
class TEnterFilter : public QObject {
 public:
  // The filter is parented to the watched edit, so it is deleted along with it.
  TEnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), FAction(std::move(action)) {}
  // Both Return and keypad Enter run the action and are swallowed, so the dialog never sees them.
  // Every other event goes to the base filter.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        FAction();
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> FAction;
};

// The first heading in the side panel gets no gap above it; each later one gets 15 px.
QLabel* Heading(const std::string& text, QWidget* parent, bool first) {
  return CreateFilterHeading(text, parent, first ? 0 : 15);
}

// Wraps w in a holder with 10 px side margins and 4 px below. This makes the holder w's parent, so
// hiding w->parentWidget() hides the margins too.
void Spaced(QWidget* w, QVBoxLayout* layout) {
  auto* holder = new QWidget(w->parentWidget());
  auto* l = new QVBoxLayout(holder);
  l->setContentsMargins(10, 0, 10, 4);
  l->addWidget(w);
  layout->addWidget(holder);
}

// Strips only spaces and tabs from both ends: "  a b\t" gives "a b", and an all-blank string gives
// "".
std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

// A file search dialog gets its own caption and a filter panel that starts collapsed; a plain
// chooser gets no filter panel.
TDirSelectDialog::TDirSelectDialog(bool fileSearch) : FileSearchDialog(fileSearch) {
  StrCaption = fileSearch ? "Add Files from Folder" : "Select Directory";
  FilterOptions = fileSearch ? dsfoCollapsible : dsfoNone;
}

// FForm is normally null here, because Execute hands the window to deleteLater.
TDirSelectDialog::~TDirSelectDialog() { delete FForm; }

bool TDirSelectDialog::Execute() {
  // A window already held is run again as it stands, without BuildWindow or OnShow, and is kept.
  if (FForm) return FForm->exec() == QDialog::Accepted;
  BuildWindow();
  OnShow();
  int result = FForm->exec();
  // Closing in any way forgets the window.
  QDialog* form = FForm;
  FForm = nullptr;
  // The window dies later than this call and may outlive this object: its
  // tree must not report a selection change to us while it is taken down.
  if (FTree != nullptr) FTree->OnSelectionChanged = nullptr;
  // Deleted once control returns to the event loop, not inside the exec that just ended.
  form->deleteLater();
  return result == QDialog::Accepted;
}

void TDirSelectDialog::BuildWindow() {
  auto* form = new QDialog(nullptr);
  FForm = form;
  form->setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setLayoutDirection(BiDiMode);
  form->resize(400, 550);
  // The file-type grid is tall, so the window then needs at least 500 px of height instead of 350.
  form->setMinimumSize(400, ShowFilterFileType ? 500 : 350);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The margin is 1.4 inch in logical pixels: at 96 dpi, 134 px. With a free height of 600, 550
    // + 134 is too tall, so the height becomes max(200, 466) = 466.
    auto margin = static_cast<int>(std::lround(screen->logicalDotsPerInch() * 1.4));
    QRect avail = screen->availableGeometry();
    if (form->height() + margin > avail.height()) form->resize(form->width(), std::max(200, avail.height() - margin));
    if (form->width() + margin > avail.width()) form->resize(std::max(200, avail.width() - margin), form->height());
  }
  auto* root = new QVBoxLayout(form);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* top = new QWidget(form);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(10, 10, 10, 0);
  FPathEdit = new QLineEdit(ToQString(SelectedDir), top);
  topLayout->addWidget(FPathEdit);
  topLayout->addSpacing(6);
  // There are two subfolder boxes for one setting: the top one is shown while the side panel is
  // hidden, and ProcChange keeps them equal.
  FTopSubDirs = new TCheckBoxML(top);
  FTopSubDirs->setChecked(SearchSubDirs);
  topLayout->addWidget(FTopSubDirs);
  root->addWidget(top);

  auto* main = new QWidget(form);
  auto* mainLayout = new QHBoxLayout(main);
  mainLayout->setContentsMargins(0, 10, 0, 0);
  FTree = new TDirTreeView(main);
  FTree->SetMultiSelect(MultiSelect);
  auto* treeHolder = new QWidget(main);
  auto* treeLayout = new QVBoxLayout(treeHolder);
  treeLayout->setContentsMargins(10, 0, 10, 0);
  treeLayout->addWidget(FTree);
  FSide = new QWidget(main);
  FSide->setMinimumWidth(100);
  auto* side = new QVBoxLayout(FSide);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  side->addWidget(Heading(StrName, FSide, true));
  FNameEdit = new TAdvancedEdit(FSide);
  SetLineFieldValue(FNameEdit, FilterNameStr);
  Spaced(FNameEdit, side);
  FMatchCase = new TCheckBoxML(FSide);
  FMatchCase->setText(ToQString(StrMatchCase));
  FMatchCase->setChecked(FilterNameMatchCase);
  Spaced(FMatchCase, side);
  FRegex = new TCheckBoxML(FSide);
  FRegex->setText(ToQString(StrInterpretAsRegex));
  FRegex->setChecked(FilterNameIsRegEx);
  Spaced(FRegex, side);
  // Builds a three-column check grid with activate-all and deactivate-all labels, and reports its
  // changes to ProcChange with the panel as sender.
  auto makeOptions = [this](const TOptionsPanelOptions& options) {
    auto* panel = CreateFilterCheckGrid(FSide, 3, options, StrActivateAll, StrDeactivateAll);
    panel->OnChange = [this](QObject* s) { ProcChange(s); };
    return panel;
  };
  // Without a general extension list, extensions are typed freely. Otherwise, each general
  // extension becomes a check box, ticked when it appears in FilterExtensionCurrent.
  if (FilterExtensionGeneral.empty()) {
    side->addWidget(Heading(StrExtension, FSide, false));
    FExtEdit = new TAdvancedEdit(FSide);
    SetLineFieldValue(FExtEdit, FilterExtensionCurrent);
    FExtEdit->setToolTip(ToQString(StrExtensionFilterDesc));
    Spaced(FExtEdit, side);
  } else {
    side->addWidget(Heading(StrFormat, FSide, false));
    FExtPanel = makeOptions(
        OptionsFromCSVStrings(FilterExtensionCurrent, FilterExtensionGeneral, FilterExtensionGeneral, true));
    Spaced(FExtPanel, side);
  }
  if (ShowFilterFileType) {
    side->addWidget(Heading(StrFileType, FSide, false));
    FTypePanel = makeOptions(
        FileTypeGridOptions({StrAudioFiles, StrTextFiles, StrArchives, StrVideos, StrDocuments, StrImages, StrFonts,
                             StrOthers, StrExecutables, StrSpreadsheets, StrSourceCodes, StrWebsites, StrPlaylists},
                            FilterFileType));
    FTypePanel->SetFixedControlWidth(1);
    Spaced(FTypePanel, side);
  }
  side->addWidget(Heading(StrOptionen, FSide, false));
  FSideSubDirs = new TCheckBoxML(FSide);
  FSideSubDirs->setChecked(SearchSubDirs);
  Spaced(FSideSubDirs, side);
  FHidden = new TCheckBoxML(FSide);
  FHidden->setChecked(AddHiddenFiles);
  Spaced(FHidden, side);
  FOnlyText = new TCheckBoxML(FSide);
  FOnlyText->setText(ToQString(StrOnlyTextFiles));
  FOnlyText->setChecked(AddOnlyTextFiles);
  Spaced(FOnlyText, side);
  // Hides the holder made by Spaced rather than the box, so no empty margin remains.
  FOnlyText->parentWidget()->setVisible(ShowOptionOnlyTextFiles);
  side->addStretch(1);
  mainLayout->addWidget(treeHolder, 1);
  mainLayout->addWidget(FSide, 0);
  root->addWidget(main, 1);

  auto* bar = new QWidget(form);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 10, 10, 10);
  FCancel = new QPushButton(bar);
  FCancel->setMinimumWidth(75);
  FOk = new QPushButton(bar);
  FOk->setMinimumWidth(75);
  // No button is default or auto-default, so Enter in the path edit reaches only TEnterFilter and
  // never closes the window.
  FOk->setDefault(false);
  FOk->setAutoDefault(false);
  FCancel->setAutoDefault(false);
  FFilterButton = new QPushButton(bar);
  FFilterButton->setMinimumWidth(75);
  FFilterButton->setAutoDefault(false);
  barLayout->addWidget(FCancel);
  barLayout->addSpacing(4);
  barLayout->addWidget(FOk);
  barLayout->addStretch(1);
  barLayout->addWidget(FFilterButton);
  FFilterButton->setVisible(FileSearchDialog);
  root->addWidget(bar);
  QObject::connect(FOk, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(FCancel, &QPushButton::clicked, form, &QDialog::reject);
  QObject::connect(FFilterButton, &QPushButton::clicked, form, [this] { FilterButtonClick(); });

  // A plain chooser hides every filter part. A visible panel replaces the top subfolder box. A
  // collapsible panel stays hidden until the filter button is clicked.
  if (!FileSearchDialog) {
    FTopSubDirs->hide();
    FSide->hide();
  } else if (FilterOptions == dsfoVisible) {
    FTopSubDirs->hide();
    // The side panel open from the start gets the room the filter button
    // would give it, so that the tree is not squeezed.
    form->resize(form->width() + SidePanelRoom(), form->height());
  } else {
    FSide->hide();
  }

  auto connectCheck = [this](QCheckBox* box) {
    // FForm is the context, so these connections end when the window is destroyed.
    QObject::connect(box, &QCheckBox::toggled, FForm, [this, box] { ProcChange(box); });
  };
  for (QCheckBox* box : {static_cast<QCheckBox*>(FTopSubDirs), static_cast<QCheckBox*>(FSideSubDirs),
                         static_cast<QCheckBox*>(FMatchCase), static_cast<QCheckBox*>(FRegex),
                         static_cast<QCheckBox*>(FHidden), static_cast<QCheckBox*>(FOnlyText)})
    connectCheck(box);
  QObject::connect(FNameEdit, &QLineEdit::textChanged, FForm, [this] { ProcChange(FNameEdit); });
  // FExtEdit exists only when no general extension list was given.
  if (FExtEdit != nullptr) QObject::connect(FExtEdit, &QLineEdit::textChanged, FForm, [this] { ProcChange(FExtEdit); });
}

void TDirSelectDialog::OnShow() {
  // FShown stays false while the tree loads and jumps to SelectedDir, so TreeSelectionChanged
  // ignores those changes.
  FShown = false;
  FTree->LoadBaseDirs();
  FTree->SetPath(SelectedDir);
  FPathEdit->setText(ToQString(SelectedDir));
  SelectedDirs = {SelectedDir};
  // Connected only after the text is set above, so the initial text does not run ProcChange.
  QObject::connect(FPathEdit, &QLineEdit::textChanged, FForm, [this] { ProcChange(FPathEdit); });
  FPathEdit->installEventFilter(
      new TEnterFilter(FPathEdit, [this] { SelectInDirTreeView(FromQString(FPathEdit->text())); }));
  FTree->OnSelectionChanged = [this](QObject*) { TreeSelectionChanged(); };
  FShown = true;
  FForm->setWindowTitle(ToQString(StrCaption));
  FTopSubDirs->setText(ToQString(StrSearchSubDirs));
  FSideSubDirs->setText(ToQString(StrSearchSubDirs));
  FHidden->setText(ToQString(StrIncludeHiddenFilesAndFolders));
  FOk->setText(ToQString(StrOk));
  FCancel->setText(ToQString(StrCancel));
  // With two filters the button reads "Filter (2)"; with none it reads "Filter...".
  FFilterButton->setText(ToQString(
      StrFilter + (NumberOfFilters != 0 ? " (" + std::to_string(NumberOfFilters) + ")" : std::string("..."))));
  if (BiDiMode == Qt::RightToLeft) FForm->setLayoutDirection(Qt::RightToLeft);
  FPathEdit->setFocus();
}

// With separator ';' and multi-select, "a;;b" gives SelectedDirs {a, b} and SelectedDir "a". Blank
// parts are dropped, but kept parts are not trimmed. If every part is blank, SelectedDir is "" and
// SelectedDirs is empty.
void TDirSelectDialog::SetPathsFromText(const std::string& text) {
  if (MultiSelect && text.find(MultiSelectSeparator) != std::string::npos) {
    TStrArray parts;
    Explode(parts, std::string(1, MultiSelectSeparator), text);
    TStrArray kept;
    for (const auto& p : parts)
      if (!Trimmed(p).empty()) kept.push_back(p);
    SelectedDir = kept.empty() ? "" : kept.front();
    SelectedDirs = kept;
  } else {
    SelectedDir = text;
    SelectedDirs = {text};
  }
}

// Dispatches by sender identity; each branch copies a single control's state into its field.
void TDirSelectDialog::ProcChange(QObject* sender) {
  if (sender == FPathEdit) {
    std::string text = FromQString(FPathEdit->text());
    // The tree moves only when the text differs from its current path, which stops a selection
    // echo from reselecting.
    if (text != FTree->GetPath()) SelectInDirTreeView(text);
    SetPathsFromText(text);
  } else if (sender == FExtEdit) {
    FilterExtensionCurrent = LineFieldValue(FExtEdit);
  } else if (sender == FNameEdit) {
    FilterNameStr = LineFieldValue(FNameEdit);
  } else if (sender == FTopSubDirs || sender == FSideSubDirs) {
    auto* box = static_cast<QCheckBox*>(sender);
    SearchSubDirs = box->isChecked();
    QCheckBox* other = sender == FTopSubDirs ? FSideSubDirs : FTopSubDirs;
    // Signals are blocked so that mirroring the other box does not come back into ProcChange.
    other->blockSignals(true);
    other->setChecked(SearchSubDirs);
    other->blockSignals(false);
  } else if (sender == FMatchCase) {
    FilterNameMatchCase = FMatchCase->isChecked();
  } else if (sender == FRegex) {
    FilterNameIsRegEx = FRegex->isChecked();
  } else if (sender == FOnlyText) {
    AddOnlyTextFiles = FOnlyText->isChecked();
  } else if (sender == FHidden) {
    AddHiddenFiles = FHidden->isChecked();
  } else if (sender == FExtPanel) {
    FilterExtensionCurrent = FExtPanel->GetCheckedStringValuesAsCSVString(",");
  } else if (sender == FTypePanel) {
    FilterFileType = FTypePanel->GetCheckedStringValuesAsCSVString(",");
  }
}

void TDirSelectDialog::SelectInDirTreeView(const std::string& text) {
  // Each part of a multi-path text, empty parts included, is passed to SetPath in turn after the
  // old selection is cleared.
  FTree->clearSelection();
  if (!MultiSelect || text.find(MultiSelectSeparator) == std::string::npos) {
    FTree->SetPath(text);
    return;
  }
  TStrArray parts;
  Explode(parts, std::string(1, MultiSelectSeparator), text);
  for (const auto& p : parts) FTree->SetPath(p);
}

void TDirSelectDialog::TreeSelectionChanged() {
  // Changes made before OnShow finishes, or after Execute unhooks the tree, are ignored.
  if (!FShown) return;
  std::string path = FTree->GetPath();
  std::string shown = path;
  TStrArray paths = FTree->GetSelectedPaths();
  if (MultiSelect) {
    shown.clear();
    // In multi-select, every selected path is shown joined by the separator, e.g. "a;b"; otherwise
    // the tree's current path is shown.
    for (size_t i = 0; i < paths.size(); ++i) shown += (i ? std::string(1, MultiSelectSeparator) : "") + paths[i];
  }
  // Nothing is written while the user is typing in the edit, so typed text is not overwritten.
  // Signals are blocked so ProcChange does not feed the text back into the tree. The selection
  // fields change only in this case.
  if (shown != FromQString(FPathEdit->text()) && !FPathEdit->hasFocus()) {
    FPathEdit->blockSignals(true);
    FPathEdit->setText(ToQString(shown));
    FPathEdit->blockSignals(false);
    SelectedDir = path;
    SelectedDirs = MultiSelect ? paths : TStrArray{path};
  }
}

// Returns how much to widen the window for the side panel: 300 px with the file-type grid, else
// 200, or more if the panel needs it.
int TDirSelectDialog::SidePanelRoom() const {
  const int room = ShowFilterFileType ? 300 : 200;
  // Long file-type names (Russian, French) widen the panel's grid beyond
  // that; the window then widens further, so that the tree keeps room for
  // its folder names.
  constexpr int kTreeRoom = 200;
  const QLayout* main = FSide->parentWidget()->layout();
  // Example: a form 400 px wide, a panel wanting 450 px and a spacing of 6 give 450 + 6 + 20 + 200
  // - 400 = 276, which beats 200.
  const int needed = FSide->sizeHint().width() + main->spacing() + 20 + kTreeRoom - FForm->width();
  return std::max(room, needed);
}

// One-way: the button hides itself, and nothing here closes the panel again.
void TDirSelectDialog::FilterButtonClick() {
  FForm->resize(FForm->width() + SidePanelRoom(), FForm->height());
  FTopSubDirs->hide();
  FSide->show();
  FFilterButton->hide();
}

// Runs after the base constructor, so store texts replace the built-in captions.
TDirSelectDialogSpr::TDirSelectDialogSpr(bool fileSearch) : TDirSelectDialog(fileSearch) { SetLanguage(); }

void TDirSelectDialogSpr::SetLanguage() {
  // With an empty text store, the built-in texts stay.
  if (SprResGlobalArr.empty()) return;
  // The caption text is chosen by whether this is the file search dialog, as in the base
  // constructor.
  StrCaption = SprText(FileSearchDialog ? 530 : 520);
  StrSearchSubDirs = SprText(282);
  StrOk = SprText(192);
  StrCancel = SprText(200);
  StrFilter = SprText(93);
  StrName = SprText(241);
  StrInterpretAsRegex = SprText(111);
  StrExtension = SprText(308);
  // The extension tooltip is two store texts joined by a line break.
  StrExtensionFilterDesc = SprText(95) + "\n" + SprText(97);
  StrOptionen = SprText(26);
  StrIncludeHiddenFilesAndFolders = SprText(357);
  StrFormat = SprText(304);
  StrMatchCase = SprText(108);
}
