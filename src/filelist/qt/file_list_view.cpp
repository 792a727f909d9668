/*
 * Puts the file list core on a QTreeView: the core's Platform hooks drive a TFileListViewModel,
 * the header and the selection model. Row counts, column counts and selections are pushed in from
 * the core through those hooks. User selection changes travel back to the core through
 * OnSelectionChanged, and the FQuietSelection counter silences that path while the view changes
 * the model or the selection itself. Drags are taken only from the view's own rows, and drops go
 * to DropSelectedOnRow. The columns dialog is filled from the core's column visibility data, and
 * its result is written back there.
 */
#include "filelist/qt/file_list_view.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <algorithm>

#include "controls/control_helpers.h"
#include "controls/dialogs.h"
#include "controls/directory_tree.h"
#include "controls/drag_answer.h"
#include "controls/progress_dialog.h"
#include "filelist/core/file_list_language.h"
#include "filelist/qt/file_list_columns_dialog.h"
#include "filelist/qt/file_list_reader_threads.h"
#include "filelist/qt/file_list_view_model.h"
#include "foundation/qt/qt_strings.h"

TFileListView::TFileListView(QWidget* parent)
    : QTreeView(parent), FModel(new TFileListViewModel(this)), FSysIcons(new TSysIconsImageList(this)) {
  FSender = this;
  Locale.Number = GlobalNumberFormat();
  const QLocale locale = QLocale::system();
  // Date cells follow the system's short date pattern, and time cells its long time pattern.
  UseLocaleDatePatterns(FromQString(locale.dateFormat(QLocale::ShortFormat)),
                        FromQString(locale.timeFormat(QLocale::LongFormat)));
  setModel(FModel);
  setItemDelegate(new TFileListViewDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  // The model elides the captions to their sections' widths.
  connect(header(), &QHeaderView::sectionResized, this,
          [this](int section) { FModel->headerDataChanged(Qt::Horizontal, section, section); });
  // Re-applies the stored setting so the Qt drag and drop flags match it from the start.
  SetAllowItemRearranging(AllowItemRearranging());
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFileListView::OnSelectionChanged);
  // Scrolling and resizing a column close the in-place editor.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FreeEditables(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { FreeEditables(); });
  connect(header(), &QHeaderView::sectionResized, this, [this] { FreeEditables(); });
  // The store showed its first columns before the window existed.
  PlatformColumnsChanged();
  // Widths are applied only after PlatformColumnsChanged, because PlatformSetColumnWidth ignores
  // positions beyond the model's column count.
  for (size_t i = 0; i < GuiColumns().size(); ++i) {
    PlatformSetColumnWidth(static_cast<int32_t>(i), GuiColumns()[i].Width);
  }
  InitMenuAndKeys();
}

TFileListView::~TFileListView() {
  // The workers end before anything they report to goes; batches still
  // queued for this view die with it.
  StopAndJoinReaders();
  FEditing = false;
  // The store part goes before the tree view's own destruction runs.
  ++FQuietSelection;
  selectionModel()->disconnect(this);
}

void TFileListView::SetMultiSelect(bool value) {
  // MultiSelect() tests for exactly ExtendedSelection, so the two stay consistent.
  setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TFileListView::SetAllowItemRearranging(bool value) {
  TFileListViewStore::SetAllowItemRearranging(value);
  setDragEnabled(value);
  setAcceptDrops(value);
  viewport()->setAcceptDrops(value);
  setDropIndicatorShown(value);
  // All drag and drop switches change together, so starting a drag and accepting a drop are always
  // enabled or disabled as a pair.
  setDragDropMode(value ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

void TFileListView::SetShowFileIcons(bool value) {
  TFileListViewStore::SetShowFileIcons(value);
  // The model reads icons and check boxes at paint time, so a repaint is enough to show the
  // change.
  PlatformRepaint();
}

void TFileListView::SetCheckboxes(bool value) {
  TFileListViewStore::SetCheckboxes(value);
  PlatformRepaint();
}

void TFileListView::ExecuteColumnsDialog() {
  TFileListViewColumnsDialog dialog(this);
  dialog.StrColumns = StrRes.StrColumns;
  dialog.StrColumn = StrRes.StrColumn;
  dialog.StrCategory = StrRes.StrCategory;
  dialog.StrOk = StrRes.StrOK;
  dialog.StrCancel = StrRes.StrCancel;
  dialog.StrReset = StrRes.StrReset;
  dialog.StrResetToDefault = StrRes.StrResetToDefault;
  dialog.BidiMode = layoutDirection();
  // The core's column state is refreshed before it is read, so the dialog starts from what is
  // shown now.
  RefreshColumnInfosVisibleCurrentFromColumnsVisibleArray();
  TFileListViewColumnVisInfoArray list;
  GetColumnCustomizableVisInfoCurrent(list);
  dialog.SetColumns(list);
  // Cancel leaves columns and widths untouched.
  if (dialog.ShowModal() != kModalResultOK) return;
  // The header's current widths are stored in the core before the new column set is applied.
  RefreshColumnWidthCurrentFromGUI();
  dialog.GetResult(list);
  SetColumnsCustomizableAndColumnsVisibleFromColumnVisInfoArray(list, true, true);
}

// --- Platform hooks ----------------------------------------------------------------

void TFileListView::PlatformRowCountChanged(int32_t OldCount, int32_t NewCount) {
  // Resetting the model's rows can clear Qt's selection; the counter keeps that from being
  // reported to the core as a user deselection.
  ++FQuietSelection;
  FModel->SetRows(NewCount);
  --FQuietSelection;
}

void TFileListView::PlatformRepaint() {
  viewport()->update();
  header()->viewport()->update();
}

void TFileListView::PlatformColumnsChanged() {
  ++FQuietSelection;
  FModel->SetColumns(static_cast<int>(GuiColumns().size()));
  --FQuietSelection;
}

void TFileListView::PlatformSetColumnWidth(int32_t Position, int32_t Width) {
  // Positions the model has no column for are ignored, and negative widths are clamped to 0.
  if (Position < FModel->columnCount()) header()->resizeSection(Position, std::max(Width, 0));
}

int32_t TFileListView::PlatformColumnWidth(int32_t Position) const {
  // Columns the header does not have yet report the store's own value.
  if (Position < header()->count()) return header()->sectionSize(Position);
  return TFileListViewStore::PlatformColumnWidth(Position);
}

int32_t TFileListView::PlatformClientWidth() const { return width(); }

int32_t TFileListView::PlatformCaptionWidth(const std::string& Caption) const {
  return CHHeaderSectionWidth(header(), Caption);
}

// RowsOf turns the selection ranges into row numbers.
TIntArray TFileListView::PlatformSelectedRows() const { return TOwnerDataModel::RowsOf(selectionModel()->selection()); }

void TFileListView::PlatformSelectRows(const TIntArray& Rows) {
  ++FQuietSelection;
  FModel->SelectRows(selectionModel(), Rows);
  --FQuietSelection;
}

void TFileListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // Changes made through the Platform hooks are not echoed back to the core.
  if (FQuietSelection > 0) return;
  auto raise = [this](const QItemSelection& selection, bool state) {
    for (int32_t row : TOwnerDataModel::RowsOf(selection)) SelectItemProc(row, state);
  };
  // Deselections are reported before selections; in single selection, moving from row 2 to row 5
  // gives the core row 2 false and then row 5 true.
  raise(deselected, false);
  raise(selected, true);
}

// --- Size and drag ------------------------------------------------------------------

void TFileListView::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  // The base class handles the resize first, so width() is already new when the core reacts.
  ResizeInternal();
}

bool TFileListView::DragOverProc(const QObject* Source) const {
  // Either the view or its viewport may be the drag source, so both count as the view's own rows.
  return AllowItemRearranging() && Source != nullptr && (Source == this || Source == viewport());
}

void TFileListView::DragDropProc(const QObject* Source, const QPoint& ViewportPos) {
  if (!DragOverProc(Source)) return;
  const QModelIndex target = indexAt(ViewportPos);
  // A drop below the last row passes kNoFileListItem.
  DropSelectedOnRow(target.isValid() ? target.row() : kNoFileListItem);
}

void TFileListView::dragEnterEvent(QDragEnterEvent* e) { AnswerDrag(e, DragOverProc(e->source())); }

void TFileListView::dragMoveEvent(QDragMoveEvent* e) {
  // The base class runs first for auto-scroll and the drop indicator, then the answer sets whether
  // the drag is accepted.
  QTreeView::dragMoveEvent(e);
  AnswerDrag(e, DragOverProc(e->source()));
}

void TFileListView::dropEvent(QDropEvent* e) {
  if (!DragOverProc(e->source())) {
    e->ignore();
    return;
  }
  // The drop is handled here instead of by QTreeView::dropEvent, so the steps below reset
  // auto-scroll, the drag state and the indicator paint by hand.
  DragDropProc(e->source(), e->position().toPoint());
  AnswerDrag(e, true);
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
}

// --- The localised view ------------------------------------------------------------

TFileListViewSpr::TFileListViewSpr(QWidget* parent) : TFileListView(parent) {
  // Column categories are given as texts in the current UI language.
  CategoryOfColumnTypeProc = GetCategoryOfColumnTypeAsTextSpr;
}

void TFileListViewSpr::SetLanguage() {
  // The popup menu captions are refreshed only when a language was actually applied.
  if (ApplyFileListViewLanguage(*this)) RefreshStandardPopupMenuItemCaptions();
}
