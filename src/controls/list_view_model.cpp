/*
 * Serves the virtual list view to Qt's view: each cell request maps the shown row to an item
 * through GetItemIndexForListItem, then answers its text, icon, check state, colour, font or
 * alignment from VirtualItems and the column definitions of the visible columns. The only edit it
 * accepts is a check box in the first column, handed to ItemCheckedProc. Drag and drop flags
 * follow AllowItemRearranging, and ColumnsChanged sets the model's column count to the visible
 * column count.
 */
#include "controls/list_view_model.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>

#include "controls/layout_direction.h"
#include "controls/list_view.h"
#include "foundation/qt/qt_strings.h"

namespace {

// Red is read from bits 0–7, green from 8–15 and blue from 16–23, higher bits ignored; 0x00C68C30
// gives QColor(0x30, 0x8C, 0xC6).
QColor ToQColor(TGraphicsColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TVirtualListViewModel::TVirtualListViewModel(TVirtualListView* list) : TOwnerDataModel(list), FList(list) {}

QVariant TVirtualListViewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The row is a shown row; under the filter it maps to another item, and -1 for no row fails the
  // range check below.
  const int32_t itemIndex = FList->GetItemIndexForListItem(index.row());
  if (itemIndex < 0 || itemIndex >= FList->GetItemCount()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return CellDisplayText(FList->GetCellDisplayText(itemIndex, column), FList->layoutDirection());
    case Qt::DecorationRole: {
      // Icons and check boxes appear only in column 0.
      if (column != 0 || !FList->ShowIcons()) return {};
      const int32_t image = FList->VirtualItems.ImageIndex(static_cast<size_t>(itemIndex));
      // An image index outside Images, including a negative one, shows no icon.
      if (image < 0 || image >= FList->Images.size()) return {};
      return FList->Images[image];
    }
    case Qt::CheckStateRole:
      if (column != 0 || !FList->Checkboxes()) return {};
      return FList->VirtualItems.Checked(static_cast<size_t>(itemIndex)) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
      // With DefaultDraw on, colour and font are left to the view's defaults.
      if (FList->DefaultDraw) return {};
      return ToQColor(FList->VirtualItems.CellFontColor(static_cast<size_t>(itemIndex), static_cast<size_t>(column)));
    }
    case Qt::FontRole: {
      if (FList->DefaultDraw) return {};
      const TVirtualListViewFontStyles style = FList->VirtualItems.FontStyle(static_cast<size_t>(itemIndex));
      // Style 0 returns nothing, so unstyled rows keep the view's own font.
      if (style == 0) return {};
      QFont font = FList->font();
      font.setBold((style & kVlvFontBold) != 0);
      font.setItalic((style & kVlvFontItalic) != 0);
      font.setUnderline((style & kVlvFontUnderline) != 0);
      font.setStrikeOut((style & kVlvFontStrikeOut) != 0);
      return font;
    }
    case Qt::TextAlignmentRole: {
      // A column past the visible columns gets no alignment.
      if (column >= static_cast<int>(FList->VisibleColumns().size())) return {};
      const auto& d = FList->ColumnInfos()[static_cast<size_t>(FList->VisibleColumns()[static_cast<size_t>(column)])];
      return QVariant::fromValue(QtAlignmentOf(d.Alignment));
    }
    default: return {};
  }
}

bool TVirtualListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0) return false;
  // ItemCheckedProc stores the state and raises OnCheckItem; dataChanged then repaints just this
  // cell.
  FList->ItemCheckedProc(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

QVariant TVirtualListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(FList->VisibleColumns().size())) {
    return {};
  }
  const auto& d = FList->ColumnInfos()[static_cast<size_t>(FList->VisibleColumns()[static_cast<size_t>(section)])];
  if (role == Qt::DisplayRole) return ToQString(d.Caption);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(QtHeaderAlignmentOf(d.Alignment, FList->header()->layoutDirection()));
  return {};
}

Qt::ItemFlags TVirtualListViewModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the list itself; accepting drops there lets a drop land outside
  // any row.
  if (!index.isValid()) return FList->AllowItemRearranging() ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  if (FList->AllowItemRearranging()) f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (index.column() == 0 && FList->Checkboxes()) f |= Qt::ItemIsUserCheckable;
  return f;
}

// Must follow every change of the visible columns, or headerData and data index past them.
void TVirtualListViewModel::ColumnsChanged() { SetColumns(static_cast<int>(FList->VisibleColumns().size())); }
