/*
 * Builds a panel of check boxes from a list of choices and reads the ticked values back as a list
 * or as separated text. A list of choices comes either from comma- or semicolon-separated texts or
 * from AddOptionsPanelOption calls, and SetOptions turns it into widgets through CreateGUI.
 * OptionsPanelCells places each choice in a row and column, and ApplyWidthRules sets the boxes'
 * widths again on each resize. Each choice keeps a pointer to its box in Control, and every query
 * and SetAll go through those pointers.
 */
#include "controls/options_panel.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/qt/qt_strings.h"
#include "foundation/str_arrays.h"

int32_t AddOptionsPanelOption(TOptionsPanelOptions& options, int32_t kind, const std::string& caption,
                              const std::string& value, int32_t number, bool checked) {
  options.push_back({kind, caption, value, number, checked, nullptr});
  // The returned index is the new option's place in the list.
  return static_cast<int32_t>(options.size()) - 1;
}

TOptionsPanelOptions OptionsFromCSVStrings(const std::string& checkedText, const std::string& valuesText,
                                           const std::string& captionsText, bool useValueStrAll) {
  TCharSet separators = CharSet(",;");
  TStrArray values = CSVStringToStrArray(valuesText, true, true, true, separators);
  TStrArray captions = CSVStringToStrArray(captionsText, true, true, true, separators);
  // The word "all" ticks every box only when the panel uses it; otherwise it is parsed like any
  // list, so a value named "all" can be ticked.
  bool all = useValueStrAll && checkedText == "all";
  TStrArray checked = all ? TStrArray{} : CSVStringToStrArray(checkedText, true, true, true, separators);
  TOptionsPanelOptions options;
  for (size_t i = 0; i < values.size(); ++i) {
    bool tick = all || std::find(checked.begin(), checked.end(), values[i]) != checked.end();
    // A value without a matching caption shows the value itself: values "a,b" with captions "A"
    // give captions "A" and "b".
    AddOptionsPanelOption(options, kOptionsPanelKindCheckBox, i < captions.size() ? captions[i] : values[i], values[i],
                          0, tick);
  }
  return options;
}

std::vector<TOptionsPanelCell> OptionsPanelCells(int32_t count, int32_t columns) {
  if (columns == 0) columns = 1;
  std::vector<TOptionsPanelCell> cells;
  // Row starts at -1 so the first choice's column 0 moves it to row 0. With 5 choices and 2
  // columns: (0,0) (0,1) (1,0) (1,1) (2,0).
  int32_t row = -1, column = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (column == 0) ++row;
    cells.push_back({row, column});
    ++column;
    // A negative count resets the column after every choice, so each choice starts a new row.
    if (column == columns || columns < 0) column = 0;
  }
  return cells;
}

TOptionsPanel::TOptionsPanel(QWidget* parent) : QWidget(parent) {
  resize(300, 50);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setAlignment(Qt::AlignTop);
}

void TOptionsPanel::SetOptionsFromCSVStringAsCheckBoxes(const std::string& checkedText, const std::string& valuesText,
                                                        const std::string& captionsText) {
  SetOptions(OptionsFromCSVStrings(checkedText, valuesText, captionsText, UseValueStrAll));
}

void TOptionsPanel::SetOptions(const TOptionsPanelOptions& options) {
  // A second list replaces the first, boxes included.
  for (QWidget* w : FBuilt) delete w;
  FBuilt.clear();
  FOptions = options;
  // The copied options may carry boxes of another panel; clearing them keeps queries off widgets
  // this panel does not own.
  for (auto& o : FOptions) o.Control = nullptr;
  CreateGUI();
}

void TOptionsPanel::CreateGUI() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  int32_t columns = EffectiveColumns();
  std::vector<TOptionsPanelCell> cells = OptionsPanelCells(static_cast<int32_t>(FOptions.size()), columns);
  QHBoxLayout* rowLayout = nullptr;
  int32_t currentRow = -1;
  for (size_t i = 0; i < FOptions.size(); ++i) {
    TOptionsPanelOption& o = FOptions[i];
    QWidget* host = this;
    // Any count other than 1, negative counts included, builds one row panel per row.
    if (columns != 1) {
      if (cells[i].Row != currentRow) {
        currentRow = cells[i].Row;
        // Boxes of a row are children of its row panel, so deleting the row in SetOptions deletes
        // them too; only the row is recorded in FBuilt.
        auto* row = new TRawPanel(this);
        row->SetAutoSize(true);
        rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        rowLayout->addStretch(1);
        layout->addWidget(row);
        FBuilt.push_back(row);
      }
      host = rowLayout->parentWidget();
    }
    // A choice of another kind builds no box but still takes its cell, and its Control stays null.
    if (o.Kind != kOptionsPanelKindCheckBox) continue;
    auto* box = new QCheckBox(ToQString(o.Caption), host);
    box->setChecked(o.Checked);
    box->setContentsMargins(0, 2, 0, 2);
    box->setProperty("tag", static_cast<int>(i));
    box->setMinimumWidth(FFixedControlWidth);
    connect(box, &QCheckBox::toggled, this, [this] {
      if (OnChange) OnChange(this);
    });
    o.Control = box;
    if (columns == 1) {
      layout->addWidget(box);
      FBuilt.push_back(box);
    } else {
      // Inserting before the trailing stretch keeps the boxes packed to the left in their order.
      rowLayout->insertWidget(rowLayout->count() - 1, box);
    }
  }
  ApplyWidthRules();
}

void TOptionsPanel::ApplyWidthRules() {
  int32_t columns = EffectiveColumns();
  if (FFixedControlWidth == 0 && columns > 1) {
    // Each box gets an equal share of the width less a little room: width 300 with 3 columns gives
    // 100 - 3 = 97.
    int32_t w = std::max(0, width() / columns - columns);
    for (auto& o : FOptions)
      if (o.Control) o.Control->setMinimumWidth(w);
  } else if (FFixedControlWidth == 1) {
    int32_t m = 1;
    for (auto& o : FOptions)
      if (o.Control) m = std::max(m, o.Control->sizeHint().width());
    for (size_t i = 0; i < FOptions.size(); ++i) {
      QCheckBox* box = FOptions[i].Control;
      if (box == nullptr) continue;
      box->setMinimumWidth(m);
      // The first index of each group of columns starts a row and gets no left margin; with a
      // negative count every box gets 10.
      bool first = columns > 0 && static_cast<int32_t>(i) % columns == 0;
      box->setContentsMargins(first ? 0 : 10, 2, 0, 2);
    }
  }
}

void TOptionsPanel::SetFixedControlWidth(int32_t value) {
  FFixedControlWidth = value < 0 ? 0 : value;
  ApplyWidthRules();
}

void TOptionsPanel::resizeEvent(QResizeEvent* e) {
  ApplyWidthRules();
  QWidget::resizeEvent(e);
}

void TOptionsPanel::SetShowPopUpMenuSelectAll(bool value) {
  if (value == FShowPopup) return;
  FShowPopup = value;
  // The menu is made only once, when first enabled; disabling it keeps the menu, and
  // contextMenuEvent checks the flag instead.
  if (FPopup == nullptr) {
    FPopup = new QMenu(this);
    FSelectAll = FPopup->addAction(QStringLiteral("Select All"));
    FSelectAll->setData(1);
    FDeselectAll = FPopup->addAction(QStringLiteral("Deselect All"));
    FDeselectAll->setData(2);
    connect(FSelectAll, &QAction::triggered, this, [this] { SetAll(true); });
    connect(FDeselectAll, &QAction::triggered, this, [this] { SetAll(false); });
    connect(FPopup, &QMenu::aboutToShow, this, [this] {
      // The counters start at zero because GetNumberOfCheckedCheckBoxes only adds to them.
      int32_t ticked = 0, unticked = 0;
      GetNumberOfCheckedCheckBoxes(ticked, unticked);
      FSelectAll->setVisible(unticked > 0);
      FDeselectAll->setVisible(ticked > 0);
    });
  }
}

void TOptionsPanel::contextMenuEvent(QContextMenuEvent* e) {
  if (FShowPopup && FPopup != nullptr) {
    FPopup->popup(e->globalPos());
    return;
  }
  QWidget::contextMenuEvent(e);
}

void TOptionsPanel::SetPopupMenuCaptions(const std::string& selectAll, const std::string& deselectAll) {
  // Before the menu exists there are no actions to rename, so the captions are dropped.
  if (FSelectAll == nullptr) return;
  FSelectAll->setText(ToQString(selectAll));
  FDeselectAll->setText(ToQString(deselectAll));
}

TStrArray TOptionsPanel::GetCheckedStringValuesAsStrArray() const {
  TStrArray values;
  for (const auto& o : FOptions)
    if (o.Kind == kOptionsPanelKindCheckBox && o.Control && o.Control->isChecked()) values.push_back(o.Value);
  return values;
}

std::string TOptionsPanel::GetCheckedStringValuesAsCSVString(const std::string& separator) const {
  // This is the same word that OptionsFromCSVStrings reads as ticking every box, so the text reads
  // back to the same ticks.
  if (UseValueStrAll && AllCheckBoxesChecked()) return "all";
  std::string text;
  bool first = true;
  for (const auto& v : GetCheckedStringValuesAsStrArray()) {
    if (!first) text += separator;
    text += v;
    first = false;
  }
  return text;
}

bool TOptionsPanel::AllCheckBoxesChecked() const {
  // A panel with no boxes counts as all checked.
  for (const auto& o : FOptions)
    if (o.Kind == kOptionsPanelKindCheckBox && o.Control && !o.Control->isChecked()) return false;
  return true;
}

void TOptionsPanel::GetNumberOfCheckedCheckBoxes(int32_t& ticked, int32_t& unticked) const {
  // The counts are added to what the caller passed in.
  for (const auto& o : FOptions) {
    if (o.Kind != kOptionsPanelKindCheckBox || o.Control == nullptr) continue;
    if (o.Control->isChecked()) {
      ++ticked;
    } else {
      ++unticked;
    }
  }
}

void TOptionsPanel::SetAll(bool value) {
  for (auto& o : FOptions)
    if (o.Kind == kOptionsPanelKindCheckBox && o.Control) o.Control->setChecked(value);
}
