/*
 * Builds and runs the filter options window lazily: the first ShowModal calls BuildWindow, which
 * sizes the window from FilterOptionsDialogGeometry and fills a Filter tab and a Settings tab
 * through the local TPage helper, seeding each control from the dialog's public properties. While
 * exec runs, a deferred step widens the window if the filter page's content needs more width than
 * it has. The window's finished signal, emitted on OK, Cancel or close, calls ReadControls, which
 * copies every control back into the properties. The widgets are owned by the QDialog held in
 * FForm, which the destructor deletes.
 */
#include "filelist/qt/file_filter_options_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "controls/advanced_edit.h"
#include "controls/dialogs.h"
#include "controls/filter_sections.h"
#include "controls/line_field.h"
#include "controls/multiline_check.h"
#include "controls/options_panel.h"
#include "foundation/file_types.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/qt/scroll_box.h"
#include "foundation/str_transform.h"

namespace {

// Sizes in pixels at kDesignPixelsPerInch; every use is scaled by the screen's logical DPI, so at
// 144 pixels per inch the width 400 becomes 600.
constexpr int32_t kDesignWidth = 400;
constexpr int32_t kDesignHeight = 550;
constexpr int32_t kMinWidth = 250;
constexpr int32_t kMinHeight = 350;
constexpr int32_t kMinHeightWithFileTypes = 500;
constexpr double kDesignPixelsPerInch = 96;
// Room left free of the available screen area, in inches, so the pixel margin grows with DPI.
constexpr double kScreenMarginInches = 1.4;
constexpr int32_t kMinButtonWidth = 75;

// One page of the window: controls stacked from the top, scrolled when the
// window is smaller than they are.
class TPage {
 public:
  // The scroll box becomes the tab's page, and FContent's layout has no margins or spacing, so all
  // gaps on a page come from the margins set by Heading and Add.
  TPage(QTabWidget* pages, const std::string& caption, double scale) : FScale(scale) {
    auto* scroll = new TScrollBox(pages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The grids need their columns' width; below it the page scrolls
    // sideways rather than cutting boxes off.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FContent = new QWidget(scroll);
    FLayout = new QVBoxLayout(FContent);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    scroll->setWidget(FContent);
    pages->addTab(scroll, ToQStringAsWritten(caption));
  }

  QWidget* Content() const { return FContent; }
  // Rounds to the nearest pixel: at scale 1.25, S(10) is 12.5, which lround makes 13.
  int32_t S(int32_t pixels) const { return static_cast<int32_t>(std::lround(pixels * FScale)); }

  void Heading(const std::string& text) {
    // A heading that opens the page gets 10 pixels above it; any later heading, after a control or
    // another heading, gets 15.
    QLabel* label = CreateFilterHeading(text, FContent, FFirst ? S(10) : S(15));
    label->setContentsMargins(S(10), label->contentsMargins().top(), S(10), S(5));
    FLayout->addWidget(label);
    FFirst = false;
  }
  // indent: room on the left beyond the page's margin.
  template <typename TControl>
  TControl* Add(TControl* control, int32_t below, int32_t indent = 0) {
    // The holder carries the margins (10 + indent on the left, 10 on the right, below underneath),
    // so a caller can hide a whole row, margins included, through the control's parentWidget().
    auto* holder = new QWidget(FContent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(S(10 + indent), 0, S(10), S(below));
    control->setParent(holder);
    layout->addWidget(control);
    FLayout->addWidget(holder);
    FFirst = false;
    return control;
  }
  // The stretch keeps the rows packed at the top when the window is taller than they are.
  void Finish() { FLayout->addStretch(1); }

 private:
  double FScale;
  bool FFirst = true;
  QWidget* FContent = nullptr;
  QVBoxLayout* FLayout = nullptr;
};

// Made without a parent; Add, or the caller, reparents it into its holder.
template <typename TButton>
TButton* Button(const std::string& caption, bool checked) {
  auto* button = new TButton;
  button->setText(ToQStringAsWritten(caption));
  button->setChecked(checked);
  return button;
}

}  // namespace

// Worked example at 120 pixels per inch on a 1366 by 728 available area: the scale is 1.25, the
// width 500, the height 688 and the minimum 313 by 438 (625 with file types). The margin is 168,
// and 688 + 168 exceeds 728, so the height becomes 560 while the width stays. Minimums are never
// reduced, so the result can fall below them; BuildWindow takes the larger.
TFilterOptionsGeometry FilterOptionsDialogGeometry(bool showFilterFileType, double pixelsPerInch, int32_t screenWidth,
                                                   int32_t screenHeight) {
  TFilterOptionsGeometry g;
  g.Scale = pixelsPerInch > 0 ? pixelsPerInch / kDesignPixelsPerInch : 1;
  auto scaled = [&](int32_t pixels) { return static_cast<int32_t>(std::lround(pixels * g.Scale)); };
  g.Width = scaled(kDesignWidth);
  g.Height = scaled(kDesignHeight);
  g.MinWidth = scaled(kMinWidth);
  g.MinHeight = scaled(showFilterFileType ? kMinHeightWithFileTypes : kMinHeight);
  const auto margin = static_cast<int32_t>(std::lround(kScreenMarginInches * pixelsPerInch));
  if (g.Height + margin > screenHeight) g.Height = screenHeight - margin;
  if (g.Width + margin > screenWidth) g.Width = screenWidth - margin;
  return g;
}

TFileFilterOptionsDialog::TFileFilterOptionsDialog() = default;

// FForm is a QPointer, so if the dialog was already destroyed this deletes null; deleting the
// dialog also deletes every child widget.
TFileFilterOptionsDialog::~TFileFilterOptionsDialog() { delete FForm; }

int32_t TFileFilterOptionsDialog::ShowModal() {
  if (!FForm) BuildWindow();
  FOk->setFocus();
  // Once the window is laid out: captions longer than the designed window
  // has room for (German "Ausführbare Dateien" in the file-type grid) widen
  // it as far as the screen lets, so that the filter page is seen whole.
  QTimer::singleShot(0, FForm, [this] {
    if (!FFilterScroll || !FFilterScroll->widget()) return;
    const int32_t missing = FFilterScroll->widget()->minimumSizeHint().width() - FFilterScroll->viewport()->width();
    if (missing <= 0) return;
    const QScreen* screen = FForm->screen();
    const int32_t room = screen != nullptr ? screen->availableGeometry().width() - FScreenMargin : FForm->width();
    if (room > FForm->width()) FForm->resize(std::min(FForm->width() + missing, room), FForm->height());
  });
  return FForm->exec() == QDialog::Accepted ? kModalResultOK : kModalResultCancel;
}

void TFileFilterOptionsDialog::BuildWindow() {
  // No parent, so the window is top-level and its lifetime rests on FForm and the destructor.
  auto* form = new QDialog(nullptr);
  FForm = form;
  form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setWindowTitle(ToQString(StrCaption));
  form->setLayoutDirection(BidiMode);

  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 1024 by 768 at the design DPI stands in for sizing and centring.
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const TFilterOptionsGeometry g = FilterOptionsDialogGeometry(
      ShowFilterFileType, screen != nullptr ? screen->logicalDotsPerInch() : kDesignPixelsPerInch, available.width(),
      available.height());
  form->setMinimumSize(g.MinWidth, g.MinHeight);
  // The larger value, because on a small screen the geometry's margin rule can cut the size below
  // the minimum.
  form->resize(std::max(g.Width, g.MinWidth), std::max(g.Height, g.MinHeight));
  auto S = [&g](int32_t pixels) { return static_cast<int32_t>(std::lround(pixels * g.Scale)); };

  auto* root = new QVBoxLayout(form);
  root->setContentsMargins(S(10), S(10), S(10), 0);
  root->setSpacing(0);
  FPages = new QTabWidget(form);
  root->addWidget(FPages, 1);

  // The filter.
  TPage filter(FPages, StrCaption, g.Scale);
  filter.Heading(StrName);
  FNameEdit = filter.Add(new TAdvancedEdit(), 4);
  SetLineFieldValue(FNameEdit, FilterNameStr);
  FMatchCase = filter.Add(Button<TCheckBoxML>(StrMatchCase, FilterNameMatchCase), 4);
  FRegex = filter.Add(Button<TCheckBoxML>(StrInterpretAsRegex, FilterNameIsRegEx), 4);
  // A typed extension field when there is no general list; otherwise a tick grid offered from
  // FilterExtensionGeneral with FilterExtensionCurrent ticked. ReadControls relies on exactly one
  // of the two being built.
  if (FilterExtensionGeneral.empty()) {
    filter.Heading(StrExtension);
    FExtensionEdit = filter.Add(new TAdvancedEdit(), 4);
    SetLineFieldValue(FExtensionEdit, FilterExtensionCurrent);
    FExtensionEdit->setToolTip(ToQString(StrExtensionFilterDesc));
  } else {
    filter.Heading(StrFormat);
    FExtensionGrid = filter.Add(
        CreateFilterCheckGrid(
            nullptr, 4,
            OptionsFromCSVStrings(FilterExtensionCurrent, FilterExtensionGeneral, FilterExtensionGeneral, true),
            StrActivateAll, StrDeactivateAll),
        4, 10);
  }
  if (ShowFilterFileType) {
    filter.Heading(StrFileType);
    const TOptionsPanelOptions types =
        FileTypeGridOptions({StrAudioFiles, StrTextFiles, StrArchives, StrVideos, StrDocuments, StrImages, StrFonts,
                             StrOthers, StrExecutables, StrSpreadsheets, StrSourceCodes, StrWebsites, StrPlaylists},
                            FilterFileType);
    TOptionsPanel* typeGrid = CreateFilterCheckGrid(nullptr, 3, types, StrActivateAll, StrDeactivateAll);
    // Columns as wide as the widest caption, so that a long one (German
    // "Ausführbare Dateien") is never cut; the page scrolls sideways below it.
    typeGrid->SetFixedControlWidth(1);
    FFileTypeGrid = filter.Add(typeGrid, 4, 10);
  }
  filter.Heading(StrOptionen);
  FSubDirs = filter.Add(Button<TCheckBoxML>(StrSearchSubDirs, SearchSubDirs), 4);
  FHidden = filter.Add(Button<TCheckBoxML>(StrIncludeHiddenFilesAndFolders, AddHiddenFiles), 4);
  FOnlyText = filter.Add(Button<TCheckBoxML>(StrOnlyTextFiles, AddOnlyTextFiles), 4);
  // The holder is hidden, not only the check box, so no empty margin is left in its place.
  FOnlyText->parentWidget()->setVisible(ShowOptionOnlyTextFiles);
  filter.Finish();

  // The settings.
  TPage settings(FPages, StrSettings, g.Scale);
  settings.Heading(StrApplicationApply);
  FFolderSearchOnly =
      settings.Add(Button<TRadioButtonML>(StrApplyFilterOnlyForFolderSearch, !ApplyFilterForSingleFiles), 4);
  FSingleFiles = settings.Add(Button<TRadioButtonML>(StrApplyFilterAlsoForSingleFiles, ApplyFilterForSingleFiles), 4);
  settings.Heading(StrUpdateN);
  auto* updateLabel = settings.Add(new QLabel(ToQString(StrUpdateFileListAfterFilterChange)), 5);
  updateLabel->setWordWrap(true);
  // The update choice is a group of its own, apart from the application
  // choice above it.
  auto* updatePanel = settings.Add(new QWidget, 4);
  auto* updateLayout = new QVBoxLayout(updatePanel);
  updateLayout->setContentsMargins(0, 0, 0, 0);
  updateLayout->setSpacing(S(4));
  // These three are created outside Add so that they share one holder with a tight S(4) spacing
  // instead of three separate rows.
  FAlways = Button<TRadioButtonML>(StrAlways, UpdateFileListAfterFilterChange == anaOptAlways);
  FNever = Button<TRadioButtonML>(StrNever, UpdateFileListAfterFilterChange == anaOptNever);
  FAsk = Button<TRadioButtonML>(StrAsk, UpdateFileListAfterFilterChange == anaOptAsk);
  for (QRadioButton* radio : {FAlways, FNever, FAsk}) {
    radio->setParent(updatePanel);
    updateLayout->addWidget(radio);
  }
  settings.Finish();
  // Each radio button sits in a holder of its own, so the groups are made
  // explicit rather than left to the parent widgets.
  auto* application = new QButtonGroup(form);
  application->addButton(FFolderSearchOnly);
  application->addButton(FSingleFiles);
  auto* update = new QButtonGroup(form);
  for (QRadioButton* radio : {FAlways, FNever, FAsk}) update->addButton(radio);

  // The buttons, at the left (at the right when mirrored).
  auto* bar = new QWidget(form);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, S(10), S(6), S(10));
  barLayout->setSpacing(S(12));
  FOk = new QPushButton(ToQString(StrOk), bar);
  FCancel = new QPushButton(ToQString(StrCancel), bar);
  for (QPushButton* button : {FOk, FCancel}) {
    button->setMinimumWidth(S(kMinButtonWidth));
    barLayout->addWidget(button);
  }
  barLayout->addStretch(1);
  FOk->setDefault(true);
  root->addWidget(bar);
  QObject::connect(FOk, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(FCancel, &QPushButton::clicked, form, &QDialog::reject);
  // finished is emitted for accept, reject and a closed window alike, so the properties are
  // overwritten on Cancel as well.
  QObject::connect(form, &QDialog::finished, form, [this] { ReadControls(); });

  // The filter page was added first, so tab 0 is its scroll box; the deferred widening in
  // ShowModal reads it.
  FFilterScroll = static_cast<QScrollArea*>(FPages->widget(0));
  // The same rounding of 1.4 inches that the geometry uses, kept for the widening step, which runs
  // after this function has returned.
  FScreenMargin = static_cast<int32_t>(
      std::lround(kScreenMarginInches * (screen != nullptr ? screen->logicalDotsPerInch() : kDesignPixelsPerInch)));

  // A wrapped label lays its text out in the text's own direction, so an
  // untranslated English text would stand at the left of a mirrored window.
  if (BidiMode == Qt::RightToLeft)
    for (QLabel* label : form->findChildren<QLabel*>()) label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  form->move(available.center() - form->rect().center());
}

void TFileFilterOptionsDialog::ReadControls() {
  // The grid's ticked values are joined with ","; the typed text is trimmed first.
  if (FExtensionEdit != nullptr)
    FilterExtensionCurrent = Trim(LineFieldValue(FExtensionEdit));
  else
    FilterExtensionCurrent = FExtensionGrid->GetCheckedStringValuesAsCSVString(",");
  // FFileTypeGrid exists only when ShowFilterFileType was set at build time; otherwise
  // FilterFileType keeps its value.
  if (ShowFilterFileType && FFileTypeGrid != nullptr)
    FilterFileType = FFileTypeGrid->GetCheckedStringValuesAsCSVString(",");
  SearchSubDirs = FSubDirs->isChecked();
  AddHiddenFiles = FHidden->isChecked();
  AddOnlyTextFiles = FOnlyText->isChecked();
  ApplyFilterForSingleFiles = FSingleFiles->isChecked();
  FilterNameStr = LineFieldValue(FNameEdit);
  FilterNameMatchCase = FMatchCase->isChecked();
  FilterNameIsRegEx = FRegex->isChecked();
  // If none of the three update choices is checked, the property keeps its previous value.
  if (FAlways->isChecked())
    UpdateFileListAfterFilterChange = anaOptAlways;
  else if (FNever->isChecked())
    UpdateFileListAfterFilterChange = anaOptNever;
  else if (FAsk->isChecked())
    UpdateFileListAfterFilterChange = anaOptAsk;
}
