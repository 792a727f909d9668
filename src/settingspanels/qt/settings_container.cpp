/*
 * Builds and runs the Qt view of a settings container whose tabs and controls are described by the
 * records Tabs and ControlRecords. Initialize builds each tab's header and content panel, then
 * places each used control record into its tab's content, or into the content of the check or
 * collapsible panel built just before it, stacking widgets in vertical layouts separated by fixed
 * spacers. Values flow both ways: UpdateControlValuesInGUI writes record values into controls with
 * Updating raised, and ProcCustomControlChange reads a changed control back into text, number and
 * date-time for ControlValueChanged. Controls find their record through their tag, and wheel
 * events over bound controls scroll the whole box.
 */
#include "settingspanels/qt/settings_container.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "controls/advanced_combo_box.h"
#include "controls/advanced_edit.h"
#include "controls/caption_panels.h"
#include "controls/column_labels.h"
#include "controls/edit_with_button.h"
#include "controls/encoding_pickers.h"
#include "controls/id_combo_box.h"
#include "controls/line_field.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/multiline_check.h"
#include "controls/padding_button.h"
#include "controls/value_pickers.h"
#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"
#include "frame/qt/html_panel.h"
#include "frame/qt/widget_tags.h"
#include "settingspanels/qt/settings_container_dialogs.h"

namespace {

// Right margin of every control column, in pixels.
constexpr int32_t kRightSpacing = 8;
constexpr int32_t kBottomSpacing = 3;
// Room left under a tab's last control; a memo panel, which keeps an 11-pixel strip inside itself,
// gets kEndOfTabSpacingMemo instead.
constexpr int32_t kEndOfTabSpacing = 6;
constexpr int32_t kEndOfTabSpacingMemo = 4;
// Memo panel height when the record gives none in IntArrayValue[0].
constexpr int32_t kMemoDefaultHeight = 100;
// Minimum height of a virtual list view.
constexpr int32_t kListViewHeight = 120;

// Element i of a parameter array, 0 when it is missing.
int32_t Param(const TIntArray& values, size_t i) { return i < values.size() ? values[i] : 0; }

// Doubles each ampersand so a check-box caption reads as written instead of marking a shortcut
// key; "A&B" becomes "A&&B".
std::string Literal(const std::string& caption) { return StringReplaceFast(caption, "&", "&&"); }

// Plain text format keeps markup-like characters in captions shown as typed.
QLabel* WrappingLabel(const std::string& caption, QWidget* parent) {
  auto* label = new QLabel(ToQString(caption), parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Leading, not left: the text starts at the right in right-to-left languages.
  label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  return label;
}

// A radio that shows a value no neighbour gave it: unchecking an exclusive
// radio is refused by Qt, so exclusivity pauses meanwhile.
void SetRadioChecked(QRadioButton* radio, bool checked) {
  // Nothing happens when the state already matches, so no toggled signal is sent.
  if (radio->isChecked() == checked) return;
  QButtonGroup* group = radio->group();
  const bool groupExclusive = group && group->exclusive();
  const bool autoExclusive = radio->autoExclusive();
  if (!checked) {
    if (groupExclusive) group->setExclusive(false);
    radio->setAutoExclusive(false);
  }
  radio->setChecked(checked);
  // Group exclusivity comes back only if it was on, and the radio's own auto-exclusivity returns
  // to what it was.
  if (groupExclusive) group->setExclusive(true);
  radio->setAutoExclusive(autoExclusive);
}

}  // namespace

TSettingsContainer::TSettingsContainer(QWidget* parent) : QWidget(parent) {
  // The container takes no focus; its content is one borderless box that scrolls only vertically
  // and stretches its content widget to its width.
  setFocusPolicy(Qt::NoFocus);
  resize(150, 300);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  FScrollBox = new TScrollBox(this);
  FScrollBox->setFrameShape(QFrame::NoFrame);
  FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollBox->verticalScrollBar()->setTracking(true);
  FScrollBox->setWidgetResizable(true);
  FScrollContent = new QWidget;
  auto* content = new QVBoxLayout(FScrollContent);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(2);
  // The stretch stays last; BuildTab inserts tab frames above it so the tabs stay packed at the
  // top.
  content->addStretch(1);
  FScrollBox->setWidget(FScrollContent);
  column->addWidget(FScrollBox);
  InitializeStandardSettings();
}

TSettingsContainer::~TSettingsContainer() = default;

// --- Building --------------------------------------------------------------------

QVBoxLayout* TSettingsContainer::Column(QWidget* parent) {
  // Reuses the layout a parent already has, so all controls placed into one parent share one
  // column. A new column indents by FIndent, which Initialize sets before any building.
  if (auto* existing = qobject_cast<QVBoxLayout*>(parent->layout())) return existing;
  auto* column = new QVBoxLayout(parent);
  column->setContentsMargins(FIndent, 0, kRightSpacing, 0);
  column->setSpacing(0);
  return column;
}

// Puts control under what is already in parent's column, with a gap above it of the larger of top
// and the previous control's bottom gap: a bottom of 3 followed by a top of 11 gives 11, not 14.
// The previous bottom spacer is resized instead of adding a new one, and a fresh spacer of height
// bottom follows control. Returns the spacer above control so a caller can resize it later.
QSpacerItem* TSettingsContainer::Place(QWidget* parent, QWidget* control, int32_t top, int32_t bottom) {
  QVBoxLayout* column = Column(parent);
  // Per-parent placement state lives in FPlacements only while building; Initialize clears it at
  // the end.
  TPlacement& at = FPlacements[parent];
  QSpacerItem* above = at.LastSpacer;
  if (above) {
    above->changeSize(0, std::max(at.LastBottom, top), QSizePolicy::Minimum, QSizePolicy::Fixed);
  } else {
    // First control of this parent: its gap above is exactly top.
    above = new QSpacerItem(0, top, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(above);
  }
  column->addWidget(control);
  at.LastSpacer = new QSpacerItem(0, bottom, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column->addSpacerItem(at.LastSpacer);
  at.LastBottom = bottom;
  return above;
}

// Records marked SpaceAbove stand 11 pixels below what precedes them, others 3.
int32_t TSettingsContainer::TopSpacing(int32_t index) const { return ControlRecords[index].SpaceAbove ? 11 : 3; }

void TSettingsContainer::BindWheel(QWidget* control) {
  // eventFilter takes over wheel events only for widgets in FWheelControls, so installing the
  // filter alone would not be enough.
  FWheelControls.insert(control);
  control->installEventFilter(this);
}

// Tags both widgets with the record index; the handlers below find the record from the tag.
void TSettingsContainer::SetControls(int32_t index, QWidget* control, QWidget* captionControl) {
  FControls[index].Control = control;
  FControls[index].CaptionControl = captionControl;
  if (control) SetTag(control, index);
  if (captionControl) SetTag(captionControl, index);
}

QWidget* TSettingsContainer::CaptionLabel(int32_t index, QWidget* parent) {
  QLabel* label = WrappingLabel(ControlRecords[index].Caption, parent);
  // The caption takes the record's top spacing; the control then follows it.
  Place(parent, label, TopSpacing(index));
  BindWheel(label);
  return label;
}

void TSettingsContainer::PlaceValueControl(int32_t index, QWidget* parent, QWidget* control, bool captionAbove,
                                           int32_t top) {
  QWidget* caption = captionAbove ? CaptionLabel(index, parent) : nullptr;
  // With the caption above, the control sits 3 pixels under it, and top applies to the caption
  // instead.
  Place(parent, control, captionAbove ? 3 : top);
  SetControls(index, control, caption);
  BindChange(control, index);
}

// Connects whatever change notice the control offers to ProcCustomControlChange. The first
// matching cast wins, and a control matching no branch reports no changes.
void TSettingsContainer::BindChange(QWidget* control, int32_t index) {
  auto change = [this](QObject* sender) { ProcCustomControlChange(sender); };
  const int32_t kind = ControlRecords[index].Kind;
  if (auto* edit = qobject_cast<QLineEdit*>(control);
      edit && kind != sckDateTimeEdit && kind != sckDateTimeEditTextTop) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { ProcCustomControlChange(edit); });
  } else if (auto* memo = qobject_cast<TAdvancedMemo*>(control)) {
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { ProcCustomControlChange(memo); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::toggled, this, [this, button] { ProcCustomControlChange(button); });
  } else if (auto* panel = qobject_cast<TCheckPanel*>(control)) {
    panel->OnChange = change;
  } else if (auto* ids = qobject_cast<TIDComboBox*>(control)) {
    ids->OnChange = change;
  } else if (auto* texts = qobject_cast<TAdvancedComboBox*>(control)) {
    texts->OnChange = change;
  } else if (auto* picker = qobject_cast<TPickerComboBox*>(control)) {
    picker->OnChange = change;
  } else if (auto* codePage = qobject_cast<TCodePageComboBox*>(control)) {
    codePage->OnChange = change;
  } else if (auto* lineBreak = qobject_cast<TLineBreakComboBox*>(control)) {
    lineBreak->OnChange = change;
  } else if (auto* withEdit = qobject_cast<TIDComboBoxWithEdit*>(control)) {
    withEdit->OnChange = change;
  } else if (auto* date = qobject_cast<TDateTimeEdit*>(control)) {
    date->OnChange = change;
    date->OnEditingDone = change;
  } else if (auto* folder = qobject_cast<TEditWithButton*>(control)) {
    folder->OnChange = change;
  }
}

void TSettingsContainer::SetUpMemo(TAdvancedMemo* memo) const {
  // Memos never wrap lines; with FontMemoMonospace set they take the monospace family and size,
  // each only when given (a non-empty name, a size above 0).
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (!FontMemoMonospace) return;
  QFont font = memo->font();
  if (!FontMonospaceName.empty()) font.setFamily(ToQString(FontMonospaceName));
  if (FontMonospaceSize > 0) font.setPointSize(FontMonospaceSize);
  memo->setFont(font);
}

// Builds one tab's frame: a header row with a check box or label and an open control, and a
// content panel below that later receives the tab's controls.
void TSettingsContainer::BuildTab(int32_t index) {
  const TSettingsContainerTab& t = Tabs[index];
  TSettingsContainerTabWidgets& w = FTabWidgets[index];
  // A tab goes into its section's content panel only when that section has already been built;
  // otherwise, or without a section, into the scroll content.
  const bool inSection = t.SectionIndex >= 0 && FTabWidgets[t.SectionIndex].ContentPanel;
  QWidget* host = inSection ? FTabWidgets[t.SectionIndex].ContentPanel.data() : FScrollContent;

  auto* frame = new QWidget(host);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new TRawPanel(frame);
  header->setAutoFillBackground(true);
  // Level 1 tabs get the darker Mid header and a bold caption.
  header->setBackgroundRole(t.Level == 1 ? QPalette::Mid : QPalette::Button);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(6);
  QWidget* headerControl = nullptr;
  if (t.TabType == scTabTypeCheckBox) {
    auto* box = new TCheckBoxML(header);
    // A check-box header shows its caption literally, since a single ampersand would mark a
    // shortcut.
    box->SetCaption(ToQString(Literal(t.ShownCaption)));
    connect(box, &QCheckBox::toggled, this, [this, index](bool checked) { TabCheckBoxToggled(index, checked); });
    headerControl = box;
  } else {
    QLabel* label = WrappingLabel(t.ShownCaption, header);
    if (t.Level == 1) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    headerControl = label;
  }
  row->addWidget(headerControl, 1, Qt::AlignVCenter);
  QWidget* openControl = nullptr;
  // Check-box tabs with an option button get that button instead of the open marker; both toggle
  // the tab.
  if (t.TabType == scTabTypeCheckBox && t.ShowOptionButton) {
    auto* button = new TPaddingButton(ToQString(StrCaptionOptionButtons()), header);
    connect(button, &QPushButton::clicked, this, [this, index] { TabHeaderClicked(index); });
    openControl = button;
  } else {
    auto* marker = new TImageCheckBox(header);
    marker->SetIconSize(10);
    marker->SetAutoSize(true);
    // Opens or closes the tab only when the marker differs from TabOpen, so matching the marker to
    // the model opens nothing.
    marker->OnChange = [this, index, marker](QObject*) {
      if (Tabs[index].TabOpen != marker->Checked()) OpenTab(index, marker->Checked());
    };
    openControl = marker;
  }
  row->addWidget(openControl, 0, Qt::AlignVCenter);
  // A click anywhere on the header toggles the tab.
  header->OnClick = [this, index](QObject*) { TabHeaderClicked(index); };
  column->addWidget(header);

  auto* content = new QWidget(frame);
  if (t.Level != 1) {
    // Colours are stored with red in the low byte.
    const TGraphicsColor c = t.ColorContentBackground;
    QPalette palette = content->palette();
    // For example 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    content->setPalette(palette);
    content->setAutoFillBackground(true);
  }
  auto* contentColumn = new QVBoxLayout(content);
  // A section's tabs stand a little in from its head; controls take the indent.
  contentColumn->setContentsMargins(t.Level == 1 ? 8 : FIndent, 0, t.Level == 1 ? 0 : kRightSpacing, 0);
  contentColumn->setSpacing(t.Level == 1 ? 2 : 0);
  column->addWidget(content);

  // Both kinds of host already have a vertical layout: the scroll content from the constructor, a
  // section's content from its own BuildTab.
  auto* hostColumn = qobject_cast<QVBoxLayout*>(host->layout());
  if (host == FScrollContent)
    hostColumn->insertWidget(hostColumn->count() - 1, frame);  // above the closing stretch
  else
    hostColumn->addWidget(frame);
  // ApplyTabState, SetTabOpen, SetTabActive and ShowTabCaption reach the tab's widgets only
  // through these fields.
  w.Frame = frame;
  w.HeaderPanel = header;
  w.ContentPanel = content;
  w.HeaderControl = headerControl;
  w.OpenControl = openControl;
  BindWheel(header);
}

void TSettingsContainer::Initialize() {
  // Runs once; Tabs and ControlRecords must be complete here, since their sizes fix FControls and
  // FTabWidgets.
  if (Initialized) return;
  // The indent is the width of "ww" in the container's font less 2 pixels, so it grows with the
  // font.
  FIndent = fontMetrics().horizontalAdvance(QStringLiteral("ww")) - 2;
  FControls.assign(ControlRecords.size(), {});
  FTabWidgets.assign(Tabs.size(), {});
  // Tabs are built in index order, so a section must come before its tabs for them to nest inside
  // it.
  for (int32_t tab = 0; tab < GetTabCount(); ++tab) BuildTab(tab);

  for (int32_t tab = 0; tab < GetTabCount(); ++tab) {
    QWidget* content = FTabWidgets[tab].ContentPanel;
    QWidget* parent = content;
    // lastLevel starts at scParentTab, so the first tab-level record keeps the tab content as
    // parent.
    int32_t lastLevel = scParentTab;
    int32_t lastPlaced = -1;
    FLastButtonRow = nullptr;
    for (int32_t i = 0; IsRecordIndex(i); ++i) {
      const TSettingsContainerControl& r = ControlRecords[i];
      if (r.TabIndex != tab || !r.Used) continue;
      // The parent changes only where ParentLevel changes, and a run of one level shares the
      // parent picked at its start. A nested run needs the record just before it to be the
      // matching panel; otherwise the parent stays as it was.
      if (r.ParentLevel != lastLevel) {
        // The widget of record i - 1 may belong to another tab or be missing; the Kind test and
        // the cast guard its use.
        QWidget* previous = i > 0 ? FControls[i - 1].Control.data() : nullptr;
        if (r.ParentLevel == scParentTab) {
          parent = content;
        } else if (r.ParentLevel == scParentCheckPanel && i > 0 && ControlRecords[i - 1].Kind == sckCheckPanel) {
          if (auto* panel = qobject_cast<TCheckPanel*>(previous)) parent = panel->GetContentPanel();
        } else if (r.ParentLevel == scParentCollapsiblePanel && i > 0 &&
                   ControlRecords[i - 1].Kind == sckCollapsiblePanel) {
          if (auto* panel = qobject_cast<TCollapsiblePanel*>(previous)) parent = panel->GetContentPanel();
        }
      }
      lastLevel = r.ParentLevel;
      BuildControl(i, parent);
      // Only controls placed straight into the tab content count as its last control, not those
      // inside panels.
      if (FControls[i].Control && parent == content) lastPlaced = i;
    }
    // The last control of a tab keeps some room below it.
    TPlacement& at = FPlacements[content];
    // A tab with no placed control has no spacer and gets no end room.
    if (at.LastSpacer) {
      const int32_t kind = lastPlaced >= 0 ? ControlRecords[lastPlaced].Kind : -1;
      const bool memo = kind == sckMemo || kind == sckMemoTextTop;
      at.LastSpacer->changeSize(0, memo ? kEndOfTabSpacingMemo : kEndOfTabSpacing, QSizePolicy::Minimum,
                                QSizePolicy::Fixed);
    }
  }
  // These only serve building and are cleared once it ends.
  FPlacements.clear();
  FLastButtonRow = nullptr;
  FLastButtonRowSpacer = nullptr;
  // Set before states and values are applied, since UpdateControlValuesInGUI acts, and
  // RefreshComboBoxItems translates or sorts, only when it is true.
  Initialized = true;
  for (int32_t tab = 0; tab < GetTabCount(); ++tab) ApplyTabState(tab);
  if (!ActionListWrappers.empty()) LoadActionLists();
  UpdateControlValuesInGUI();
}

// Creates the widget for one record under parent, places it and binds its tag, wheel and change
// notice; the record's Kind decides the widget and where its caption goes.
void TSettingsContainer::BuildControl(int32_t index, QWidget* parent) {
  TSettingsContainerControl& r = ControlRecords[index];
  const int32_t top = TopSpacing(index);
  switch (r.Kind) {
    case sckLabelHeading:
    case sckLabel: {
      QLabel* label = WrappingLabel(r.Caption, parent);
      Place(parent, label, top);
      BindWheel(label);
      // A label is both its own control and its caption.
      SetControls(index, label, label);
      break;
    }
    case sckColumnLabel: {
      auto* label = new TColumnLabel(parent);
      label->SetCaption(r.Caption);
      Place(parent, label, top);
      BindWheel(label);
      SetControls(index, label, label);
      break;
    }
    case sckHTMLPanel: {
      // Links and line breaks are made from the caption text; a link click is reported as a button
      // click with the link's ID.
      auto* panel = new THTMLPanel(parent);
      panel->SetLinkColor(ColorLinks);
      panel->URLAppendix = URLAppendix;
      panel->URLAppendixForURLPart = URLAppendixForURLPart;
      panel->AutoCreateLinks = true;
      panel->AutoCreateLineBreaks = true;
      panel->SetAutoSize(true);
      panel->SetHTML(r.Caption);
      panel->OnLinkClick = [this](QObject* sender, int32_t link) { ProcHTMLPanelLinkClick(sender, link); };
      Place(parent, panel, top);
      BindWheel(panel);
      SetControls(index, panel, panel);
      break;
    }
    case sckCheckPanel: {
      auto* panel = new TCheckPanel(parent);
      panel->SetOpen(false);
      panel->SetCaption(r.Caption);
      // The panel's content column is indented with 3 pixels above; the following records at level
      // scParentCheckPanel go into it. It starts closed.
      Column(panel->GetContentPanel())->setContentsMargins(FIndent, 3, kRightSpacing, 0);
      Place(parent, panel, top);
      BindWheel(panel);
      SetControls(index, panel, panel);
      BindChange(panel, index);
      break;
    }
    case sckCollapsiblePanel: {
      // Like the check panel but without a value, so no change notice is bound.
      auto* panel = new TCollapsiblePanel(parent);
      panel->SetOpen(false);
      panel->SetCaptionBold(false);
      panel->SetCaption(r.Caption);
      Column(panel->GetContentPanel())->setContentsMargins(FIndent, 3, kRightSpacing, 0);
      Place(parent, panel, top);
      BindWheel(panel);
      SetControls(index, panel, panel);
      break;
    }
    case sckEdit:
    case sckEditTextTop:
      PlaceValueControl(index, parent, new TAdvancedEdit(parent), r.Kind == sckEditTextTop, top);
      BindWheel(GetControlRef(index));
      break;
    // The multi-label row takes the top spacing and the edit follows 3 pixels under it; the
    // multi-label then fills the caption slot that PlaceValueControl left empty.
    case sckEditMultiLabel: {
      auto* multi = new TMultiLabel(parent);
      multi->SetCaptionLeft(r.Caption);
      multi->SetCaptionCenter("");
      multi->SetCaptionRight("");
      multi->SetWordWrapLeft(mwtDotsRightAndHideOthers);
      Place(parent, multi, top);
      BindWheel(multi);
      auto* edit = new TAdvancedEdit(parent);
      PlaceValueControl(index, parent, edit, false, 3);
      BindWheel(edit);
      FControls[index].CaptionControl = multi;
      SetTag(multi, index);
      break;
    }
    // A 50-pixel edit with its caption beside it on the trailing side, taking the remaining width.
    case sckEditTextRight: {
      auto* row = new TRawPanel(parent);
      row->SetAutoSize(true);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      auto* edit = new TAdvancedEdit(row);
      edit->setFixedWidth(50);
      QLabel* label = WrappingLabel(r.Caption, row);
      line->addWidget(edit, 0, Qt::AlignVCenter);
      line->addWidget(label, 1, Qt::AlignVCenter);
      Place(parent, row, top);
      for (QWidget* w : {static_cast<QWidget*>(row), static_cast<QWidget*>(edit), static_cast<QWidget*>(label)})
        BindWheel(w);
      // The edit, not the row, is the value control, so its tag leads change handling to the
      // record.
      SetControls(index, edit, label);
      BindChange(edit, index);
      break;
    }
    // Consecutive button records under one parent share a row; a later one is appended before the
    // row's closing stretch with 4 pixels in front of it.
    case sckButton: {
      auto* button = new TPaddingButton(ToQString(r.Caption));
      // Initialize resets FLastButtonRow for each tab, so a row never runs on into another tab.
      const bool joins = index > 0 && ControlRecords[index - 1].Kind == sckButton && FLastButtonRow &&
                         FLastButtonRow->parentWidget() == parent;
      if (joins) {
        auto* line = static_cast<QHBoxLayout*>(FLastButtonRow->layout());
        // count() - 1 is the stretch's place, so the spacing and then the button go in front of
        // it.
        line->insertSpacing(line->count() - 1, 4);
        line->insertWidget(line->count() - 1, button);
        // A row of several buttons stands 4 pixels below what is above it.
        if (FLastButtonRowSpacer) {
          FLastButtonRowSpacer->changeSize(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
          // Invalidating the parent's layout makes the new spacer height take effect.
          FLastButtonRow->parentWidget()->layout()->invalidate();
        }
      } else {
        auto* row = new TRawPanel(parent);
        row->SetAutoSize(true);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 2);
        line->setSpacing(0);
        line->addWidget(button);
        line->addStretch(1);
        // The spacer above the row is kept so a joining button can shrink it to 4.
        FLastButtonRowSpacer = Place(parent, row, top);
        BindWheel(row);
        FLastButtonRow = row;
      }
      connect(button, &QPushButton::clicked, this, [this, button] { ProcButtonClick(button); });
      BindWheel(button);
      SetControls(index, button, button);
      break;
    }
    case sckMemo:
    case sckMemoTextTop: {
      QWidget* caption = r.Kind == sckMemoTextTop ? CaptionLabel(index, parent) : nullptr;
      auto* panel = new TExpandablePanel(parent);
      // Height comes from IntArrayValue[0], else kMemoDefaultHeight; the panel is fixed at that
      // (at least 1) and can be resized down to half of it but not below 35. For example 100 gives
      // a minimum of 50, and 40 gives 35.
      const int32_t height = r.IntArrayValue.empty() ? kMemoDefaultHeight : r.IntArrayValue[0];
      panel->setFixedHeight(std::max(1, height));
      panel->ConstraintsMinHeight = std::max(35, height / 2);
      panel->SetShowButtonPlus(true);
      panel->ResizeAreaBottom = 11;
      auto* fill = new QVBoxLayout(panel);
      // Keeps an 11-pixel strip under the memo, the same height as ResizeAreaBottom.
      fill->setContentsMargins(0, 0, 0, 11);
      auto* memo = new TAdvancedMemo(panel);
      SetUpMemo(memo);
      fill->addWidget(memo);
      // The panel is tagged too, because ProcMemoButtonPlusClick receives the panel as sender and
      // finds the record by its tag.
      SetTag(panel, index);
      panel->OnButtonPlusClick = [this](QObject* sender) { ProcMemoButtonPlusClick(sender); };
      // A memo with its caption above follows it at 3 pixels; no gap is kept below the panel.
      Place(parent, panel, r.Kind == sckMemo ? top : 3, 0);
      // The memo, not the panel, is the value control.
      SetControls(index, memo, caption);
      BindChange(memo, index);
      break;
    }
    case sckCheckBox: {
      auto* box = new TCheckBoxML(parent);
      box->SetCaption(ToQString(r.Caption));
      Place(parent, box, top);
      BindWheel(box);
      SetControls(index, box, box);
      BindChange(box, index);
      break;
    }
    case sckRadioButton:
    case sckRadioButtonGroupItem: {
      auto* radio = new TRadioButtonML(parent);
      radio->SetCaption(ToQString(r.Caption));
      if (r.Kind == sckRadioButtonGroupItem) {
        // Each group is exclusive on its own, whatever stands beside it.
        QButtonGroup*& group = FRadioGroups[r.LinkIndex];
        if (!group) group = new QButtonGroup(this);
        group->addButton(radio);
      }
      Place(parent, radio, top);
      BindWheel(radio);
      SetControls(index, radio, radio);
      BindChange(radio, index);
      break;
    }
    case sckRadioButtonGroup:
      // A group record builds only its caption label, and only when it has a caption slot; its
      // member radios come from their own records.
      if (r.CaptionTextSlot >= 0) SetControls(index, nullptr, CaptionLabel(index, parent));
      break;
    case sckIDComboBox:
    case sckIDComboBoxTextTop: {
      auto* box = new TIDComboBox(parent);
      box->setMaxVisibleItems(26);
      box->SetAllowEditing(r.AllowEditing);
      PlaceValueControl(index, parent, box, r.Kind == sckIDComboBoxTextTop, top);
      // Items are filled while Initialized is still false, so they are neither translated nor
      // sorted here.
      RefreshComboBoxItems(index);
      break;
    }
    case sckComboBoxTextTop: {
      auto* box = new TAdvancedComboBox(parent);
      box->SetDropDownCount(15);
      PlaceValueControl(index, parent, box, true, 3);
      RefreshComboBoxItems(index);
      break;
    }
    case sckNumberComboBox:
    case sckNumberComboBoxTextTop: {
      auto* box = new TNumberComboBox(parent);
      // Missing parameters count as 0.
      const int32_t low = Param(r.IntArrayValue, 0), high = Param(r.IntArrayValue, 1);
      // The picker refuses a bound that passes the other one, so widen first.
      if (low > box->ValueMax()) box->SetValueMax(high);
      box->SetValueMin(low);
      box->SetValueMax(high);
      box->SetValueInterval(Param(r.IntArrayValue, 2));
      box->SetAllowEditing(r.AllowEditing);
      PlaceValueControl(index, parent, box, r.Kind == sckNumberComboBoxTextTop, 3);
      break;
    }
    case sckFileFormatComboBox:
    case sckFileFormatComboBoxTextTop: {
      auto* box = new TFileFormatComboBox(parent);
      box->SetProfileFromInt(r.Param);
      PlaceValueControl(index, parent, box, r.Kind == sckFileFormatComboBoxTextTop, 3);
      break;
    }
    case sckAlignmentComboBox: PlaceValueControl(index, parent, new TAlignmentComboBox(parent), true, 3); break;
    case sckSizeTypeComboBox: PlaceValueControl(index, parent, new TSizeTypeComboBox(parent), true, 3); break;
    case sckCodePageComboBox: {
      auto* box = new TCodePageComboBox(parent);
      // An IntArrayValue entry switches an item group on only when it equals 1; any other or
      // missing value switches it off.
      box->ShowItems(Param(r.IntArrayValue, 0) == 1, Param(r.IntArrayValue, 1) == 1);
      box->SetCodePage(r.DefaultIntValue);
      PlaceValueControl(index, parent, box, true, 3);
      break;
    }
    case sckLineBreakComboBox: {
      auto* box = new TLineBreakComboBox(parent);
      box->ShowItems(Param(r.IntArrayValue, 0) == 1, Param(r.IntArrayValue, 1) == 1, Param(r.IntArrayValue, 2) == 1,
                     Param(r.IntArrayValue, 3) == 1);
      box->SetLineBreak(r.DefaultIntValue);
      PlaceValueControl(index, parent, box, true, 3);
      break;
    }
    case sckAdvancedLineBreakComboBox: {
      auto* box = new TAdvancedLineBreakComboBox(parent);
      TAdvancedLineBreakItems items;
      // The member pointers map IntArrayValue positions 0 to 11 onto the item flags, each on only
      // when its entry equals 1.
      bool TAdvancedLineBreakItems::*switches[] = {
          &TAdvancedLineBreakItems::ShowItemAutoDetect,      &TAdvancedLineBreakItems::ShowItemKeep,
          &TAdvancedLineBreakItems::ShowItemSystem,          &TAdvancedLineBreakItems::ShowItemsStandard,
          &TAdvancedLineBreakItems::ShowItemsExtended,       &TAdvancedLineBreakItems::ShowItemTab,
          &TAdvancedLineBreakItems::ShowItemCustomStr,       &TAdvancedLineBreakItems::ShowItemCustomStrs,
          &TAdvancedLineBreakItems::ShowItemCustomCP,        &TAdvancedLineBreakItems::ShowItemCustomCPs,
          &TAdvancedLineBreakItems::ShowItemFixedLineLength, &TAdvancedLineBreakItems::ShowItemNoChar};
      for (size_t k = 0; k < std::size(switches); ++k) items.*switches[k] = Param(r.IntArrayValue, k) == 1;
      box->ShowItems(items);
      box->SetSelectedStrId(r.DefaultStrValue);
      PlaceValueControl(index, parent, box, true, 3);
      break;
    }
    case sckCSVParamComboBox: {
      auto* box = new TCSVParamComboBox(parent);
      TCSVParamItems items;
      // The same mapping for positions 0 to 10 of the CSV item flags.
      bool TCSVParamItems::*switches[] = {&TCSVParamItems::ShowItemAutoDetect,
                                          &TCSVParamItems::ShowItemKeep,
                                          &TCSVParamItems::ShowItemFieldSeparatorSystem,
                                          &TCSVParamItems::ShowItemsFieldSeparators,
                                          &TCSVParamItems::ShowItemsQuotes,
                                          &TCSVParamItems::ShowItemCustomStr,
                                          &TCSVParamItems::ShowItemCustomStrs,
                                          &TCSVParamItems::ShowItemCustomCP,
                                          &TCSVParamItems::ShowItemCustomCPs,
                                          &TCSVParamItems::ShowItemFixedLength,
                                          &TCSVParamItems::ShowItemNoChar};
      for (size_t k = 0; k < std::size(switches); ++k) items.*switches[k] = Param(r.IntArrayValue, k) == 1;
      box->ShowItems(items);
      box->SetSelectedStrId(r.DefaultStrValue);
      PlaceValueControl(index, parent, box, true, 3);
      break;
    }
    case sckDateTimeEdit:
    case sckDateTimeEditTextTop: {
      auto* edit = new TDateTimeEdit(parent);
      PlaceValueControl(index, parent, edit, r.Kind == sckDateTimeEditTextTop, top);
      BindWheel(edit);
      break;
    }
    case sckFolderEdit: {
      auto* edit = new TEditWithButton(parent);
      PlaceValueControl(index, parent, edit, true, 3);
      BindWheel(edit);
      break;
    }
    case sckVirtualListView: {
      auto* view = new TVirtualListView(parent);
      view->ClearDataAndDefinitions();
      // One column per entry of Items, numbered by its position.
      for (size_t j = 0; j < r.Items.size(); ++j)
        view->AddColumn(vlvColCustomStr, static_cast<int32_t>(j), "Col", 100, static_cast<int32_t>(j), taLeftJustify,
                        vlvEditNone, vlvFormatDefault, {});
      view->setMinimumHeight(kListViewHeight);
      Place(parent, view, top);
      // The view has no caption control.
      SetControls(index, view, nullptr);
      break;
    }
    case sckVirtualListViewButtonPanel: {
      auto* row = new TRawPanel(parent);
      row->SetAutoSize(true);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(4);
      // Four buttons tagged 1 to 4; the click handler picks the command by tag and finds the view
      // through the row's record.
      for (int32_t number = 1; number <= 4; ++number) {
        auto* button = new TPaddingButton(QStringLiteral("Button%1").arg(number), row);
        SetTag(button, number);
        line->addWidget(button, 0, Qt::AlignTop);
        connect(button, &QPushButton::clicked, this,
                [this, button] { ProcVirtualListViewButtonPanelPaddingButtonClick(button); });
      }
      line->addStretch(1);
      // No gap above the row and 5 pixels under it.
      Place(parent, row, 0, 5);
      SetControls(index, row, nullptr);
      break;
    }
    case sckOrderListBox:
    case sckOrderListBoxAlt: {
      auto* box = new TVirtualListBox(parent);
      // Entries that are not record indexes are skipped; each valid one shows that record's
      // caption and carries its index as its ID.
      for (int32_t member : r.Items)
        if (IsRecordIndex(member))
          box->AddItem(ControlRecords[member].Caption, member, "", true, ControlRecords[member].CaptionTextSlot);
      box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
      // Fixed at the height PreferredHeight reports for the items just added.
      box->setFixedHeight(box->PreferredHeight());
      box->OnRearrangingDone = [this](TVirtualListBox* sender) { ProcOrderListBoxRearrangingDone(sender); };
      Place(parent, box, top);
      SetControls(index, box, nullptr);
      break;
    }
    case sckActionList: BuildActionListControl(index, parent); break;
    default: break;  // members (34, 38) and unknown kinds build nothing
  }
}

// Refills a record's combo box from ListInitializationData[ListIndex]; records without a valid
// list index are left alone.
void TSettingsContainer::RefreshComboBoxItems(int32_t index) {
  if (!IsRecordIndex(index)) return;
  const TSettingsContainerControl& r = ControlRecords[index];
  if (r.ListIndex < 0 || static_cast<size_t>(r.ListIndex) >= ListInitializationData.size()) return;
  const TSettingsContainerListInitializationData& items = ListInitializationData[r.ListIndex];
  // Both the cast and the record's kind must match, so a control of another type is ignored.
  if (auto* box = qobject_cast<TIDComboBox*>(GetControlRef(index));
      box && (r.Kind == sckIDComboBox || r.Kind == sckIDComboBoxTextTop)) {
    box->BeginUpdate();
    box->ClearElements();
    for (const TSettingsContainerListInitializationDataRec& item : items) {
      // An item with a text slot of 0 or more is added by slot; otherwise its fixed caption is
      // used.
      if (item.TextSlot >= 0)
        box->AddElement(item.TextSlot, item.StrId, item.IntId);
      else
        box->AddElement(item.Caption, item.StrId, item.IntId);
    }
    // Once built, a translation handler may take over; without one, an even Param sorts the items,
    // so 2 sorts and 3 does not.
    if (Initialized) {
      if (OnRefreshTranslationOfControl)
        OnRefreshTranslationOfControl(index);
      else
        box->SetSorted(r.Param % 2 == 0);
    }
    box->EndUpdate();
  } else if (auto* texts = qobject_cast<TAdvancedComboBox*>(GetControlRef(index));
             texts && r.Kind == sckComboBoxTextTop) {
    TStrArray captions;
    // A text combo box keeps only the captions; slots and IDs are dropped.
    for (const TSettingsContainerListInitializationDataRec& item : items) captions.push_back(item.Caption);
    texts->SetItems(captions);
  }
}

// --- Values into controls -------------------------------------------------------------

void TSettingsContainer::UpdateControlValuesInGUI() {
  // Copies each used record's value into its control. Updating stays raised meanwhile, so
  // ProcCustomControlChange and TabCheckBoxToggled ignore the notices this causes.
  if (!Initialized) return;
  Updating = true;
  for (int32_t i = 0; IsRecordIndex(i); ++i) {
    TSettingsContainerControl& r = ControlRecords[i];
    if (!r.Used) continue;
    QWidget* control = GetControlRef(i);
    // A group has no control of its own: it checks the first member whose ItemIntId equals its
    // IntValue, and with no match leaves every member as it was.
    if (r.Kind == sckRadioButtonGroup) {
      for (int32_t member : r.Items) {
        if (!IsRecordIndex(member) || ControlRecords[member].ItemIntId != r.IntValue) continue;
        if (auto* radio = qobject_cast<QRadioButton*>(GetControlRef(member))) SetRadioChecked(radio, true);
        break;
      }
      continue;
    }
    if (!control) continue;
    switch (r.Kind) {
      case sckCheckPanel: static_cast<TCheckPanel*>(control)->SetChecked(r.IntValue == 1); break;
      case sckEdit:
      case sckEditTextTop:
      case sckEditTextRight:
      case sckEditMultiLabel:
      case sckMemo:
      case sckMemoTextTop: ShowTextInControl(i, r.StrValue); break;
      case sckCheckBox: static_cast<QCheckBox*>(control)->setChecked(r.IntValue == 1); break;
      // Goes through SetRadioChecked so Qt does not refuse an uncheck.
      case sckRadioButton: SetRadioChecked(static_cast<QRadioButton*>(control), r.IntValue == 1); break;
      case sckIDComboBox:
      case sckIDComboBoxTextTop:
        if (auto* box = qobject_cast<TIDComboBox*>(control)) {
          box->SetSelectedStrId(r.StrValue);
          // IntValue is re-read so it matches the entry the box selected for StrValue.
          r.IntValue = box->SelectedIntId();
        }
        break;
      case sckActionList: UpdateActionListControl(i); break;
      case sckComboBoxTextTop: static_cast<TAdvancedComboBox*>(control)->SetText(r.StrValue); break;
      case sckNumberComboBox:
      case sckNumberComboBoxTextTop: static_cast<TNumberComboBox*>(control)->SetValue(r.IntValue); break;
      case sckFileFormatComboBox:
      case sckFileFormatComboBoxTextTop: static_cast<TFileFormatComboBox*>(control)->SetExtension(r.StrValue); break;
      case sckAlignmentComboBox: static_cast<TAlignmentComboBox*>(control)->SetAlignmentFromText(r.StrValue); break;
      case sckSizeTypeComboBox: static_cast<TSizeTypeComboBox*>(control)->SetSizeTypeFromString(r.StrValue); break;
      case sckCodePageComboBox: static_cast<TCodePageComboBox*>(control)->SetCodePage(r.IntValue); break;
      case sckLineBreakComboBox: static_cast<TLineBreakComboBox*>(control)->SetLineBreak(r.IntValue); break;
      case sckAdvancedLineBreakComboBox:
      case sckCSVParamComboBox: static_cast<TIDComboBoxWithEdit*>(control)->SetSelectedStrId(r.StrValue); break;
      case sckDateTimeEdit:
      case sckDateTimeEditTextTop:
        static_cast<TDateTimeEdit*>(control)->SetDateTimeFromYYYYMMDDHHIISS(r.StrValue);
        break;
      case sckFolderEdit: static_cast<TEditWithButton*>(control)->SetValue(r.StrValue); break;
      case sckOrderListBox:
      case sckOrderListBoxAlt: static_cast<TVirtualListBox*>(control)->SetItemOrderFromIntIDs(r.IntArrayValue); break;
      default: break;
    }
  }
  Updating = false;
  RefreshShowNumberOfCheckedTabs();
}

// Writes only when the text differs, so an unchanged control sends no change notice. Updating is
// restored rather than cleared, so a call from inside UpdateControlValuesInGUI leaves it raised.
void TSettingsContainer::ShowTextInControl(int32_t index, const std::string& text) {
  QWidget* control = GetControlRef(index);
  const bool wasUpdating = Updating;
  Updating = true;
  if (auto* memo = qobject_cast<TAdvancedMemo*>(control)) {
    if (memo->Text() != text) memo->SetText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (LineFieldValue(edit) != text) SetLineFieldValue(edit, text);
  }
  Updating = wasUpdating;
}

QWidget* TSettingsContainer::GetControlRef(int32_t index) const {
  // Any index outside FControls, negative ones included, gives nullptr.
  return index >= 0 && static_cast<size_t>(index) < FControls.size() ? FControls[index].Control.data() : nullptr;
}

QWidget* TSettingsContainer::GetCaptionControlRef(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < FControls.size() ? FControls[index].CaptionControl.data() : nullptr;
}

// --- Tabs ----------------------------------------------------------------------------------

void TSettingsContainer::ApplyTabState(int32_t index) {
  // Puts the tab's stored state on screen; a negative index becomes a huge size_t and is rejected
  // here too.
  if (static_cast<size_t>(index) >= FTabWidgets.size()) return;
  const TSettingsContainerTab& t = Tabs[index];
  TSettingsContainerTabWidgets& w = FTabWidgets[index];
  if (w.ContentPanel) w.ContentPanel->setVisible(t.TabOpen);
  // The marker's handler acts only when the marker differs from TabOpen, so matching it here opens
  // nothing.
  if (auto* marker = qobject_cast<TImageCheckBox*>(w.OpenControl)) marker->SetChecked(t.TabOpen);
  if (auto* box = qobject_cast<QCheckBox*>(w.HeaderControl)) {
    // Blocked so the tick does not reach TabCheckBoxToggled as a user activation.
    const QSignalBlocker quiet(box);
    box->setChecked(t.TabActive);
  }
  ShowTabCaption(index, t.ShownCaption);
}

// The model changes first, then the view; a content panel being shown is resized to its contents
// and repainted. The menu item stays checked while any tab is open.
void TSettingsContainer::SetTabOpen(int32_t index, bool open) {
  TSettingsContainerModel::SetTabOpen(index, open);
  if (static_cast<size_t>(index) < FTabWidgets.size()) {
    TSettingsContainerTabWidgets& w = FTabWidgets[index];
    if (w.ContentPanel) {
      w.ContentPanel->setVisible(open);
      if (open) {
        w.ContentPanel->adjustSize();
        w.ContentPanel->update();
      }
    }
    if (auto* marker = qobject_cast<TImageCheckBox*>(w.OpenControl); marker && marker->Checked() != open)
      marker->SetChecked(open);
  }
  if (FMenuItem) FMenuItem->setChecked(HasOpenTabs());
}

void TSettingsContainer::SetTabActive(int32_t index, bool active) {
  // The model changes first; the header box follows only when it differs.
  TSettingsContainerModel::SetTabActive(index, active);
  if (static_cast<size_t>(index) >= FTabWidgets.size()) return;
  if (auto* box = qobject_cast<QCheckBox*>(FTabWidgets[index].HeaderControl); box && box->isChecked() != active) {
    // The container ticks it; only the user's tick is an activation.
    const QSignalBlocker quiet(box);
    box->setChecked(active);
  }
}

void TSettingsContainer::ShowTabCaption(int32_t index, const std::string& caption) {
  TSettingsContainerModel::ShowTabCaption(index, caption);
  if (static_cast<size_t>(index) >= FTabWidgets.size()) return;
  QWidget* header = FTabWidgets[index].HeaderControl;
  // Check-box headers show the caption literally; label headers are plain text and need no
  // escaping.
  if (auto* box = qobject_cast<TCheckBoxML*>(header))
    box->SetCaption(ToQString(Literal(caption)));
  else if (auto* label = qobject_cast<QLabel*>(header))
    label->setText(ToQString(caption));
}

// Toggles the tab's open state through OpenTab.
void TSettingsContainer::TabHeaderClicked(int32_t index) { OpenTab(index, !Tabs[index].TabOpen); }

// Only the user's tick gets here with Updating clear. It records activation straight in the model,
// so the header box is not set again, opens a closed tab when OpenWithCheckBox is set, tells
// OnTabActivationChange and refreshes the count of checked tabs.
void TSettingsContainer::TabCheckBoxToggled(int32_t index, bool checked) {
  if (Updating) return;
  TSettingsContainerModel::SetTabActive(index, checked);
  if (checked && Tabs[index].OpenWithCheckBox && !Tabs[index].TabOpen) OpenTab(index, true);
  if (OnTabActivationChange) OnTabActivationChange(this, index, checked);
  RefreshShowNumberOfCheckedTabs();
}

void TSettingsContainer::SetStrCaptionOptionButtons(const std::string& value) {
  // An unchanged caption does nothing; otherwise each tab's option button is relabelled, while
  // tabs with a marker fail the cast and are skipped.
  if (value == StrCaptionOptionButtons()) return;
  TSettingsContainerModel::SetStrCaptionOptionButtons(value);
  for (const TSettingsContainerTabWidgets& w : FTabWidgets)
    if (auto* button = qobject_cast<TPaddingButton*>(w.OpenControl)) button->SetCaption(ToQString(value));
}

void TSettingsContainer::AssignMenuItem(QAction* item) {
  // One menu item is bound at a time: the old item's connections to this container are dropped
  // first, and nullptr just unbinds.
  if (FMenuItem) disconnect(FMenuItem, nullptr, this, nullptr);
  FMenuItem = item;
  if (!item) return;
  item->setCheckable(true);
  connect(item, &QAction::triggered, this, [this] { ProcMenuItemClick(); });
}

void TSettingsContainer::ProcMenuItemClick() {
  // With no tab open the menu opens the sections that have active tabs; otherwise it closes every
  // tab. The check mark is set here as well.
  if (!HasOpenTabs()) {
    OpenSectionsWithActiveTabs();
    if (FMenuItem) FMenuItem->setChecked(true);
  } else {
    CloseAllTabs();
    if (FMenuItem) FMenuItem->setChecked(false);
  }
}

// --- Handlers ----------------------------------------------------------------------------------

void TSettingsContainer::ProcCustomControlChange(QObject* sender) {
  // Turns a change notice into a value report. Notices during Updating, with a bad tag, or from a
  // widget that is not its record's value control, such as a caption sharing the tag, are dropped.
  auto* control = qobject_cast<QWidget*>(sender);
  if (!control || Updating) return;
  const int32_t index = GetTag(control);
  if (!IsRecordIndex(index) || GetControlRef(index) != control) return;
  const TSettingsContainerControl& r = ControlRecords[index];
  // Kinds not handled below report this marker with number and date-time 0.
  std::string text = NulMarker();
  int32_t number = 0;
  double dateTime = 0;
  auto typed = [&](const std::string& value) {
    text = value;
    // Typed text reports both the text and the number NumberOfTypedText makes of it with the
    // record's DefaultIntValue.
    number = NumberOfTypedText(value, r.DefaultIntValue);
  };
  switch (r.Kind) {
    case sckCheckPanel: {
      const bool on = static_cast<TCheckPanel*>(control)->Checked();
      text = on ? "1" : "0";
      number = on ? 1 : 0;
      break;
    }
    case sckEdit:
    case sckEditTextTop:
    case sckEditTextRight:
    case sckEditMultiLabel: typed(LineFieldValue(static_cast<QLineEdit*>(control))); break;
    case sckMemo:
    case sckMemoTextTop: typed(static_cast<TAdvancedMemo*>(control)->Text()); break;
    case sckCheckBox:
    case sckRadioButton:
    case sckRadioButtonGroupItem: {
      const bool on = static_cast<QAbstractButton*>(control)->isChecked();
      text = on ? "1" : "0";
      number = on ? 1 : 0;
      break;
    }
    case sckIDComboBox:
    case sckIDComboBoxTextTop:
    case sckActionList: {
      auto* box = static_cast<TIDComboBox*>(control);
      text = box->SelectedStrId();
      number = box->SelectedIntId();
      // For an action list, OnSetActionList is asked to switch lists before the value is stored.
      if (r.Kind == sckActionList && OnSetActionList) {
        // Picking the list that is shown keeps its unsaved changes.
        const TSettingsContainerActionListWrapper* w = ActionListWrapperOfRecord(index);
        if (w && w->Modified && w->ListType == number && w->ListName == text) return;
        OnSetActionList(index, number, text);
        // The user kept the shown list with changes that could not be stored.
        if (box->SelectedStrId() != text || box->SelectedIntId() != number) return;
      }
      break;
    }
    // Text-only kinds keep number 0.
    case sckComboBoxTextTop: text = static_cast<TAdvancedComboBox*>(control)->Text(); break;
    case sckNumberComboBox:
    case sckNumberComboBoxTextTop: {
      auto* box = static_cast<TNumberComboBox*>(control);
      text = box->GetValueAsString();
      number = box->Value();
      break;
    }
    case sckFileFormatComboBox:
    case sckFileFormatComboBoxTextTop: text = static_cast<TFileFormatComboBox*>(control)->GetExtension(); break;
    case sckAlignmentComboBox: {
      auto* box = static_cast<TAlignmentComboBox*>(control);
      text = box->GetAlignmentAsText();
      number = static_cast<int32_t>(box->Alignment());
      break;
    }
    case sckSizeTypeComboBox: {
      auto* box = static_cast<TSizeTypeComboBox*>(control);
      text = box->GetSizeTypeAsString();
      number = static_cast<int32_t>(box->SizeType());
      break;
    }
    case sckCodePageComboBox: {
      auto* box = static_cast<TCodePageComboBox*>(control);
      text = box->GetCodePageAsStrId();
      number = box->CodePage();
      break;
    }
    case sckLineBreakComboBox: {
      auto* box = static_cast<TLineBreakComboBox*>(control);
      text = box->GetLineBreakAsIsoString();
      number = box->LineBreak();
      break;
    }
    case sckAdvancedLineBreakComboBox:
    case sckCSVParamComboBox: text = static_cast<TIDComboBoxWithEdit*>(control)->SelectedStrId(); break;
    case sckDateTimeEdit:
    case sckDateTimeEditTextTop: {
      auto* edit = static_cast<TDateTimeEdit*>(control);
      text = edit->GetDateTimeAsYYYYMMDDHHIISS();
      dateTime = edit->GetDateTime();
      break;
    }
    case sckFolderEdit: text = static_cast<TEditWithButton*>(control)->Value(); break;
    default: break;
  }
  // Every handled kind ends here, reporting text, number and date-time together.
  ControlValueChanged(index, text, number, dateTime);
}

void TSettingsContainer::ProcButtonClick(QObject* sender) {
  // The button's tag, which is its record index, is reported as a button click.
  if (qobject_cast<QAbstractButton*>(sender)) ButtonClicked(GetTag(sender));
}

// Reports the link ID through the same ButtonClicked path as a button's record index.
void TSettingsContainer::ProcHTMLPanelLinkClick(QObject*, int32_t linkID) { ButtonClicked(linkID); }

void TSettingsContainer::ProcOrderListBoxRearrangingDone(TVirtualListBox* sender) {
  if (!sender) return;
  const int32_t index = GetTag(sender);
  // Ignores a box that is not the control of the record its tag names.
  if (GetControlRef(index) != sender) return;
  OrderListBoxRearranged(index, sender->GetItemOrderAsIntIDs());
}

// The sender is the memo's expandable panel, tagged with the record index in BuildControl. Without
// OnShowMemoDialog nothing happens.
void TSettingsContainer::ProcMemoButtonPlusClick(QObject* sender) {
  if (!OnShowMemoDialog || !sender) return;
  const int32_t index = GetTag(sender);
  if (!IsRecordIndex(index)) return;
  std::string fontName;
  int32_t fontSize = 0;
  // The memo's font is passed on; without a memo the name stays empty and the size 0.
  if (auto* memo = qobject_cast<TAdvancedMemo*>(GetControlRef(index))) {
    fontName = FromQString(memo->font().family());
    fontSize = memo->font().pointSize();
  }
  OnShowMemoDialog(index, MemoDialogTitle(index), ControlRecords[index].StrValue, fontName, fontSize);
}

void TSettingsContainer::ProcMemoDialogChange(QObject*, int32_t index, const std::string& text) {
  if (!IsRecordIndex(index)) return;
  // StrValue is set first, so the record holds the text even when no memo control exists.
  ControlRecords[index].StrValue = text;
  // The memo's own change then stores and reports the text as typed.
  if (auto* memo = qobject_cast<TAdvancedMemo*>(GetControlRef(index))) memo->SetText(text);
}

// A button finds its row through its parent, the row its record through its tag, and the view
// through that record's IntValue, which holds the view's record index.
void TSettingsContainer::ProcVirtualListViewButtonPanelPaddingButtonClick(QObject* sender) {
  auto* button = qobject_cast<QWidget*>(sender);
  QWidget* row = button ? button->parentWidget() : nullptr;
  if (!row) return;
  const int32_t rowIndex = GetTag(row);
  if (!IsRecordIndex(rowIndex) || GetControlRef(rowIndex) != row) return;
  const int32_t viewIndex = ControlRecords[rowIndex].IntValue;
  auto* view = qobject_cast<TVirtualListView*>(GetControlRef(viewIndex));
  if (!view) return;
  // Tag 1 adds a row through a dialog, 3 removes the selected rows and 4 removes all rows.
  switch (GetTag(button)) {
    case 1: {
      // positions receives, for each dialog field in order, the column its value goes to.
      TIntArray positions;
      TSettingsContainerVirtualListViewDialog dialog;
      for (const TSettingsContainerVirtualListViewDialogControl& field : RowEditorFields(rowIndex, positions))
        dialog.AddControl(field.Kind, field.Caption, field.Value);
      // The caption and button texts are replaced only when a translation handler is set.
      if (OnGetTranslation) {
        dialog.StrCaption = Translation(529);
        dialog.StrOk = Translation(192);
        dialog.StrCancel = Translation(200);
      }
      // The confirmed values become a new row, each in its column.
      const size_t columns = ControlRecords[viewIndex].Items.size();
      // Held through a guarded pointer, so a confirm after the view is gone does nothing.
      QPointer<TVirtualListView> target = view;
      dialog.OnConfirm = [target, positions, columns](const TStrArray& values) {
        if (!target) return;
        TStrArray cells(columns);
        // Values beyond the known positions and positions outside the column count are dropped,
        // and cells without a value stay empty. For example 3 columns, positions {2, 0} and values
        // {"a", "b"} give cells {"b", "", "a"}.
        for (size_t k = 0; k < values.size() && k < positions.size(); ++k)
          if (static_cast<size_t>(positions[k]) < columns) cells[positions[k]] = values[k];
        // The new row gets GetNextFreeID(0) as its ID.
        target->AddItem(target->GetNextFreeID(0), cells, {});
      };
      dialog.Show(this);
      break;
    }
    case 3: view->RemoveSelected(); break;
    case 4: view->RemoveAll(); break;
    default: break;  // 2 (edit) has no command
  }
}

// Scrolls by a tenth of the wheel delta: one standard notch of 120 moves the bar 12 units up, and
// a negative delta moves it down.
void TSettingsContainer::ProcMouseWheel(int32_t wheelDelta) {
  QScrollBar* bar = FScrollBox->verticalScrollBar();
  bar->setValue(bar->value() - wheelDelta / 10);
}

bool TSettingsContainer::eventFilter(QObject* watched, QEvent* e) {
  // Wheel events over bound controls are consumed, so an edit or combo box under the pointer
  // scrolls the page instead of changing its value or scrolling itself.
  if (e->type() == QEvent::Wheel && FWheelControls.count(watched) != 0) {
    ProcMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TSettingsContainer::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The header rows are laid out, so they follow the new direction themselves.
  if (e->type() == QEvent::LayoutDirectionChange) update();
}
